#include "ocr/engine/line/line_recognizer.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "ocr/core/character_classes.h"
#include "ocr/core/image_ops.h"
#include "ocr/core/language_profile.h"
#include "ocr/core/latin_run.h"
#include "ocr/engine/line/cut_off_neighbours.h"
#include "ocr/engine/merge/merge_passes.h"
#include "ocr/engine/post/text_post_processor.h"
#include "ocr/lexicon/line_candidates.h"
#include "ocr/script/complex/arabic/rtl/line_order.h"
#include "ocr/script/complex/arabic/rtl/resegment_line.h"

namespace pg::ocr {
namespace {

// So many characters in so little room are noise.
bool is_too_crowded(const LayoutNode& line, int characters) {
    return characters > 20 && line.box.span_x() < 6 * characters;
}

// Arabic dots, Hindi and Thai vowels and Vietnamese dots may stand loose under the baseline.
bool has_no_loose_marks_below(Language language) {
    const LanguageProfile& profile = profile_of(language);
    return !profile.joined_letters && !profile.stacked_marks && !profile.marks_apart;
}

// The tail of a comma reaches below the body of its letters by no more than this share of the line's height.
constexpr int kMostTailPercent = 40;
// Of a line's height, the room over it for the highest of marks stacked two high.
constexpr int kStackedMarkRoomShare = 5;
// and for a mark that stands clear above its tallest letters.
constexpr int kClearMarkRoomShare = 3;

// Where the marks over a line stand: on its letters, as the upper of marks stacked two high stands on the lower, or
// clear above its tallest letters.
enum class MarksAbove { Touching, Clear };

// The box raised over the marks above it, up to `most_rows`. Marks that touch are the rows of ink that run on from
// its top without a blank row between. Marks that stand clear are the first rows of ink over it, after any blank
// rows, which a blank row must end within the limit, so that the foot of a line above is not taken in.
LayoutRect raised_over_marks(const DibImage& binary, LayoutRect box, int most_rows, MarksAbove marks) {
    const int highest = std::min(binary.height() - 1, box.top + most_rows);
    const auto has_ink = [&](int y) { return !row_is_blank(binary, box, y); };
    int y = box.top + 1;
    if (marks == MarksAbove::Clear)
        while (y <= highest && !has_ink(y)) ++y;
    std::optional<int> top_of_marks;
    for (; y <= highest && has_ink(y); ++y) top_of_marks = y;
    const bool cut_at_limit = marks == MarksAbove::Clear && y > highest;
    if (top_of_marks && !cut_at_limit) box.top = *top_of_marks;
    return box;
}

// Of a line's height, the room under it for a dot below a letter, which stands clear of the letter, and the least that
// a line of such marks is lowered by, whether or not a dot is found.
constexpr int kLooseMarkRoomPercent = 40;
constexpr int kLeastLooseMarkRoomShare = 10;

// The box lowered over the first rows of ink under it, when a blank row ends them within `most_rows`: the dots below
// its letters. Ink that runs on further is not theirs but the next line's, and the box is lowered by `least_rows`.
LayoutRect lowered_over_loose_marks(const DibImage& binary, LayoutRect box, int least_rows, int most_rows) {
    const int least_bottom = std::max(1, box.bottom - least_rows);
    std::optional<int> lowest_ink;
    for (int y = box.bottom - 1; y >= std::max(0, box.bottom - most_rows); --y) {
        if (!row_is_blank(binary, box, y)) {
            lowest_ink = y;
        } else if (lowest_ink) {
            box.bottom = std::max(0, std::min(least_bottom, *lowest_ink - 1));
            return box;
        }
    }
    box.bottom = least_bottom;
    return box;
}

// The marks that a speck of the paper is taken for.
bool is_speck_sized_mark(char16_t character) {
    return std::u16string_view(u".,'`*\u00B7\u2018\u2019").find(character) != std::u16string_view::npos;
}

// Letters and digits of any script, leaving out signs, spaces and general punctuation.
bool is_letter_like(char16_t character) {
    return is_letter_or_digit(character) || (character >= 0xC0 && (character < 0x2000 || character > 0x206F));
}

bool is_apostrophe(char16_t character) {
    return character == u'\'' || character == u'`' || character == u'\u2018' || character == u'\u2019';
}

int height_of(const script::ScriptCharRecord& record) {
    return std::abs(record.top - record.bottom);
}
int width_of(const script::ScriptCharRecord& record) {
    return std::abs(record.right - record.left);
}

}  // namespace

void drop_specks(script::ScriptLineResult& records) {
    using Records = script::ScriptLineResult;
    std::vector<int> heights;
    for (const script::ScriptCharRecord& record : records)
        if (is_letter_like(record.character)) heights.push_back(height_of(record));
    if (heights.size() < kFewestLettersToJudgeSpecks) return;
    std::nth_element(heights.begin(), heights.begin() + heights.size() / 2, heights.end());
    const int letter_height = heights[heights.size() / 2];

    const auto is_space = [&](std::size_t i) { return records[i].character == u' '; };
    // The white between the neighbours of the record at i, when they stand from left to right.
    const auto gap_around = [&](std::size_t i) -> std::optional<int> {
        if (i == 0 || i + 1 >= records.size() || is_space(i - 1) || is_space(i + 1)) return std::nullopt;
        const int gap = records[i + 1].left - records[i - 1].right;
        return gap >= 0 ? std::optional(gap) : std::nullopt;
    };
    std::optional<int> narrowest_word_gap;
    for (std::size_t i = 0; i < records.size(); ++i)
        if (is_space(i))
            if (const auto gap = gap_around(i); gap && (!narrowest_word_gap || *gap < *narrowest_word_gap))
                narrowest_word_gap = gap;

    Records kept;
    kept.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const script::ScriptCharRecord& record = records[i];
        const int size = std::max(width_of(record), height_of(record));
        // A full stop may be as small as a speck, but it closes a word: a speck that stands where no word ends, at
        // a word's start or after a far larger mark, is no stop.
        const auto ends_word_before = [&] {
            if (i == 0 || is_space(i - 1)) return false;
            const script::ScriptCharRecord& before = records[i - 1];
            return is_letter_like(before.character) || 2 * size > std::max(width_of(before), height_of(before));
        };
        // An apostrophe hangs half as deep as the letters; a squat one before a letter is a speck inside a word.
        const bool squat_apostrophe = is_apostrophe(record.character) &&
                                      kSquatApostropheShare * height_of(record) <= letter_height &&
                                      i + 1 < records.size() && is_letter_like(records[i + 1].character);
        const bool speck = is_speck_sized_mark(record.character) &&
                           ((kSpeckShare * size <= letter_height && !ends_word_before()) || squat_apostrophe);
        if (!speck) {
            kept.push_back(record);
            continue;
        }
        // A speck in a word gap took the place of its space.
        const auto gap = gap_around(i);
        if (!gap || !narrowest_word_gap || *gap < *narrowest_word_gap) continue;
        script::ScriptCharRecord space = record;
        space.character = u' ';
        space.code = u' ';
        space.left = records[i - 1].right + 1;
        space.right = std::max(space.left, records[i + 1].left - 1);
        kept.push_back(space);
    }
    records = std::move(kept);
}

