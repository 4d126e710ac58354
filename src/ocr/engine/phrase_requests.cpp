#include "ocr/engine/phrase_requests.h"

#include <algorithm>
#include <optional>
#include <ranges>
#include <tuple>

#include "ocr/core/image_ops.h"
#include "ocr/core/language_profile.h"
#include "ocr/engine/phrase/ink_layers.h"
#include "ocr/engine/point_window.h"
#include "ocr/engine/request_image.h"
#include "ocr/image/band_finder.h"
#include "ocr/layout/rule_remover.h"
#include "ocr/script/word/characters.h"

namespace pg::ocr {
namespace {

// Lines up to this thickness are read better at twice the size.
bool is_small_print(const std::vector<LineBox>& lines, TextDirection direction) {
    std::int64_t sum = 0;
    for (const LineBox& line : lines) {
        int thickness = direction == TextDirection::Horizontal ? line.height() : line.width();
        if (direction == TextDirection::Either) thickness = std::min(line.width(), line.height());
        if (thickness <= 300) sum += thickness;
    }
    return sum > 0 && sum <= 45 * std::ssize(lines);
}

// The clip binarised and laid out, doubled when its print is small and the picture is not too large for that.
Result<RequestImage> prepare_page(const DibImage& picture, std::optional<LineBox> clip, const SpanRequest& request,
                                  CancelToken* cancel) {
    const bool may_double = !picture.is_binary() && std::int64_t{picture.width()} * picture.height() < 5'100'000;
    const BandMode band_mode = may_double ? request.band_mode : BandMode::None;
    const Language language = request.reading.language;

    auto image = RequestImage::binarize(picture, {.clip = clip, .band_mode = band_mode, .cancel = cancel});
    if (!image) return image;
    auto lines = image->lay_out(language, request.direction, cancel);
    if (lines && may_double && is_small_print(*lines, request.direction)) {
        image = RequestImage::binarize(picture, {.clip = clip, .interpolate = true, .cancel = cancel});
        if (!image) return image;
        lines = image->lay_out(language, request.direction, cancel);
    }
    if (!lines) return fail(lines.error());
    return image;
}

// Cleans the binarised image of rules, lays it out and finds the line at the target.
Result<const LayoutNode*> find_target_line(RequestImage& image, const PointTarget& target, const PointRequest& request,
                                           CancelToken* cancel) {
    const Language language = request.reading.language;
    const bool in_band = request.band_mode == BandMode::CameraBand;
    std::optional<LayoutRect> rule;
    if (in_band) {
        rule = find_band_top(image.binary, language);
        if (request.direction == TextDirection::Vertical)
            image.binary = DibRotate(image.binary,
                                     request.turn_clockwise ? QuarterTurn::Clockwise : QuarterTurn::CounterClockwise);
    }
    layout::remove_rules(image.binary, language, request.direction, &image.labellings);
    if (const auto lines = image.lay_out(language, request.direction, cancel); !lines) return fail(lines.error());

    const auto choose = target.wanted == PointWanted::NearestWord ? line_near_point : line_at_point;
    const LayoutNode* line = in_band ? line_in_band(image.binary, image.layout, target.point, request, rule)
                                     : choose(image.binary, image.layout, target.point);
    if (!line) return engine_failure(EngineError::NoTextLine);
    return line;
}

// The binarised picture with the target in its pixels and the line there. It is filled in place, because the line
// lies in the image's layout.
struct TargetLine {
    std::optional<RequestImage> image;
    PointTarget target;
    const LayoutNode* line = nullptr;
};

Status find_target(TargetLine& into, const DibImage& picture, PointTarget target, bool interpolate,
                   const PointRequest& request, CancelToken* cancel) {
    const std::optional<LineBox> window =
        point_window(picture.width(), picture.height(), target.point, interpolate, request.direction);
    auto image = RequestImage::binarize(picture, {.clip = window,
                                                  .interpolate = interpolate,
                                                  .band_mode = request.band_mode,
                                                  .rescue_long_components = true,
                                                  .cancel = cancel});
    if (!image) return fail(image.error());
    into.image.emplace(std::move(*image));
    target.point = into.image->from_picture(target.point);
    // Like the point, the second x is in the picture's pixels; one of 0 or less stays as it is, and one left of the
    // window still asks for a range.
    if (target.wanted != PointWanted::NearestWord && target.range_end > 0)
        target.range_end = std::max(1, into.image->scale * (target.range_end - into.image->origin.x));
    into.target = target;
    const auto line = find_target_line(*into.image, into.target, request, cancel);
    if (!line) return fail(line.error());
    into.line = *line;
    return {};
}

// The Arabic and Hindi models learnt their letters from pages, which the page reader binarises doubled when their print
// is small. Binarised at its own size, small print is bolder: Arabic loops fill in and dots run together, so that heh
// and lam are lost and ta and ain read as jeem; thin Hindi strokes, and the marks over the headline, come out ragged
// and broken. So a line lower than the profile's height, from its tallest letter or mark to its lowest tail, is found
// and read again in the picture doubled. An Arabic line's dots and tails stand well clear of its letters, so it counts
// as small up to about one and a half times the page reader's own measure; 0 is for the scripts that read as well at
// their size.
int doubled_below(Language language) {
    return profile_of(language).point_doubled_below;
}

// Lower lines than this are the small print of receipts and labels, never those of the camera's band.
constexpr int kLowPrint = 24;

// The widest gap between the letters of the word that ends at `end`, or that starts there when `backwards` is false;
// -1 for a word of one letter.
int widest_letter_gap(std::span<const CharResult> chars, std::size_t end, bool backwards) {
    int widest = -1;
    for (std::size_t i = end; backwards ? i > 0 : i + 1 < chars.size(); backwards ? --i : ++i) {
        const CharResult& next = chars[backwards ? i - 1 : i + 1];
        if (next.code() == u' ') break;
        const CharResult& left = backwards ? next : chars[i];
        const CharResult& right = backwards ? chars[i] : next;
        widest = std::max(widest, right.box.left - left.box.right);
    }
    return widest;
}

// The narrowest gap between two words of the line, or none when it has no space.
std::optional<int> narrowest_word_gap(std::span<const CharResult> chars) {
    std::optional<int> narrowest;
    for (std::size_t i = 1; i + 1 < chars.size(); ++i)
        if (chars[i].code() == u' ' && chars[i - 1].code() != u' ' && chars[i + 1].code() != u' ')
            narrowest = std::min(narrowest.value_or(chars[i + 1].box.left - chars[i - 1].box.right),
                                 chars[i + 1].box.left - chars[i - 1].box.right);
    return narrowest;
}

// The band cuts its lines at both sides, often through a letter of a word beyond the one wanted. At the end of a line
// a gap as wide as a word space is no proof of a space, and such a piece would be read into the word before it as one
// more letter. A glyph that the picture's side cuts is parted from its neighbour by a space when the gap between them
// is nearly as wide as the narrowest between the line's words, and clearly wider than any between the letters of the
// neighbour's word.
void part_pieces_cut_by_the_edge(std::vector<CharResult>& chars, int picture_width) {
    constexpr int kLeastLetterGap = 2;
    const std::optional<int> word_gap = narrowest_word_gap(chars);
    if (!word_gap) return;
    const auto parts = [&](const CharResult& left, const CharResult& right, int widest) {
        const int gap = right.box.left - left.box.right;
        return widest >= 0 && 4 * gap >= 3 * *word_gap && 2 * gap > 3 * std::max(kLeastLetterGap, widest);
    };
    const auto space_between = [](const CharResult& left, const CharResult& right) {
        return CharResult{{left.box.right + 1, std::min(left.box.top, right.box.top), right.box.left - 1,
                           std::max(left.box.bottom, right.box.bottom)},
                          u" "};
    };
    const std::size_t count = chars.size();
    const CharResult &first = chars[0], &second = chars[1];
    const CharResult &last = chars[count - 1], &before_last = chars[count - 2];
    const bool cut_at_end = last.box.right >= picture_width - 1 && before_last.code() != u' ' &&
                            parts(before_last, last, widest_letter_gap(chars, count - 2, true));
    const bool cut_at_start =
        first.box.left <= 0 && second.code() != u' ' && parts(first, second, widest_letter_gap(chars, 1, false));
    if (cut_at_end) chars.insert(chars.end() - 1, space_between(before_last, last));
    if (cut_at_start) chars.insert(chars.begin() + 1, space_between(chars[0], chars[1]));
}

// The next line of the same column under a horizontal line, of about its height and no further than twice that below
// it.
const LayoutNode* line_below(const NodePool& layout, const LayoutNode& line) {
    const LayoutRect& above = line.box;
    const LayoutNode* nearest = nullptr;
    for (const LayoutNode* other : lines_of(layout)) {
        const LayoutRect& box = other->box;
        const bool below = box.top < above.bottom && above.bottom - box.top <= 2 * above.height();
        const bool alike = 3 * box.height() >= 2 * above.height() && 2 * box.height() <= 3 * above.height();
        const bool same_column = box.left < above.right && box.right > above.left;
        if (other != &line && !other->vertical && below && alike && same_column &&
            (!nearest || box.top > nearest->box.top))
            nearest = other;
    }
    return nearest;
}

bool ends_in_a_hyphen(std::span<const CharResult> chars) {
    const auto last =
        std::ranges::find_if(chars | std::views::reverse, [](const CharResult& one) { return one.code() != u' '; });
    return last != std::ranges::rend(chars) && last->code() == u'-';
}

EngineResult<PointPhrases> read_phrases(const LineRecognizer& recognizer, const LayoutNode& line,
                                        const PointTarget& target, int picture_width) {
    const Language language = recognizer.params().language;
    if (profile_of(language).phrase_from_characters) return script_phrase(recognizer, line, target);
    auto chars = recognizer.recognize_line(line);
    if (!chars) return failure(chars.error());
    // Arabic runs from the right, and its letters and Hindi's are joined: their gaps tell another story.
    if (profile_of(language).joined_letters) return alpha_phrases(*chars, language, line.box.span_y(), target);
    part_pieces_cut_by_the_edge(*chars, picture_width);
    auto found = alpha_phrases(*chars, language, line.box.span_y(), target);
    if (!found || line.vertical || target.wanted == PointWanted::Range || is_right_to_left(language) ||
        !ends_in_a_hyphen(*chars))
        return found;
    if (const LayoutNode* next = line_below(recognizer.pool(), line))
        if (const auto next_chars = recognizer.recognize_line(*next))
            join_word_parted_at_line_end(*found, *chars, *next_chars, language, picture_width);
    return found;
}

std::vector<Phrase> in_picture(std::vector<Phrase> phrases, const RequestImage& image) {
    for (Phrase& phrase : phrases) phrase.box = image.to_picture(phrase.box);
    return phrases;
}

// Whether the point lies on the ink of its line beside the word that was read, not in it. The letters under the
// point then read as nothing, and the word is only a piece of the one there. A vertical band is read turned on its
// side, where the point's own column no longer crosses the line; it is not judged.
bool misses_the_point(const PointPhrases& reading, const TargetLine& target, const PointRequest& request) {
    const int x = target.target.point.x;
    const LineBox& word = reading.first_word;
    if (request.direction == TextDirection::Vertical || target.line->vertical || (x >= word.left && x <= word.right))
        return false;
    const LayoutRect& line = target.line->box;
    for (int y = line.bottom; y <= line.top; ++y)
        if (target.image->binary.is_ink(x, y)) return true;
    return false;
}

// The line's box in the picture.
LineBox line_in_picture(const TargetLine& line) {
    return line.image->to_picture(to_top_down(line.line->box, line.image->binary.height()));
}

// The line's neighbourhood in the picture: the line, and half its height around it, as far as the picture goes.
LineBox neighbourhood_of(const TargetLine& line, const DibImage& picture) {
    const LineBox box = line_in_picture(line);
    const int margin = (box.height() + 1) / 2;
    return {std::max(0, box.left - margin), std::max(0, box.top - margin),
            std::min(picture.width() - 1, box.right + margin), std::min(picture.height() - 1, box.bottom + margin)};
}

// A 1-bit image as an 8-bit one of black and white, which the binariser may double.
DibImage as_two_levels(const DibImage& binary) {
    constexpr std::uint8_t kBlack = 0, kWhite = 255;
    DibImage grey(binary.width(), binary.height(), 8);
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x) grey.row(y)[x] = binary.is_ink(x, y) ? kBlack : kWhite;
    return grey;
}

// The word at the point may lie in a second ink over the print, such as a stamp (see ink_layers.h). Each layer of ink
// of the line's neighbourhood is read at the point, and the best reading is taken: one whose word holds the point
// before one beside it, then a known word before an unknown one, then the longer word, then the word that more of the
// readings give. A word beside the point is no answer. A line that read as nothing takes the best reading; one that
// read as no known word keeps its reading unless there are two inks at the point and a layer reads there a known word
// of no fewer letters. The answer is in the picture's pixels.
std::optional<PointAnswer> read_in_ink_layers(const LanguageData& data, const DibImage& picture, const TargetLine& line,
                                              PointTarget target, PointRequest request, bool read_as_nothing,
                                              std::size_t read_letters, CancelToken* cancel) {
    if (picture.is_binary() || request.direction == TextDirection::Vertical || line.line->vertical) return std::nullopt;
    // The inks are told apart by the levels of the line within its height of the point, where the ink under the
    // point outweighs that of the rest of the line.
    const LineBox around = neighbourhood_of(line, picture), line_box = line_in_picture(line);
    const int reach = line_box.height();
    const auto levels =
        ink_levels(picture, {target.point.x - reach, line_box.top, target.point.x + reach, line_box.bottom});
    if (!levels || (!read_as_nothing && !levels->two_inks)) return std::nullopt;

    const Point origin{around.left, around.top};
    target.point = {target.point.x - origin.x, target.point.y - origin.y};
    if (target.wanted != PointWanted::NearestWord && target.range_end > 0) target.range_end -= origin.x;
    // A layer is a clean picture of its own, where no rule of the camera's band is left to choose the line by.
    request.band_mode = BandMode::None;

    struct Reading {
        PointAnswer answer;
        bool holds_point = false;
        bool known = false;
        int votes = 0;  // of the readings that hold the point, those of the same word
    };
    std::vector<Reading> readings;
    for (const InkLayer& layer : ink_layers(picture, around, *levels, reach)) {
        // Each layer is read at its size, and doubled as the page reader reads small print: heavy letters that touch
        // are often parted at one of the two sizes only.
        const DibImage two_levels = as_two_levels(layer.binary);
        for (const bool doubled : {false, true}) {
            TargetLine found;
            if (!find_target(found, doubled ? two_levels : layer.binary, target, doubled, request, cancel)) continue;
            auto reading = read_phrases(LineRecognizer(data, found.image->binary, found.image->layout,
                                                       at_scale(request.reading, found.image->scale), cancel),
                                        *found.line, found.target, found.image->binary.width());
            if (!reading) continue;
            reading->phrases = in_picture(std::move(reading->phrases), *found.image);
            reading->first_word = found.image->to_picture(reading->first_word);
            const LineBox& word = reading->first_word;
            const bool holds_point = target.point.x >= word.left && target.point.x <= word.right;
            const bool known = data.words.rootFormDispatch(reading->phrases.front().text).has_value();
            readings.push_back({{*reading, found.line->box.height() / found.image->scale}, holds_point, known});
        }
    }
    for (Reading& one : readings)
        one.votes = static_cast<int>(std::ranges::count_if(readings, [&](const Reading& other) {
            return other.holds_point && other.answer.phrases.front().text == one.answer.phrases.front().text;
        }));
    const auto rank = [](const Reading& one) {
        return std::tuple(one.holds_point, one.known, one.answer.phrases.front().text.size(), one.votes);
    };
    Reading* best = nullptr;
    for (Reading& one : readings)
        if (!best || rank(one) > rank(*best)) best = &one;
    if (!best || !best->holds_point) return std::nullopt;
    // A stamp's letters that read badly come out as pieces of its word or run together into fewer letters, so a known
    // word shorter than the reading is no mend of it.
    const bool better_than_read = best->known && best->answer.phrases.front().text.size() >= read_letters;
    if (!read_as_nothing && !better_than_read) return std::nullopt;
    const auto shifted = [&](LineBox box) {
        return LineBox{box.left + origin.x, box.top + origin.y, box.right + origin.x, box.bottom + origin.y};
    };
    for (Phrase& phrase : best->answer.phrases) phrase.box = shifted(phrase.box);
    best->answer.first_word = shifted(best->answer.first_word);
    return std::move(best->answer);
}

}  // namespace

