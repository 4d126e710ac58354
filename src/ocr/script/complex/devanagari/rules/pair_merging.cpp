#include "ocr/script/complex/devanagari/classes.h"
#include "ocr/script/complex/devanagari/glyph_anatomy.h"
#include "ocr/script/complex/devanagari/glyph_ink.h"
#include "ocr/script/complex/devanagari/rules/passes.h"
#include "ocr/script/complex/devanagari/rules/signs.h"

namespace pg::ocr::script::devanagari {
namespace {

using enum SegmentKind;

constexpr int kPoorPiece = 1800;
constexpr int kAcceptableLetter = 1949;
constexpr int kLaWidth = 7;           // stem widths, at most, from the left of LA to its right
constexpr int kLaWidthWithStem = 11;  // the same, with the stem of a vowel sign
constexpr std::u16string_view kHalfGa = u"ग्\u200D";

// The syllables with a reph that count as forms of KHA, JA, LA and KA.
// clang-format off
constexpr std::u16string_view kNeckedUnderReph[] = {
    u"र्ख", u"र्ख\u093C", u"र्खो", u"र्ख\u093Cा", u"र्खों",
    u"र्ज", u"र्जं", u"र्जो", u"र्ज\u093Cा", u"र्ज्ञ", u"र्ज्ञा",
    u"र्ल", u"र्लं", u"र्लो", u"र्लां", u"र्लों",
    u"र्क", u"र्कं", u"र्को", u"र्क\u093Cा", u"र्क्र", u"र्क्रि",
};
// clang-format on

bool spells(const GlyphNode& glyph, std::initializer_list<std::u16string_view> spellings) {
    return std::ranges::count(spellings, codes_of(glyph)) > 0;
}

bool is_ink_at(const GlyphNode& glyph, int x, int y) {
    return glyph.bitmap.is_ink(x - glyph.box.left, y - glyph.box.bottom);
}

bool strokes_touch(const GlyphNode& left, const GlyphNode& right) {
    for (int y = std::max(left.box.bottom, right.box.bottom); y < std::min(left.box.top, right.box.top); ++y)
        if (is_ink_at(left, right.box.left - 1, y)) return true;
    return false;
}

// Whether the two bodies meet within that many rows of their common foot.
bool parts_touch(const GlyphNode& left, const GlyphNode& right, int rows) {
    const GlyphBox& a = *anatomy(left).body_box;
    const GlyphBox& b = *anatomy(right).body_box;
    const int foot = std::max(a.bottom, b.bottom);
    for (int y = foot; y < std::min({a.top, b.top, foot + rows}); ++y)
        if (is_ink_at(left, a.right, y) && is_ink_at(right, b.left, y)) return true;
    return false;
}

class PairJudge {
public:
    PairJudge(const GlyphNode& left, GlyphSize size, int letter_height)
        : left_(left), right_(*left.next), size_(size), letter_height_(letter_height) {}

    // Whether the pair is one glyph, however that reads.
    bool is_broken_letter() const {
        if (has_latin_stroke()) return !right_.next || !spells(*right_.next, {u"L", u"प्\u200D"});
        const bool letter_follows =
            is_devanagari(&right_) && kind(right_) != Unmarked && step_between(left_, right_) <= 1;
        if (letter_follows && is_cut() && left_.reads_any(u"(1{:3aT‘")) return true;
        if (letter_follows && !is_glyph(left_.prev) && anatomy(left_).upper_box && left_.reads(u'f')) return true;
        if (is_quote_pair(left_, right_) || is_bar_pair()) return false;

        if (is_cut() && spells(left_, {kReph, u"उ", kHalfGa})) return true;
        if (is_cut() && left_.reads(u'र')) {
            const auto half_sa = left_.candidates.find(devanagari_classes().find(u"स्\u200D")->id);
            return !half_sa || *half_sa > 4;
        }
        const bool stem_follows = right_.reads_any(u"TIfLJri") || spells(right_, {u"प्त", kHalfGa});
        if (spells(left_, {u"र्\u200D\u093F"}) || (stem_follows && spells(left_, {u"श्\u200D", u"२", kHalfGa})))
            return true;
        return is_cut() && is_devanagari(&left_) != is_devanagari(&right_);
    }

    // The character of which the pair is the two strokes.
    std::optional<char16_t> doubled_sign() const {
        if (is_raised_pair(left_, right_, size_.height))
            return 10 * left_.height() > 8 * size_.height ? kDoubleDanda : u'"';
        const GlyphBox both = united(left_.box, right_.box);
        return is_bar_pair() && 100 * both.width() < 75 * both.height() ? std::optional(kDoubleDanda) : std::nullopt;
    }

