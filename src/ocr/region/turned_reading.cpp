/*
 * Reads one line of a band with the ideographs taken as upright or as turned, and reports the turn
 * along with the characters. read_turned is told the turn; read_either_way recognises two copies
 * of the line, compares their mean scores, where lower is better, and goes on with the better
 * copy. Latin words may then be read and merged into that copy before it is post-processed and
 * written out. Both copies use the caller's pool, and the source line stays as it was for the
 * Latin reading.
 */
#include "ocr/region/turned_reading.h"

#include "ocr/core/language_profile.h"
#include "ocr/core/latin_run.h"
#include "ocr/core/mean.h"
#include "ocr/engine/code_lists.h"
#include "ocr/engine/merge/merge_passes.h"

namespace pg::ocr::region {
namespace {

// Smaller print is not worth an alphabetic reading.
constexpr int kSmallestLatin = 19;

RecogParams with_turn(RecogParams reading, QuarterTurn turn) {
    reading.passOption = static_cast<int>(turn);
    return reading;
}

// These read well whichever way they are turned.
bool says_nothing_of_direction(Code code, Language language) {
    const CodePage code_page = profile_of(language).code_page;
    if (code_page == CodePage::ShiftJis)
        return is_any_of(code, u"#'()*+,-.01IO_`lo|") || is_any_of(code, sjis(u"、。〇ー一二三十ニ口回「」｜⌒∂"));
    if (is_any_of(code, u"#*+,.0O`o~")) return true;
    if (code_page == CodePage::Gb2312) return is_any_of(code, gb(u"一二三十口回○"));
    return is_any_of(code, big5(u"()一二十三回口○、︵︶【】︻︼《》︽︾〈〉︿﹀「」﹁﹂『』﹃﹄"));
}

// Characters without a candidate are skipped. The mean stays empty when no character tells the
// direction.
Mean meanLineScore(const LayoutNode& line, Language language) {
    Mean score;
    for (const LayoutNode& one : children(line))
        if (one.count > 0 && !says_nothing_of_direction(one.code(), language)) score.add(one.score());
    return score;
}

// Latin words lie along the band however the ideographs are turned, so `upright` reads them.
void add_latin(const LineRecognizer& upright, const LineRecognizer& chosen, const LayoutNode& source, LayoutNode& line,
               bool read_as_cjk) {
    if (read_as_cjk) {
        NodePool::sortChildrenByLeft(&line);
        if (!line_has_latin_run(line, chosen.params().language, chosen.image().width())) return;
    }
    // The alphabetic reading starts from a fresh copy of the source, not from `line`, which the
    // CJK reading has already worked on.
    const LineCopy alpha(chosen.pool(), source);
    if (std::min(source.box.span_x(), source.box.span_y()) < kSmallestLatin ||
        !upright.recognize_alpha_line(alpha.line(), script::CharacterSets::All))
        return;
    // With no CJK reading to merge into, the alphabetic one replaces the line whole.
    if (!read_as_cjk) return chosen.pool().copyLine(&line, &alpha.line());
    // The address tells which way was chosen: `chosen` refers to the same object as `upright`
    // unless the turned reading won.
    const auto merge = &chosen == &upright ? merge_passes_horizontal : merge_passes_vertical;
    merge(chosen.pool(), line, alpha.line(), chosen.params());
}

}  // namespace

std::optional<TurnedReading> read_turned(const LanguageData& data, const DibImage& image, NodePool& pool,
                                         const LayoutNode& line, const RecogParams& reading, QuarterTurn turn) {
    auto chars = LineRecognizer(data, image, pool, with_turn(reading, turn)).recognize_line(line);
    if (!chars) return std::nullopt;
    return TurnedReading{turn, std::move(*chars)};
}

std::optional<TurnedReading> read_either_way(const LanguageData& data, const DibImage& image, NodePool& pool,
                                             const LayoutNode& line, const RecogParams& reading) {
    const LineRecognizer upright(data, image, pool, reading),
        turned(data, image, pool, with_turn(reading, QuarterTurn::Clockwise));
    const LineCopy as_upright(pool, line), as_turned(pool, line);
    upright.recognize_cjk_line(as_upright.line());
    const bool read_as_cjk = turned.recognize_cjk_line(as_turned.line());

    const Mean upright_score = meanLineScore(as_upright.line(), reading.language);
    const Mean turned_score = meanLineScore(as_turned.line(), reading.language);
    // A tie, or a reading with no telling character, leaves the line upright. Means of 900 upright
    // and 850 turned make it turned.
    const bool is_turned =
        !upright_score.empty() && !turned_score.empty() && turned_score.value() < upright_score.value();
    const LineRecognizer& chosen = is_turned ? turned : upright;
    LayoutNode& result = (is_turned ? as_turned : as_upright).line();

    if (reading.recogniserWord.mixed_pass) add_latin(upright, chosen, line, result, read_as_cjk);
    chosen.post_process(result);
    return TurnedReading{is_turned ? QuarterTurn::Clockwise : QuarterTurn::None, chosen.write_char_results(result)};
}

}  // namespace pg::ocr::region
