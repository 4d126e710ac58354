#include "ocr/region/region_request.h"

#include "ocr/core/image_ops.h"
#include "ocr/core/language_profile.h"
#include "ocr/core/run_labeller.h"
#include "ocr/engine/request_image.h"
#include "ocr/layout/rule_remover.h"
#include "ocr/region/band.h"
#include "ocr/region/grouping/grouping.h"
#include "ocr/region/turned_reading.h"

namespace pg::ocr {
namespace {

using namespace region;

// No band of text has so many, and the grouping compares them all with each other.
constexpr int kMostPieces = 2000;

Failure region_failure(RegionError error, std::string reason) {
    return fail("OcrEngine", static_cast<int>(error), std::move(reason));
}

Result<Line> find_line(const DibImage& binary, Language language, Reading reading) {
    Band band{binary, language};
    band.lines.push_back({binary.bounds()});
    for (const InkComponent& component : label_components(binary).components)
        band.lines.front().pieces.emplace_back(component.bottom_up_box(), component.pixel_count);
    if (!band.sweep()) return region_failure(RegionError::NoLine, "The band is blank.");

    removeNoise(band);
    thin_out(band, kMostPieces);
    if (!band.sweep()) return region_failure(RegionError::NoComponents, "The band holds nothing but noise.");
    if (!group(band, reading)) return region_failure(RegionError::NoLine, "The band holds no line of text.");
    return std::move(band.lines.front());
}

LayoutNode& add_line(NodePool& pool, const Line& line) {
    LayoutNode* block = pool.addBlock(nullptr, nullptr, line.box);
    block->tag = kHorizontalBlockTag;
    LayoutNode* node = pool.addLine(block, nullptr, nullptr, line.box);
    LayoutNode* last = nullptr;
    for (const Piece& piece : line.pieces) last = pool.addChar(node, last, nullptr, piece);
    return *node;
}

Line doubled(const Line& line) {
    const auto twice = [](const LayoutRect& box) {
        return LayoutRect{2 * box.left, 2 * box.top + 1, 2 * box.right + 1, 2 * box.bottom};
    };
    Line result{twice(line.box)};
    for (const Piece& piece : line.pieces) result.pieces.emplace_back(twice(piece), 4 * piece.pixels);
    return result;
}

// Reads a small Arabic line of the band as the page reader would: at twice its size, binarised as a page is.
std::optional<TurnedReading> read_doubled(const LanguageData& data, const DibImage& picture, const Line& line,
                                          const RecogParams& params) {
    // Not when the doubled picture would be too large for the recognisers.
    const auto image = RequestImage::binarize(picture, {.interpolate = true});
    if (!image || image->scale != 2) return std::nullopt;
    NodePool pool;
    auto reading = read_turned(data, image->binary, pool, add_line(pool, doubled(line)), params, QuarterTurn::None);
    if (!reading || reading->chars.empty()) return std::nullopt;
    for (CharResult& one : reading->chars)
        one.box = {one.box.left / 2, one.box.top / 2, one.box.right / 2, one.box.bottom / 2};
    return reading;
}

RegionResult finishResult(const DibImage& picture, TurnedReading reading) {
    RegionResult result{reading.turn, DibRotate(picture, reading.turn), std::move(reading.chars)};
    for (CharResult& one : result.chars) {
        const LayoutRect turned =
            RectQuarterTurn(to_bottom_up(one.box, picture.height()), result.turn, picture.width(), picture.height());
        one.box = to_top_down(turned, result.image.height());
    }
    return result;
}

}  // namespace

Result<RegionResult> OcrRecogRegionPhrases(EngineLoader& loader, const DibImage& picture, const BandRequest& request,
                                           TextFlow flow, bool right_hand) {
    const RecogParams& params = request.reading;
    const Language language = params.language;
    DibImage binary = picture.empty() ? DibImage() : binarizeTextLine(picture);
    if (binary.empty()) return region_failure(RegionError::NoPixels, "There is no picture.");
    if (const Status fits = check_picture_size(picture); !fits) return fail(fits.error());
    layout::remove_rules(binary, language, TextDirection::Horizontal);
    remove_stripes(binary);

    const bool vertical = flow == TextFlow::Vertical;
    const auto line = find_line(binary, language, {vertical && right_hand, flow == TextFlow::Either});
    if (!line) return fail(line.error());
    const auto data = loader.load_language(language);
    if (!data) return fail(data.error());

    // The Arabic models learnt their letters from lines that the page's binariser made, and the page reader doubles
    // print whose lines are less than 46 pixels high by its measure. The band's own binary image of such print is
    // bolder: its loops fill in, so that waw reads as reh and fa as noon, and heh and ain are lost. So a line lower
    // than the profile's height, from its tallest letter to its lowest tail (up to about one and a half times the page
    // reader's measure), is read as the page reader would read it.
    if (line->box.height() < profile_of(language).band_doubled_below && !picture.is_binary())
        if (auto reading = read_doubled(**data, picture, *line, params))
            return finishResult(picture, std::move(*reading));

    NodePool pool;
    const LayoutNode& node = add_line(pool, *line);
    const bool may_turn = profile_of(language).vertical_text;
    const QuarterTurn turn = !may_turn || !vertical ? QuarterTurn::None
                             : right_hand           ? QuarterTurn::CounterClockwise
                                                    : QuarterTurn::Clockwise;
    auto reading = may_turn && flow == TextFlow::Either ? read_either_way(**data, binary, pool, node, params)
                                                        : read_turned(**data, binary, pool, node, params, turn);
    if (!reading) return region_failure(RegionError::Unreadable, "The band's line cannot be read.");
    return finishResult(picture, std::move(*reading));
}

}  // namespace pg::ocr
