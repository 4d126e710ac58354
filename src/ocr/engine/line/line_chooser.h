#pragma once

#include <optional>
#include <vector>

#include "ocr/core/dib_image.h"
#include "ocr/core/node_pool.h"
#include "ocr/core/requests.h"

// Which lines of a laid-out image a request is about. Null, or no lines, when none is there.
namespace pg::ocr {

// Pixels from the top left corner.
struct Point {
    int x = 0;
    int y = 0;
};

// The line that holds the point.
const LayoutNode* line_at_point(const DibImage& image, const NodePool& layout, Point point);

// The nearest line, up to its own height away.
const LayoutNode* line_near_point(const DibImage& image, const NodePool& layout, Point point);

// In a camera band: the lowest line of proper characters at the point's place along the text, standing on the rule
// that the band finder saw, if it saw one.
const LayoutNode* line_in_band(const DibImage& image, const NodePool& layout, Point point, const PointRequest& request,
                               const std::optional<LayoutRect>& rule);

// The lines from the first point's to the second's. The points are put into reading order.
std::vector<const LayoutNode*> lines_between(const DibImage& image, const NodePool& layout, const SpanRequest& request,
                                             Point& first, Point& second);

}  // namespace pg::ocr
