#pragma once

#include "cloud/web/oauth_session.h"

namespace pg::cloud {

// The largest file that is fetched with one request, and the length of the ranges of a larger one.
inline constexpr qint64 VXCloudChunkSize = 50 << 20;

// Streams what `request` answers into a file beside `intoPath`, which takes that place once it is whole. Without a
// `size`, the file comes in one request, is as long as the answer says, and no progress is told.
Task<void> download(OAuthSession& session, HttpRequest request, QString intoPath,
                    std::optional<qint64> size = std::nullopt, CloudProgress progress = nullptr);

// The longest thumbnail that is taken. The largest that a service makes, 128 pixels square, needs a few kilobytes.
inline constexpr qint64 VXCloudLongestThumbnail = 1 << 20;

// Fetches a thumbnail in one request, as `download` fetches a file of unknown size. An answer that grows longer than
// VXCloudLongestThumbnail is given up at once, and leaves nothing behind.
Task<void> downloadThumbnail(OAuthSession& session, HttpRequest request, QString intoPath);

}  // namespace pg::cloud