LineCopy::LineCopy(NodePool& pool, const LayoutNode& line)
    : pool_(pool), block_(pool.addBlock(nullptr, pool.firstBlock(), line.box)) {
    if (line.parent) block_->tag = line.parent->tag;
    pool.copyLine(pool.addLine(block_, nullptr, nullptr, line.box), &line);
}

EngineResult<std::vector<CharResult>> LineRecognizer::recognize_line(const LayoutNode& line) const {
    if (OcrTestCancel(cancel_)) return failure(EngineError::Cancelled);

    const LineCopy copy(pool_, line);
    if (!read_in_place(copy.line())) return failure(EngineError::NothingRecognised);
    post_process(copy.line());
    if (childCount(copy.line()) > kMostCharacters) return failure(EngineError::NothingRecognised);
    return write_char_results(copy.line());
}

bool LineRecognizer::read_in_place(LayoutNode& line) const {
    const RecogniserWord& word = params_.recogniserWord;
    if (!is_cjk(params_.language)) return recognize_alpha_line(line, character_sets_of(word));
    if (word.mixed_pass) return recognize_cjk_with_alpha(line);
    if (word.ideographs) return recognize_cjk_line(line);

    // Without the ideographs, the letters and digits asked for choose among the English recogniser's sets.
    return recognize_alpha_line(line, character_sets_of(word));
}