Result<PointAnswer> OcrRecogPhraseAtPoint(EngineLoader& loader, const DibImage& picture, PointTarget target,
                                          bool interpolate, const PointRequest& request, CancelToken* cancel) {
    const Language language = request.reading.language;
    TargetLine asked, doubled;
    if (const Status found = find_target(asked, picture, target, interpolate, request, cancel); !found) {
        // Print broken into dots may make no line at its own size, and one when doubled.
        const bool no_line = found.error().code == static_cast<int>(EngineError::NoTextLine);
        if (interpolate || !no_line || !find_target(asked, picture, target, true, request, cancel) ||
            asked.image->scale != 2)
            return fail(found.error());
    }
    const bool tried_doubled = asked.image->scale == 1 && asked.line->box.height() < doubled_below(language);
    const bool read_doubled =
        tried_doubled && find_target(doubled, picture, target, true, request, cancel) && doubled.image->scale == 2;
    TargetLine& read = read_doubled ? doubled : asked;
    const auto data = loader.load_language(language);
    if (!data) return fail(data.error());

    const auto read_at = [&](TargetLine& line) {
        return read_phrases(LineRecognizer(**data, line.image->binary, line.image->layout,
                                           at_scale(request.reading, line.image->scale), cancel),
                            *line.line, line.target, line.image->binary.width());
    };
    auto found = read_at(read);
    // Small print broken into dots and pieces may read at its own size as a piece of its word, or as nothing, where
    // the same print doubled joins again. Such a line is read doubled too, and that reading is taken when it answers
    // where the other did not, or gives a known word where the other does not, or else a longer one.
    const auto known = [&](const EngineResult<PointPhrases>& reading) {
        return reading && (*data)->words.rootFormDispatch(reading->phrases.front().text).has_value();
    };
    const auto letters = [](const EngineResult<PointPhrases>& reading) {
        return reading ? reading->phrases.front().text.size() : 0;
    };
    // Marks stacked two high run together in small print at its own size, an acute over a circumflex reading as a
    // hook: of two known words of one length, the doubled one is taken, unless it lost a mark that the other shows.
    const bool marks_run_together = profile_of(language).stacked_marks;
    const auto marks = [](const EngineResult<PointPhrases>& reading) {
        return reading ? script::count_vietnamese_marks(reading->phrases.front().text) : 0;
    };
    const bool in_doubt = found ? read.line->box.height() < kLowPrint || misses_the_point(*found, read, request)
                                : found.error() == EngineError::NothingRecognised;
    // A line tried doubled already is not tried again: the doubled picture is read when that search succeeds, so the
    // reading is doubled and no retry is made, and when it fails the same search of the same picture fails again (or
    // is again not doubled, the picture being too large), which takes no reading.
    TargetLine retried;
    bool took_doubled = false;
    if (in_doubt && read.image->scale == 1 && !tried_doubled &&
        find_target(retried, picture, target, true, request, cancel) && retried.image->scale == 2) {
        auto again = read_at(retried);
        took_doubled =
            again &&
            (!found || (misses_the_point(*found, read, request) && !misses_the_point(*again, retried, request)) ||
             (known(again) && !known(found)) || (known(again) == known(found) && letters(again) > letters(found)) ||
             (marks_run_together && known(again) && letters(again) == letters(found) && marks(again) >= marks(found)));
        if (took_doubled) found = std::move(again);
    }
    // Small joined letters doubled may lose what their own size keeps: a tooth, a dot. The affix rules find a listed
    // stem in many a misreading, so a word that the list holds as written, bare or after the article, is the surer.
    const auto sureness = [&](const EngineResult<PointPhrases>& reading) {
        if (!known(reading)) return 0;
        const std::u16string_view word = reading->phrases.front().text;
        const WordLexicon& lexicon = (*data)->words.lexicon();
        constexpr std::u16string_view kArticle = u"ال";
        const bool as_written =
            lexicon.lookup(word) == Lookup::Found || (word.size() > kArticle.size() + 1 && word.starts_with(kArticle) &&
                                                      lexicon.lookup(word.substr(kArticle.size())) == Lookup::Found);
        return as_written ? 2 : 1;
    };
    bool took_own_size = false;
    if (read_doubled && found && profile_of(language).point_own_size_too && sureness(found) < 2) {
        auto own = read_at(asked);
        took_own_size = letters(own) == letters(found) && sureness(own) > sureness(found);
        if (took_own_size) found = std::move(own);
    }
    TargetLine& answered = took_own_size ? asked : took_doubled ? retried : read;
    // A phrase that the word list finds among a line's characters is no word that it could vouch for.
    const bool read_as_nothing = !found && found.error() == EngineError::NothingRecognised;
    const bool read_as_unknown = found && !known(found) && !profile_of(language).phrase_from_characters;
    if (read_as_nothing || read_as_unknown)
        if (auto layered = read_in_ink_layers(**data, picture, answered, target, request, read_as_nothing,
                                              letters(found), cancel)) {
            layered->line_height *= asked.image->scale;
            return std::move(*layered);
        }
    if (!found) return engine_failure(found.error());
    const RequestImage& image = *answered.image;
    return PointAnswer{
        {in_picture(found->phrases, image), image.to_picture(found->first_word), found->line, found->line_at},
        answered.line->box.height() / image.scale * asked.image->scale};
}

