/*
 * Corrects the kana of a line that has already been read, in two separate passes. One goes back to
 * the image, gathers the small ink at the upper right of a kana and settles from its number, shape
 * and place whether the plain, two-stroke or ring form is meant. The other looks at codes alone
 * and fits a kana to the script of its two neighbours. Both change a glyph through recode, which
 * leaves its box as it is.
 */
#include "ocr/cjk/japanese/japanese_stages.h"
#include "ocr/cjk/line/candidate_order.h"

namespace pg::ocr::cjk {
namespace {

// The kana that take both marks.
constexpr auto kPlainH = sjis(u"はひふへほハヒフヘホ");
constexpr auto kVoicedH = sjis(u"ばびぶべぼバビブベボ");
constexpr auto kSemiVoicedH = sjis(u"ぱぴぷぺぽパピプペポ");

// Those that take only the two strokes.
constexpr auto kPlain = sjis(u"かきくけこさしすせそたちつてとカキクケコサシスセソタチツテト");
// Paired by position with the list above, so a kana added to one list needs its partner at the
// same place in the other.
constexpr auto kVoiced = sjis(u"がぎぐげござじずぜぞだぢづでどガギグゲゴザジズゼゾダヂヅデド");

constexpr std::size_t kMostPieces = 64;
constexpr std::size_t kMostMarks = 32;

// The small pieces of ink in the upper right quarter of a kana, each read by itself.
std::vector<Glyph> JocrFindMarks(const JapaneseLine& line, const LayoutRect& kana) {
    std::vector<LayoutRect> pieces = line.image().components(kana);
    pieces.resize(std::min(pieces.size(), kMostPieces));
    std::vector<Glyph> marks;
    for (const LayoutRect& piece : pieces) {
        if (piece.left < (kana.left + kana.right) / 2 || piece.bottom < (kana.top + kana.bottom) / 2) continue;
        // A kana 40 wide admits pieces up to 40 / 5 + 2 = 10 wide. Specks that span 1 or less
        // either way are dropped.
        if (piece.span_x() > kana.span_x() / 5 + 2 || piece.span_x() <= 1 || piece.span_y() <= 1) continue;
        SegHypothesis mark;
        mark.box = piece;
        line.classify(mark, line.character_size(), kNoCode);
        marks.push_back(mark);
    }
    // So much ink counts as dirt, and the callers get the same empty list as for a kana without
    // marks.
    if (marks.size() > kMostMarks) marks.clear();
    return marks;
}

bool is_stroke_mark(const Glyph& mark) {
    return is_one_of(mark.code(), "',-.^`");
}
bool differ_threefold(int a, int b) {
    return std::max(a, b) >= 3 * std::min(a, b);
}
bool are_side_by_side(const Glyph& a, const Glyph& b) {
    return a.bottom() <= b.top() && b.bottom() <= a.top();
}

// A lone piece must read as something other than a stroke. Of two pieces the taller one must, and
// the pair has to differ threefold in size or lie one above the other. No piece, or three and
// more, show no ring.
bool show_a_ring(const std::vector<Glyph>& marks) {
    if (marks.size() != 2) return marks.size() == 1 && !is_stroke_mark(marks[0]);
    const Glyph& a = marks[0];
    const Glyph& b = marks[1];
    const bool one_is_a_speck = differ_threefold(a.height(), b.height()) && differ_threefold(a.width(), b.width());
    return (one_is_a_speck || !are_side_by_side(a, b)) && !is_stroke_mark(a.height() > b.height() ? a : b);
}

bool show_two_strokes(const std::vector<Glyph>& marks) {
    return marks.size() == 2 && std::ranges::all_of(marks, is_stroke_mark) && are_side_by_side(marks[0], marks[1]) &&
           !differ_threefold(marks[0].height(), marks[1].height());
}

// A code listed down to `lowest_rank` is moved up; any other overwrites the best one.
void recode(Glyph& glyph, Code code, int lowest_rank = CjkCandidates::kCapacity) {
    const int rank = glyph.candidates.rank_of(code);
    if (rank >= 1 && rank <= lowest_rank)
        lift_code(glyph.candidates, code);
    else
        glyph.candidates.codes[0] = code;
}

bool is_runner_up(const Glyph& glyph, Code code, int margin) {
    return glyph.second_code() == code && within(glyph.candidates.distances[1], glyph.distance(), margin);
}

// Gives the code to change to, or kNoCode to leave the kana alone. ば with a ring becomes ぱ and ぱ
// with two strokes becomes ば, while a plain は is in none of the lists looked up here and stays.
Code voicing_by_marks(const JapaneseLine& line, const Glyph& kana) {
    const Code code = kana.code();
    if (const Code voiced = counterpart(code, kPlain, kVoiced)) {
        if (!is_runner_up(kana, voiced, 200)) return kNoCode;
        const std::size_t marks = JocrFindMarks(line, kana.box).size();
        return when(marks == 1 || marks == 2, voiced);
    }
    const Code plain = std::max({counterpart(code, kVoiced, kPlain), counterpart(code, kVoicedH, kPlainH),
                                 counterpart(code, kSemiVoicedH, kPlainH)});
    if (plain == kNoCode) return kNoCode;
    const std::vector<Glyph> marks = JocrFindMarks(line, kana.box);
    if (marks.empty()) return when(is_runner_up(kana, plain, 0), plain);
    if (const Code semi_voiced = counterpart(code, kVoicedH, kSemiVoicedH))
        return when(show_a_ring(marks), semi_voiced);
    return when(show_two_strokes(marks), counterpart(code, kSemiVoicedH, kVoicedH));
}

}  // namespace

void JocrCheckVoicedMarks(const JapaneseLine& line, LineCharacters& characters) {
    for (Glyph& kana : characters)
        if (const Code code = voicing_by_marks(line, kana)) recode(kana, code, 4);
}

// A changed kana counts as the previous one in the next step, so corrections carry on to the
// right. キ between の and り becomes き; the first and last characters lack a neighbour and are left
// alone.
void JocrFixKanaLookalikes(LineCharacters& characters) {
    for (int i = 1; i + 1 < std::ssize(characters); ++i) {
        const Code previous = characters[i - 1].code();
        const Code next = characters[i + 1].code();
        Code lookalike = kNoCode;
        if (is_hiragana(previous) && is_hiragana(next))
            lookalike = counterpart(characters[i].code(), sjis(u"ウカキセコヘモヤリ"), sjis(u"う力きせこへもやり"));
        else if (is_katakana(previous) && is_katakana(next))
            lookalike = counterpart(characters[i].code(), sjis(u"うかきせこへり"), sjis(u"ウカキセコヘリ"));
        if (lookalike != kNoCode) recode(characters[i], lookalike);
    }
}

}  // namespace pg::ocr::cjk