bool LineRecognizer::recognize_cjk_line(LayoutNode& line) const {
    NodePool::sortChildrenByLeft(&line);
    if (!data_.cjk || !data_.cjk->recognize(image_, pool_, line, params_)) return false;
    line.state = NodeState::Cjk;
    mergeLetterPairs(pool_, line, params_.passOption, params_.vertical);
    return true;
}

bool LineRecognizer::recognize_cjk_with_alpha(LayoutNode& line) const {
    line.scriptPass = false;
    const bool read_as_cjk = recognize_cjk_line(line);
    if (read_as_cjk) NodePool::sortChildrenByLeft(&line);
    return recognize_mixed_line(line, read_as_cjk);
}

bool LineRecognizer::recognize_mixed_line(LayoutNode& line, bool read_as_cjk) const {
    const bool holds_latin = read_as_cjk && line_has_latin_run(line, params_.language, image_.width());

    const LineCopy alpha(pool_, line);
    if (!recognize_alpha_line(alpha.line(), script::CharacterSets::All)) return read_as_cjk;

    if (!read_as_cjk)
        pool_.copyLine(&line, &alpha.line());
    else if (line.vertical)
        merge_passes_vertical(pool_, line, alpha.line(), params_);
    else if (holds_latin)
        merge_passes_horizontal(pool_, line, alpha.line(), params_);
    else
        repair_enumerators(pool_, line, alpha.line());
    return true;
}

bool LineRecognizer::recognize_alpha_line(LayoutNode& line, script::CharacterSets sets) const {
    if (!read_script_line(line, data_.alphabetic, sets)) return false;
    if (is_right_to_left(params_.language)) finish_right_to_left(line);
    return true;
}

// The characters come from right to left. The steps between the two reversals work on them as they stand on the page.
void LineRecognizer::finish_right_to_left(LayoutNode& line) const {
    using namespace script::arabic;
    RtlReverseChars(line);
    // Words are judged by their place and shape on the page, which says nothing of a turned line.
    if (!line.vertical && !is_upside_down(line)) {
        RtlResegmentLine(line, image_, pool_, [&](LayoutNode& word) {
            read_script_line(word, *data_.latin, character_sets_of(params_.recogniserWord));
        });
    }
    RtlMirrorBrackets(line);
    RtlRestoreLtrRuns(line);
    RtlReverseChars(line);
}

bool LineRecognizer::read_script_line(LayoutNode& line, const script::ScriptRecognizer& recognizer,
                                      script::CharacterSets sets) const {
    line.scriptPass = false;
    // The layout measures a line by its letters' bodies and their nearer marks; an acute beside a circumflex stands
    // higher still, and a line cut at the layout's top would lose it.
    if (profile_of(params_.language).stacked_marks && !line.vertical)
        line.box = raised_over_marks(image_, line.box, line.box.span_y() / kStackedMarkRoomShare, MarksAbove::Touching);
    if (profile_of(params_.language).marks_over_tallest_letters && !line.vertical)
        line.box = raised_over_marks(image_, line.box, line.box.span_y() / kClearMarkRoomShare, MarksAbove::Clear);
    const DibImage line_image = cut_line_image(line);
    if (line_image.empty()) return false;
    auto records = recognizer.recognize(line_image, sets, params_.scale);
    if (!records) return false;
    // The pieces of a right-to-left line come in reading order, which the test of a word's end does not follow.
    if (!is_right_to_left(recognizer.language())) drop_specks(*records);

    store_script_result(line, *records, recognizer.language());
    if (is_too_crowded(line, static_cast<int>(records->size()))) return false;
    line.state = NodeState::Alphabetic;
    return true;
}

// The line as its recogniser wants it: upright, and reading from left to right.
DibImage LineRecognizer::cut_line_image(const LayoutNode& line) const {
    LayoutRect box = line.vertical ? to_page_frame(line.box, image_.height()) : line.box;
    // The layout may have left out the dots below the letters.
    if (profile_of(params_.language).stacked_marks)
        box = lowered_over_loose_marks(image_, box, box.span_y() / kLeastLooseMarkRoomShare,
                                       box.span_y() * kLooseMarkRoomPercent / 100);
    // A line without descenders, such as a number's, is boxed by the bodies of its letters, which cuts its commas'
    // tails off: then they would be read as points.
    else if (!line.vertical && has_no_loose_marks_below(params_.language))
        box = lowered_over_hanging_tails(image_, box, box.height() * kMostTailPercent / 100);

    if (line.vertical) return crop_rotate_1bpp(image_, box, QuarterTurn::CounterClockwise);
    if (is_upside_down(line)) return crop_rotate_1bpp(image_, box, QuarterTurn::Half);
    DibImage upright = crop_rotate_1bpp(image_, box, QuarterTurn::None);
    if (box.bottom == 0 && has_no_loose_marks_below(params_.language)) erase_cut_off_line_below(upright);
    if (box.top + 1 < image_.height()) {
        const LayoutRect over{box.left, std::min(image_.height() - 1, box.top + box.height()), box.right, box.top + 1};
        erase_cut_off_line_above(upright, [&] { return crop_rotate_1bpp(image_, over, QuarterTurn::None); });
    }
    return upright;
}