    // KHA, JA, LA and KA have a neck at which they may have been cut. The segmenter may also leave the sign I before
    // KHA with the left loop of the letter, a piece without a body of its own that reads as RA with the sign.
    bool may_be_halves() const {
        const auto& a = anatomy(left_).body_box;
        const auto& b = anatomy(right_).body_box;
        if (is_sign_i_with_loop()) return true;
        if (!a || !b || a->right + 1 != b->left) return false;
        if (is_cut() ? spells(left_, {u"र", u"न्", u"\u0929\u094D", kReph})
                     : kind(left_) == Upper && spells(left_, {u"रि"}))
            return true;
        const std::u16string_view codes = codes_of(left_);
        const bool is_ta = codes == u"त" ||
                           (codes.size() == 2 && codes[0] == u'त' && in_range(codes[1], kSignI, kVirama)) ||
                           spells(left_, {u"त़ि", u"तिं", u"त्\u200D", u"त्\u200D\u093F", u"ब्\u200D\u093F"});
        return (is_cut() || kind(left_) == Upper) &&
               (is_ta || (left_.distance() > kPoorPiece && left_.height() > letter_height_ / 5));
    }

    bool are_halves_of(const Candidate& whole) const {
        std::u16string_view codes = class_to_codes(whole.cls);
        if (std::ranges::count(kNeckedUnderReph, codes) > 0) codes.remove_prefix(kReph.size());
        const GlyphAnatomy& left = anatomy(left_);
        if (whole.distance > kAcceptableLetter) return false;
        if (is_sign_i_with_loop()) return codes.starts_with(u"खि");
        if (codes[0] == u'ख') return parts_touch(left_, right_, left.headline_thickness + 1);
        // The right half of LA carries the stem of a vowel sign after it, which widens the pair by a stem and its gap.
        const int stems = codes.size() > 1 && is_stem_sign(codes[1]) ? kLaWidthWithStem : kLaWidth;
        const bool is_narrow = anatomy(right_).body_box->right - left.body_box->left <= stems * left.stem_width;
        return (is_one_of(codes[0], u"जक") || (codes[0] == u'ल' && is_narrow)) &&
               parts_touch(left_, right_, left_.height());
    }

private:
    static SegmentKind kind(const GlyphNode& glyph) { return anatomy(glyph).segment_kind; }
    bool is_sign_i_with_loop() const {
        return !anatomy(left_).body_box && spells(left_, {u"रि"}) && codes_of(right_).starts_with(u'ख') &&
               step_between(left_, right_) <= 1;
    }
    bool is_cut() const { return kind(left_) == CutLeft; }

    bool has_latin_stroke() const {
        const bool is_stroke =
            right_.reads_any(u"fiIT") ||
            (spells(right_, {kHalfGa}) && letter_height_ < anatomy(right_).headline_thickness + right_.height());
        return is_devanagari(&left_) && is_stroke && kind(right_) != CutLeft && 2 * right_.width() < right_.height() &&
               strokes_touch(left_, right_);
    }

    bool is_bar_pair() const {
        const GlyphNode* word_end = is_space(left_.prev) ? left_.prev->prev : nullptr;
        return left_.reads_any(kBars) && right_.reads_any(kBars) &&
               std::min(left_.height(), right_.height()) > 2 * size_.height / 3 &&
               (!is_glyph(right_.next) || is_sign(right_.next)) &&
               is_devanagari(reads(word_end, u":") ? word_end->prev : word_end);
    }

