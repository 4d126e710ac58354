// Which pairs of glyphs are worth reading as one.

#include "ocr/script/classify/script_traits.h"
#include "ocr/script/repair/merge/merge_rules.h"

namespace pg::ocr::script {
namespace {

using namespace position;

constexpr std::u16string_view kBackSlants = u"`\\";
constexpr std::u16string_view kDigits = u"0123456789";
// Smaller distances are better readings. A part at 1600 or more is in doubt whatever it reads as;
// from 1000 on it is in doubt only if its class is in the fragment lists.
constexpr int kDoubtfulMatch = 1600;
constexpr int kDoubtfulFragment = 1000;

bool is_right_fragment_class(const GlyphClass& cls, Script script) {
    return cls.is_any(u"lnvIV1^)[]'<`|") || cls.is_any(script_traits(script).right_fragment_classes);
}

bool is_close_and_compact(const GlyphPair& pair) {
    const GlyphNode& first = pair.first;
    const GlyphNode& second = pair.second;
    const int typical_height = pair.context.size.height;
    const int gap = pair.gaps.nearest;
    const int widest = std::max(first.width(), second.width());
    if (2 * pair.vertical_gap > typical_height) return false;
    // A gap of two thirds of the wider glyph or more needs a speck of at most 10 pixels on one
    // side. Even then the pair is refused if the gap reaches that glyph's full width and the pair
    // spans half the typical height.
    if (3 * gap >= 2 * widest) {
        const bool has_speck = std::min(first.pixelCount, second.pixelCount) <= 10;
        if (!has_speck || (2 * pair.width >= typical_height && gap >= widest)) return false;
    }
    // From a gap of 4 on, the box gap must be at most 3 as well, and one of two excuses must hold.
    // To be near at a gap of 5 takes a typical height of 25 and a second glyph 5 wide. Twin commas
    // must have almost equal ink: with 60 pixels in the first, the second may differ by 1 but not
    // by 2.
    const bool is_near = second.width() >= gap && 5 * gap <= typical_height && gap <= 5;
    const bool are_twin_commas =
        pair.reads(u",", u",") && 30 * std::abs(first.pixelCount - second.pixelCount) < first.pixelCount;
    if (gap >= 4 && !(pair.box_gap <= 3 && (is_near || are_twin_commas))) return false;
    return 10 * pair.width < 18 * typical_height && (gap < 2 || 4 * pair.width < 7 * pair.box.height());
}

bool has_doubtful_part(const GlyphPair& pair) {
    return pair.first_distance >= kDoubtfulMatch || pair.second_distance >= kDoubtfulMatch ||
           (pair.first_distance >= kDoubtfulFragment && is_fragment_class(pair.first.best_class(), pair.script())) ||
           (pair.second_distance >= kDoubtfulFragment &&
            is_right_fragment_class(pair.second.best_class(), pair.script()));
}

bool is_hyphen_in_number(const GlyphPair& pair) {
    constexpr int kRealHyphen = 10;
    return (pair.reads(u"-", kDigits) && pair.first.width() >= kRealHyphen) ||
           (pair.reads(kDigits, u"-") && pair.second.width() >= kRealHyphen);
}

// Vetoes pairs that pass the measurements but are two real characters. It binds doubtful pairs
// alone, since reason_to_merge asks known_pattern first. "tt" is refused in every script, the rest
// only where the traits part hyphens in numbers.
bool belongs_apart(const GlyphPair& pair) {
    if (pair.reads(u"t", u"t")) return true;
    const ScriptTraits& traits = pair.context.profile.traits();
    if (!traits.parts_hyphens_in_numbers) return false;
    if (is_hyphen_in_number(pair)) return true;
    if (traits.merges != MergeFamily::Western) return false;
    const bool opens_quotation = pair.first.reads(u'"') && is_missing_or_blank(pair.first.prev);
    return opens_quotation || (pair.vertical_gap < 1 && pair.reads(u"t", u"i"));
}

bool is_doubtful_pair(const GlyphPair& pair) {
    // A pair too loose to pass still gets a trial in Russian when it looks like the two parts of
    // "ы"; is_known_russian_merge judges the result.
    if (!is_close_and_compact(pair)) return pair.family() == MergeFamily::Russian && pair.reads(kSoftSigns, u"Ift|");
    if (!has_doubtful_part(pair) || belongs_apart(pair)) return false;
    if (pair.vertical_gap < 1) return true;
    const GlyphNode& larger = pair.first.box.area() > pair.second.box.area() ? pair.first : pair.second;
    // One part stands above the other here, so the pair must be hardly wider than its larger part:
    // with that 12 wide, the pair may be 19 wide but not 20.
    return 3 * pair.width < 5 * larger.width() && 3 * pair.width < 5 * pair.context.size.height;
}

bool is_dotted_stem(const GlyphPair& pair) {
    // Coordinates grow upwards, so a positive rise means that the dot clears the top of the stem.
    // Over a stem 20 high the rise may be 1 to 7, and a dot 5 wide must share at least 4 columns
    // with it.
    const int rise = pair.second.box.bottom - pair.first.box.top;
    return pair.second.reads(u'.') && pair.first.positionFlags.has(XHeightBody) &&
           2 * (shared_columns(pair.first.box, pair.second.box) - 1) > pair.second.width() && rise > 0 &&
           10 * rise < 4 * pair.first.height();
}

bool is_semicolon(const GlyphPair& pair) {
    const GlyphNode& comma = pair.first;
    const GlyphNode& dot = pair.second;
    const int typical_height = pair.context.size.height;
    return comma.positionFlags.has(LowMark | SmallMark) && pair.reads(u",'", u".") &&
           10 * (shared_columns(comma.box, dot.box) - 1) > 8 * dot.width() && dot.box.bottom > comma.box.top &&
           comma.height() > 2 * dot.height() && 3 * pair.vertical_gap < 2 * typical_height &&
           10 * pair.box.height() < 14 * typical_height;
}

bool is_raised_trade_mark(const GlyphPair& pair) {
    const GlyphNode& t = pair.first;
    const int typical_height = pair.context.size.height;
    if (!pair.reads(u"T", u"M") || 4 * pair.gaps.nearest > t.height()) return false;
    if (10 * std::max(t.height(), pair.second.height()) >= 9 * typical_height) return false;
    // Raised means that the foot of the T is nearer to the neighbour's middle than to its foot:
    // beside a letter from 0 to 30, a T that starts at 10 is raised and one that starts at 5 is
    // not. A descender pulls the middle down, so such a neighbour counts only if the T is under
    // 0.7 of its height.
    const auto is_raised_against = [&](const GlyphNode* other) {
        if (!other || 3 * other->height() <= 2 * typical_height) return false;
        const bool is_letter_sized = other->positionFlags.has_any(XHeightBody | Tall) ||
                                     (other->positionFlags.has(Descender) && 10 * t.height() < 7 * other->height());
        const int middle = (other->box.bottom + other->box.top) / 2;
        return is_letter_sized && std::abs(t.box.bottom - middle) < std::abs(t.box.bottom - other->box.bottom);
    };
    return is_raised_against(t.prev) || is_raised_against(&pair.second);
}

bool are_english_halves(const GlyphPair& pair) {
    if (pair.reads(kStops, kStops) || pair.reads(u"(L", u")")) return true;
    const GlyphNode& first = pair.first;
    const bool has_high_stop =
        pair.second.reads_any(kStops) && 2 * pair.second.box.bottom > first.box.top + first.box.bottom;
    const bool is_stout_stroke =
        first.reads_any(kStrokes) && !is_missing_or_blank(first.prev) && 2 * first.width() > first.height();
    return has_high_stop && (first.reads_any(kBackSlants) || is_stout_stroke);
}

// The first match becomes the reason, so the order matters: two high stops must come out as quote
// ticks before are_english_halves claims them as plain stops. DottedStem and FleckOnH are later
// accepted without a limit on the distance, so the measurements here are their main check.
std::optional<MergeReason> english_pattern(const GlyphPair& pair) {
    const GlyphNode& first = pair.first;
    const GlyphNode& second = pair.second;
    if (are_quote_ticks(pair)) return MergeReason::QuoteTicks;
    if (are_english_halves(pair)) return MergeReason::KnownHalves;
    if (is_dotted_stem(pair)) return MergeReason::DottedStem;
    if (pair.box_gap <= 1 && first.reads(u'h') && second.positionFlags.has(kHighDot) &&
        second.box.top < first.box.top - first.height() / 10)
        return MergeReason::FleckOnH;
    if (first.positionFlags.has(XHeightBody) && second.reads(u'\'') && 5 * pair.box_gap <= first.height()) {
        if (first.reads_any(kStrokes)) return MergeReason::StrokeAndTick;
        if (first.reads_any(kBackSlants)) return MergeReason::SlantAndTick;
        if (first.reads(u'J')) return MergeReason::HookAndTick;
    }
    if (is_semicolon(pair)) return MergeReason::Semicolon;
    // Given as Doubtful, so that a third glyph may still be considered; is_known_english_merge
    // later knows the mark by its reading, not by the reason.
    if (is_raised_trade_mark(pair)) return MergeReason::Doubtful;
    return std::nullopt;
}

std::optional<MergeReason> known_pattern(const GlyphPair& pair) {
    const int typical_height = pair.context.size.height;
    const ScriptTraits& traits = pair.context.profile.traits();
    switch (traits.merges) {
        case MergeFamily::English: return english_pattern(pair);
        case MergeFamily::Western:
            if (are_quote_ticks(pair)) return MergeReason::QuoteTicks;
            if (pair.reads(kStops, kStops) || pair.reads(u"(L", u")") ||
                (traits.halves_include_back_slants && pair.reads(kBackSlants, u"',.")))
                return MergeReason::KnownHalves;
            break;
        case MergeFamily::Russian:
            if (is_quote_like(pair.first, typical_height) && is_quote_like(pair.second, typical_height))
                return MergeReason::KnownHalves;
            break;
        case MergeFamily::Greek:
            if (is_greek_merge_pattern(pair)) return MergeReason::Doubtful;
            break;
        case MergeFamily::None: break;
    }
    return std::nullopt;
}

}  // namespace

// A known pattern skips is_doubtful_pair altogether, so it is tried even when both parts read well
// or miss the limits on closeness.
std::optional<MergeReason> reason_to_merge(const GlyphPair& pair) {
    if (const auto pattern = known_pattern(pair)) return pattern;
    return is_doubtful_pair(pair) ? std::optional(MergeReason::Doubtful) : std::nullopt;
}

bool merge_is_plausible(const GlyphNode& first, const GlyphNode& second, int typical_height) {
    // Any candidate may be the tick, not just the best one. At a typical height of 30 a tick is at
    // most 22 high, as 90 / 4 rounds down.
    const auto could_be_tick = [&](const GlyphNode& glyph) {
        return glyph.height() <= 3 * typical_height / 4 && glyph.candidates.find_any(u"'.,I`");
    };
    return could_be_tick(first) && could_be_tick(second);
}

// A tick whose place on the line was not settled, beside a high tick of its size on the same rows, is
// high too: the opening quote of a line's first word is often measured before the line's zones are.
bool is_high_beside(const GlyphNode& tick, const GlyphNode& partner) {
    if (tick.positionFlags.has(HighMark)) return true;
    // The partner must be marked high itself, so two unsettled ticks cannot vouch for each other.
    // A partner 12 high allows a slack of 2 rows, one under 10 high a slack of 1.
    if (!tick.positionFlags.has(ShortUnplaced) || !partner.positionFlags.has(HighMark)) return false;
    const int slack = std::max(1, partner.height() / 5);
    return std::abs(tick.box.top - partner.box.top) <= slack && std::abs(tick.box.bottom - partner.box.bottom) <= slack;
}

bool are_quote_ticks(const GlyphPair& pair) {
    return is_high_beside(pair.first, pair.second) && is_high_beside(pair.second, pair.first) &&
           merge_is_plausible(pair.first, pair.second, pair.context.size.height);
}

bool is_quote_like(const GlyphNode& glyph, int typical_height) {
    // The flags must equal kHighDot exactly, so a stop with a further flag fails. An "l" or "I"
    // passes up to 18 high at a typical height of 30.
    return glyph.reads(u'\'') || (glyph.reads_any(kStops) && glyph.positionFlags == kHighDot) ||
           (glyph.reads_any(u"lI") && 10 * glyph.height() <= 6 * typical_height);
}

}  // namespace pg::ocr::script