void LineRecognizer::store_script_result(LayoutNode& line, const script::ScriptLineResult& records,
                                         Language read_as) const {
    const LayoutRect cut = line.box;
    const auto place = [&](const script::ScriptCharRecord& record) -> LayoutRect {
        if (is_upside_down(line))
            return {cut.right - record.right, cut.bottom + record.bottom, cut.right - record.left,
                    cut.bottom + record.top};
        return {cut.left + record.left, cut.top - record.top, cut.left + record.right, cut.top - record.bottom};
    };

    // Right-to-left text is stored in reverse and stays unsorted. Elsewhere the order matters for marks that share
    // their letter's box, which the sort leaves as they are.
    const bool arabic = is_right_to_left(read_as);
    pool_.free_children(&line);
    LayoutNode* last = nullptr;
    for (const script::ScriptCharRecord& record : records) {
        last = arabic ? pool_.addChar(&line, nullptr, last, place(record))
                      : pool_.addChar(&line, last, nullptr, place(record));
        const bool is_control = record.code < u' ';
        last->count = 1;
        const Code code = uses_unicode(params_.language) ? record.character : record.code;
        last->codes[0] = is_control ? u'\x7F' : code;
        last->scores[0] = static_cast<std::uint16_t>(is_control ? 255 : record.confidence);
        last->scriptPass = true;
    }
    NodePool::fitBoxToChildren(&line);
    line.scriptPass = true;
    if (!arabic) NodePool::sortChildrenByLeft(&line);
}

void LineRecognizer::post_process(LayoutNode& line) const {
    run_text_post_processor(image_, params_, data_.words, pool_, line);
}

OutputCodeSet LineRecognizer::output_code_set() const {
    if (!is_chinese(params_.language)) return OutputCodeSet::None;
    const bool as_read = params_.reads_ideographs_as(params_.outputCodeSet);
    const bool simplified = (code_page_of(params_.language) == CodePage::Gb2312) == as_read;
    return simplified ? OutputCodeSet::Simplified : OutputCodeSet::Traditional;
}

std::vector<CharResult> LineRecognizer::write_char_results(LayoutNode& line) const {
    const bool runs_backwards =
        line.vertical ? params_.passOption == 1 || params_.passOption == 2 : is_upside_down(line);
    // Right-to-left text is in reading order already, whichever way it lies.
    if (runs_backwards && !is_right_to_left(params_.language))
        NodePool::sortChildrenByLeft(&line, SortOrder::Descending);

    std::vector<CharResult> results;
    for (const LayoutNode& one : children(line)) {
        if (one.count == 0) continue;
        const LayoutRect on_page = line.vertical ? to_page_frame(one.box, image_.height()) : one.box;
        const std::u16string_view codes(one.codes.data(), one.count);
        results.push_back({to_top_down(on_page, image_.height()), data_.tables.toUnicode(codes, output_code_set())});
    }
    return results;
}

std::vector<const LayoutNode*> lines_of(const NodePool& pool) {
    std::vector<const LayoutNode*> lines;
    for (const LayoutNode& block : pool.blocks())
        for (const LayoutNode& line : children(block)) lines.push_back(&line);
    return lines;
}

script::CharacterSets character_sets_of(const RecogniserWord& word) {
    using script::CharacterSets;
    const auto set_if = [](bool asked, CharacterSets set) { return asked ? static_cast<int>(set) : 0; };
    return static_cast<CharacterSets>(set_if(word.letters, CharacterSets::Letters) |
                                      set_if(word.digits, CharacterSets::Digits) |
                                      set_if(word.signs, CharacterSets::Signs));
}

}  // namespace pg::ocr