    const GlyphNode& left_;
    const GlyphNode& right_;
    GlyphSize size_;
    int letter_height_;
};

SegmentKind merged_segment_kind(SegmentKind left, SegmentKind right) {
    return letter_kind(reaches_above(left) || reaches_above(right), reaches_below(left) || reaches_below(right));
}

// A speck that reads as a full stop or a dash, but lies mostly within the columns of a letter and between its foot and
// its head line, is a piece of that letter: the ring of a half SA, say, that worn print cut loose. The letter it lies
// in, if there is one.
GlyphNode* letter_holding_piece(RecognizerContext& context, const GlyphNode& piece, int letter_height) {
    const GlyphBox& box = piece.box;
    if (!piece.is_sign() || 3 * box.height() > letter_height || 3 * box.width() > letter_height) return nullptr;
    const int middle = (box.top + box.bottom) / 2;
    GlyphNode* holder = nullptr;
    int most = 0;
    for (GlyphNode& letter : context.line) {
        const int overlap = std::min(box.right, letter.box.right) - std::max(box.left, letter.box.left) + 1;
        // Clear of the foot, where a full stop sits, and of the head line.
        const bool is_within = 2 * overlap > box.width() && 8 * (middle - letter.box.bottom) > letter.height() &&
                               4 * (letter.box.top - middle) > letter.height();
        if (&letter != &piece && is_devanagari_letter(&letter) && is_within && overlap > most) {
            most = overlap;
            holder = &letter;
        }
    }
    return holder;
}

// A full stop stands after the last letter of a word. A dot at the foot of a letter that takes a nukta, under the
// left of its body, is that nukta, which the segmenter left apart; the letter, with the reading that has it.
std::optional<std::pair<GlyphNode*, std::u16string>> letter_over_nukta(RecognizerContext& context, const GlyphNode& dot,
                                                                       int letter_height) {
    const GlyphBox& box = dot.box;
    if (!dot.reads(u'.') || 3 * box.height() > letter_height || 3 * box.width() > letter_height) return std::nullopt;
    const int middle = (box.top + box.bottom) / 2;
    for (GlyphNode& letter : context.line) {
        if (&letter == &dot || !is_devanagari_letter(&letter)) continue;
        const GlyphBox& under = letter.box;
        const bool is_at_foot =
            8 * (middle - under.bottom) <= letter.height() && under.bottom - box.bottom <= box.height();
        const bool is_under_left = box.left >= under.left && 3 * (box.right - under.left) < 2 * letter.width();
        std::u16string reading(codes_of(letter));
        if (!is_at_foot || !is_under_left || !is_one_of(reading.front(), u"कखगजडढफ") ||
            reading.find(kNukta) != reading.npos)
            continue;
        reading.insert(1, 1, kNukta);
        if (!devanagari_classes().find(reading)) return std::nullopt;
        return std::pair{&letter, reading};
    }
    return std::nullopt;
}

// Worn print breaks the older A where the foot of its curl meets the stroke to its stem: the curl, raised off the line,
// reads as U or the half form of CA, the rest as PA, GA, BHA or SHRA with the signs. The reading of the two as one, if
// they are the two halves.
std::optional<std::u16string> older_a_of(const GlyphNode& curl, const GlyphNode& rest, int letter_height) {
    constexpr std::pair<std::u16string_view, std::u16string_view> kWithSigns[] = {
        {u"\u093E", u"आ"}, {u"\u094B", u"ओ"}, {u"\u094C", u"औ"}, {u"", u"अ"}};
    const bool is_raised_curl =
        spells(curl, {u"उ", u"च्\u200D"}) && 5 * (curl.box.bottom - rest.box.bottom) > letter_height;
    constexpr std::u16string_view kRests[] = {u"प", u"ग", u"भ", u"श्र"};
    const std::u16string_view codes = codes_of(rest);
    const auto rest_read =
        std::ranges::find_if(kRests, [&](std::u16string_view read) { return codes.starts_with(read); });
    if (!is_raised_curl || rest.box.left > curl.box.right + 1 || rest_read == std::end(kRests)) return std::nullopt;
    const std::u16string_view signs = codes.substr(rest_read->size());
    const auto row = std::ranges::find_if(kWithSigns, [&](const auto& pair) { return signs.starts_with(pair.first); });
    std::u16string reading = std::u16string(row->second) + std::u16string(signs.substr(row->first.size()));
    if (!devanagari_classes().find(reading)) return std::nullopt;
    return reading;
}

// The speck under a broken curl is its foot.
bool is_foot_of_curl(const GlyphNode& speck, const GlyphBox& curl) {
    const int overlap = std::min(speck.box.right, curl.right) - std::max(speck.box.left, curl.left) + 1;
    return speck.is_sign() && 2 * overlap > speck.width() && speck.box.top <= curl.bottom + speck.height();
}

bool join_older_a(RecognizerContext& context, int letter_height) {
    for (GlyphNode* curl = context.line.first(); curl && curl->next; curl = curl->next) {
        GlyphNode& rest = *curl->next;
        if (curl->blank || rest.blank) continue;
        const auto reading = older_a_of(*curl, rest, letter_height);
        if (!reading) continue;
        const GlyphBox curl_box = curl->box;
        GlyphInk whole = merged_bitmap(ink_of(*curl), ink_of(rest));
        for (GlyphNode& speck : context.line)
            if (&speck != curl && &speck != &rest && is_foot_of_curl(speck, curl_box)) {
                whole = merged_bitmap(whole, ink_of(speck));
                context.line.freeChar(&speck);
            }
        const auto candidates = context.classify_box(whole.bitmap, whole.box);
        if (!candidates) return false;
        give_ink(rest, std::move(whole), *candidates);
        promote_or_insert(rest, *reading);
        context.line.freeChar(curl);
        curl = &rest;
    }
    return true;
}

// Small print breaks a question mark into its dot and one or two pieces of its hook, which read as full stops, commas
// or a closing parenthesis. Such signs side by side, together no wider than three fifths of a letter's height and at
// least half as tall, are one question mark where their ink reads as one.
constexpr int kMostPiecesOfSign = 3;

bool join_question_marks(RecognizerContext& context, int letter_height) {
    for (GlyphNode* first = context.line.first(); first; first = first->next) {
        if (!first->is_sign() || !is_devanagari_letter(first->prev)) continue;
        std::vector<GlyphNode*> pieces = {first};
        GlyphBox both = first->box;
        while (std::ssize(pieces) < kMostPiecesOfSign && pieces.back()->next && pieces.back()->next->is_sign() &&
               5 * united(both, pieces.back()->next->box).width() <= 3 * letter_height) {
            pieces.push_back(pieces.back()->next);
            both = united(both, pieces.back()->box);
        }
        for (; pieces.size() > 1; pieces.pop_back()) {
            GlyphBox box = pieces.front()->box;
            GlyphInk whole = ink_of(*pieces.front());
            for (std::size_t i = 1; i < pieces.size(); ++i) {
                whole = merged_bitmap(whole, ink_of(*pieces[i]));
                box = united(box, pieces[i]->box);
            }
            if (2 * box.height() < letter_height) continue;
            const auto candidates = context.classify_box(whole.bitmap, whole.box);
            if (!candidates) return false;
            if (!candidates->best().cls.is(u'?')) continue;
            give_ink(*first, std::move(whole), *candidates);
            for (std::size_t i = 1; i < pieces.size(); ++i) context.line.freeChar(pieces[i]);
            break;
        }
    }
    return true;
}

}  // namespace

bool give_pieces_to_letters(RecognizerContext& context, int letter_height) {
    if (!join_older_a(context, letter_height) || !join_question_marks(context, letter_height)) return false;
    for (GlyphNode* piece = context.line.first(); piece;) {
        GlyphNode* const next = piece->next;
        if (GlyphNode* letter = letter_holding_piece(context, *piece, letter_height)) {
            GlyphInk whole = merged_bitmap(ink_of(*letter), ink_of(*piece));
            const auto candidates = context.classify_box(whole.bitmap, whole.box);
            if (!candidates) return false;
            give_ink(*letter, std::move(whole), *candidates);
            context.line.freeChar(piece);
        } else if (const auto nukta = letter_over_nukta(context, *piece, letter_height)) {
            const auto& [dotted, reading] = *nukta;
            GlyphInk whole = merged_bitmap(ink_of(*dotted), ink_of(*piece));
            const auto candidates = context.classify_box(whole.bitmap, whole.box);
            if (!candidates) return false;
            give_ink(*dotted, std::move(whole), *candidates);
            promote_or_insert(*dotted, reading);
            context.line.freeChar(piece);
        }
        piece = next;
    }
    return true;
}

bool merge_glyph_pairs(RecognizerContext& context, int letter_height) {
    for (GlyphNode& glyph : context.line) {
        while (!glyph.blank && is_glyph(glyph.next)) {
            const PairJudge pair(glyph, context.size, letter_height);
            const auto sign = pair.doubled_sign();
            const bool is_certain = sign || pair.is_broken_letter();
            if (!is_certain && !pair.may_be_halves()) break;

            GlyphInk whole = merged_bitmap(ink_of(glyph), ink_of(*glyph.next));
            const auto candidates = context.classify_box(whole.bitmap, whole.box);
            if (!candidates) return false;
            if (!is_certain && !pair.are_halves_of(candidates->best())) break;

            anatomy(glyph).segment_kind =
                merged_segment_kind(anatomy(glyph).segment_kind, anatomy(*glyph.next).segment_kind);
            give_ink(glyph, std::move(whole), *candidates);
            if (sign) glyph.candidates.promote(*sign);
            context.line.freeChar(glyph.next);
        }
    }
    return true;
}

}  // namespace pg::ocr::script::devanagari
