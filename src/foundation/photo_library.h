#pragma once

#include <QImage>
#include <functional>
#include <vector>

#include "base/result.h"

class QObject;

// The photo library is the user's Pictures folder: a photo is an image file, and an album is a folder.
// A handler is called on the main thread, with a null image when there is none, unless its receiver is gone.
namespace pg::photos {

using ImageHandler = std::function<void(const QImage&)>;

inline constexpr QSize kThumbnailSize{150, 150};

struct Asset {
    QString path;

    // Upright, and scaled and cropped to fill the size exactly. Reads the file, so it belongs on a worker.
    QImage imageWithTargetSize(QSize size) const;

    void fetchImageWithTargetSize(QSize size, QObject* receiver, ImageHandler handler) const;
    void fetchThumbnailImage(QObject* receiver, ImageHandler handler) const;
};

struct Album {
    QString path;

    // The newest first.
    std::vector<Asset> assets() const;

    // The thumbnail of the newest photo.
    void fetchPosterImage(QObject* receiver, ImageHandler handler) const;
};

// The Pictures folder itself, then its sub-folders by name.
std::vector<Album> albums();

// Adds a JPEG file named after the present time to the Pictures folder; it never replaces one.
Result<Asset> savePhoto(const QImage& image);

}  // namespace pg::photos