Result<std::vector<Phrase>> OcrRecogPhraseAlongLine(EngineLoader& loader, const DibImage& picture, Point first,
                                                    Point second, const SpanRequest& request, CancelToken* cancel) {
    auto image = prepare_page(picture, std::nullopt, request, cancel);
    if (!image) return fail(image.error());
    first = image->from_picture(first);
    second = image->from_picture(second);

    const std::vector<const LayoutNode*> lines = lines_between(image->binary, image->layout, request, first, second);
    if (lines.empty()) return engine_failure(EngineError::NoTextLine);
    const auto data = loader.load_language(request.reading.language);
    if (!data) return fail(data.error());

    const LineRecognizer recognizer(**data, image->binary, image->layout, at_scale(request.reading, image->scale),
                                    cancel);
    return in_picture(span_phrases(recognizer, lines, first, second), *image);
}

Result<std::vector<Phrase>> OcrRecogPhrasesInRect(EngineLoader& loader, const DibImage& picture, const LineBox& rect,
                                                  const SpanRequest& request, CancelToken* cancel) {
    auto image = prepare_page(picture, rect, request, cancel);
    if (!image) return fail(image.error());
    const auto data = loader.load_language(request.reading.language);
    if (!data) return fail(data.error());

    std::vector<Phrase> phrases;
    for (const LayoutNode* line : lines_of(image->layout)) {
        const LineRecognizer recognizer(**data, image->binary, image->layout,
                                        at_scale(for_line(request.reading, line->vertical), image->scale), cancel);
        if (const auto chars = recognizer.recognize_line(*line); chars && !chars->empty())
            phrases.push_back({box_around(*chars), text_of(*chars)});
    }
    return in_picture(std::move(phrases), *image);
}

std::string OcrGetVersion() {
    return "OcrEngine Version : " POLYGLOSSARIUM_VERSION;
}

}  // namespace pg::ocr
