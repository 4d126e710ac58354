#pragma once

#include <filesystem>
#include <functional>

#include "base/result.h"
#include "ocr/core/dib_image.h"
#include "ocr/core/node_pool.h"
#include "ocr/core/requests.h"

namespace pg::ocr::cjk {

// The line recogniser of a Chinese, Japanese or Korean language, with its data loaded.
// Immutable, cheap to copy and safe to share between threads.
class CjkRecognizer {
public:
    // Fails, naming the file, when the glyph model, the phrases or the code table are missing or damaged.
    static Result<CjkRecognizer> load(Language language, const std::filesystem::path& data_directory);

    // Replaces the children of `line`, which must be sorted by their left edges, by its characters from left to right,
    // in the language's own codes. `page` is the 1-bit image that was laid out. Answers false, with nothing changed,
    // for a line of no segments or of more than 299.
    bool recognize(const DibImage& page, NodePool& pool, LayoutNode& line, const RecogParams& params) const {
        return post_line_(page, pool, line, params);
    }

private:
    using PostLine = std::function<bool(const DibImage&, NodePool&, LayoutNode&, const RecogParams&)>;

    explicit CjkRecognizer(PostLine post_line) : post_line_(std::move(post_line)) {}

    PostLine post_line_;
};

}  // namespace pg::ocr::cjk
