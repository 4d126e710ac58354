#include <span>

#include "ocr/cjk/korean/verifier/vertical_ticks.h"

namespace pg::ocr::cjk::verifier {
namespace {

using enum SyllableLayout;

// No bound: larger than any syllable's width or any stem's.
constexpr int kAny = 9999;

// Below this share of the zone above the final, ink between two stems is where the final's strokes meet their feet;
// a ring under them reaches it.
constexpr double kFeetOfStems = 0.2;

// Ticks are sought no further left of the stem than this many widths of the stem.
constexpr int kReachInStemWidths = 3;
// Syllables lower than this, in pixels, are small print: there two ticks run together into one thick band.
constexpr int kSmallPrintHeight = 60;
// Syllables at least this wide, in pixels, are large print: there three rows beside a thick stem are too thin for a
// tick.
constexpr int kLargePrintWidth = 100;

// How long the run of ink left of the stem must be to count as a row of a tick, as a share of the stem's width.
// A row holds for a syllable of those widths, with a stem of those widths, in pixels, and, where it names one,
// a syllable that passes its test. The first row that holds gives the share.
struct TickRatio {
    int least_width, most_width;    // of the syllable
    int least_weight, most_weight;  // of the stem
    double ratio;
    bool (*applies)(const Syllable&) = nullptr;
};

constexpr auto kExpectsLeftTicks = [](const Syllable& s) { return s.ticks_left(); };

// clang-format off
constexpr TickRatio kTickRatios[] = {
    {0, 20, 5, kAny, 0.5},      {0, 20, 4, 4, 0.7},       {0, 29, 7, kAny, 0.5},
    {0, 29, 4, 4, 0.5, [](const Syllable& s) { return s.is(VerticalFinal) && s.initial == u'ㅎ' && s.vowel == u'ㅕ'; }},
    {0, 29, 4, 4, 0.8},         {0, 29, 5, 6, 0.7},
    {0, 29, 3, 3, 0.95, [](const Syllable& s) { return !s.ticks_right(); }},
    {30, 39, 8, kAny, 0.6},     {30, 39, 7, 7, 0.7},      {30, 39, 6, 6, 0.8},
    {30, 39, 5, 5, 0.7, [](const Syllable& s) { return s.vowel == u'ㅓ'; }},
    {30, 40, 4, 5, 0.95},
    {40, 49, 8, kAny, 0.6},     {40, 49, 7, 7, 0.7},      {40, 50, 6, 7, 0.95},    {40, 49, 5, kAny, 1.2},
    {50, 59, 10, kAny, 0.4},    {50, 59, 9, 9, 0.6},      {50, 60, 7, 8, 0.95},    {50, 59, 6, kAny, 1.0},
    {60, 70, 14, kAny, 0.45},   {60, 70, 13, 13, 0.5},    {60, 70, 11, 12, 0.6},
    {60, 70, 10, 10, 0.7, [](const Syllable& s) { return s.w < 1.2 * s.h; }},
    {60, 70, 8, kAny, 0.8},
    {70, 80, 15, kAny, 0.39},   {70, 80, 14, 14, 0.5},    {70, 80, 11, 13, 0.6},
    {70, 80, 10, kAny, 0.7, kExpectsLeftTicks},
    {70, 80, 9, kAny, 0.8},
    {81, 89, 15, kAny, 0.49},   {81, 89, 14, 14, 0.55},   {81, 89, 13, 13, 0.7},   {81, 89, 11, 12, 0.95},
    {90, 99, 21, kAny, 0.5},    {90, 99, 16, 20, 0.6},    {90, 99, 14, 15, 0.7},   {90, 99, 12, 13, 0.95},
    {100, 119, 21, kAny, 0.45}, {100, 119, 18, 20, 0.6},  {100, 119, 14, 17, 0.95},
    {0, kAny, 13, 13, 0.95, kExpectsLeftTicks},
    {120, kAny, 21, kAny, 0.5},
};
// clang-format on

int least_left_run(const Syllable& s, int weight) {
    for (const TickRatio& row : kTickRatios)
        if (between(s.w, row.least_width, row.most_width) && between(weight, row.least_weight, row.most_weight) &&
            (!row.applies || row.applies(s)))
            return static_cast<int>(weight * row.ratio);
    return 3 * weight / 2;  // a stem no row knows: a tick must reach one and a half of its widths
}

// How long the run left of the left stem of ㅔ or ㅖ must be, by the width of that stem: a tick is about as long
// beside a thin stem as beside a thick one, so the thinner the stem, the more of its widths a tick must reach.
int least_run_from_second_stem(const Syllable& s, const Stems& stems) {
    const int weight = stems.second.width();
    double run = weight == 1 ? 3 : 3 * weight / 2;
    if (weight >= 11)
        run = s.w > kLargePrint ? 0.65 * weight : weight / 2;
    else if (weight >= 9)
        run = (s.h <= kLargePrint ? 0.6 : 0.7) * weight;
    else if (weight >= 7 || (weight == 6 && s.initial == u'ㄱ'))
        run = (among(s.vowel, u"ㅒㅖㅔ") && s.h < 80 ? 0.7 : 0.8) * weight;
    else if (weight == 6 || (weight == 5 && stems.first.width() >= 6))
        run = 0.9 * weight + 0.5;
    else if (weight == 5)
        run = 1.2 * weight;
    else if (weight >= 3 && s.w <= 34)
        run = weight == 4 ? weight : 1.3 * weight + 0.99;
    return static_cast<int>(run);
}

// How far ink reaches leftwards from the stem in a row, with the help of the rows next to it.
int left_run(const Syllable& s, const Stem& stem, int y, int bound) {
    int x = stem.left;
    while (x > bound && (s.ink(x, y) || s.ink_over_or_under(x, y))) --x;
    return stem.left - x;
}

// The blank columns near the stem that lie between a stroke below this row and another two rows above it.
int hole_width(const Syllable& s, const Stem& stem, int y, int reach) {
    const auto is_hole = [&](int x) { return !s.ink(x, y) && !s.ink(x, y + 1) && s.ink(x, y - 1) && s.ink(x, y + 2); };
    const std::optional<int> start = first_down(stem.left, stem.left - reach - 1, is_hole);
    return start ? *start - first_down(*start, -1, [&](int x) { return !is_hole(x); }).value_or(-1) : 0;
}

struct LeftScan {
    std::vector<SideTick> ticks;
    int open_band = 0;  // the rows of a band that reaches the top
    int last_run = 0;
};

// Ink that comes nearer to the stem row by row is a slanting stroke of the initial, or the stem's own serif.
// Its stretch from the stem is shorter than a tick's, at most kLongestSlantRun, and changes by 1 to kSlantStep
// columns from row to row, where a tick's stays the same.
constexpr int kLongestSlantRun = 10;
constexpr int kSlantStep = 4;

bool is_slanting(const Syllable& s, const Stem& stem, int y) {
    const auto stretch = [&](int row) { return s.run_from(stem.left, row, -1); };
    const int longest = std::min((stem.width() > 5 ? 3 : 5) * stem.width() / 2, kLongestSlantRun);
    const auto slants = [&](int row) { return between(apart(stretch(row), stretch(row - 1)), 1, kSlantStep); };
    return y >= zone_row(s, kUpperPart) && stretch(y) > 1 && stretch(y) < longest && slants(y) && slants(y - 1);
}

// A tick is at most two and a half widths of its stem thick, and at most half the zone above the final, but may
// always be this thick.
constexpr int kThickLeftTickFloor = 8;
// The run is parted from the stem by a hole wider than this, or than half the stem's width.
constexpr int kWidestHole = 3;

LeftScan scan_left_of_stem(const Syllable& s, const Stem& stem, int least_run) {
    const int weight = stem.width();
    const int thickest = std::max(weight, std::min(std::max(5 * weight / 2, kThickLeftTickFloor),
                                                   std::max((s.upper_height() + 1) / 2, kThickLeftTickFloor)));
    // On large print, a stem thicker than a sixth of the syllable needs a tick of four rows.
    const int thinnest = s.w < kLargePrintWidth || 6 * weight < s.w ? kThinnestTick : kThinnestTick + 1;
    LeftScan scan;
    int& band = scan.open_band;
    for (int y = lowest_tick_row(s); y < s.h; ++y) {
        const int run = left_run(s, stem, y, std::max(stem.left - kReachInStemWidths * weight, 2));
        const int hole = hole_width(s, stem, y, least_run);
        const bool parted = hole > std::max(kWidestHole, weight / 2) ||
                            hole >= std::max(run - s.run_from(stem.left, y, -1) - 1, kWidestHole) ||
                            (hole > 1 && band > 2 && among(s.initial, u"ㅈㅊ") && s.ticks_left()) ||
                            (band > 0 && s.ink_between(stem.left - run + 1, stem.left, y) == 0);
        scan.last_run = parted ? 0 : run;
        if (scan.last_run > least_run) {
            ++band;
            continue;
        }
        if (between(band, thinnest, thickest) && !is_slanting(s, stem, y - 1)) {
            scan.ticks.push_back(SideTick::ending_below(y, band));
        } else if (band > thickest && s.h < kSmallPrintHeight) {
            if (scan.ticks.empty()) scan.ticks.push_back(SideTick::ending_below(y - band / 2, band / 2));
            scan.ticks.push_back(SideTick::ending_below(y, band / 2));
        }
        band = 0;
    }
    return scan;
}

// A tick in the usual part of the stem, that cannot be a bar of the initial running into it.
bool is_clear_tick(const Syllable& s, const Stem& stem, const SideTick& tick) {
    const bool may_be_the_initial =
        among(s.initial, u"ㄱㄴㄷㄹㅅㅈㅊㅌㅍㅎㅆ") && s.run_from(stem.left, tick.centre, -1) > stem.left / 2;
    return tick.centre >= zone_row(s, kLowerPart) && tick.centre <= zone_row(s, kHeadsOfStems) && !may_be_the_initial;
}

// Where the evidence is unclear, the expected vowel stands.
Jamo by_left_ticks(const Syllable& s, const Stem& stem, std::span<const SideTick> ticks, Jamo with_one, Jamo with_two) {
    const auto clear = std::ranges::count_if(ticks, [&](const SideTick& tick) { return is_clear_tick(s, stem, tick); });
    if (clear == 2) return with_two;
    const bool may_be_two_merged = s.vowel == with_two && ticks[0].thickness > 2 * stem.width() + 2;
    return clear == 1 && ticks.size() == 1 && !may_be_two_merged ? with_one : s.vowel;
}

Jamo without_left_ticks(const Syllable& s, const Stem& stem, const LeftScan& scan, int least_run) {
    const int weight = stem.width();
    if (s.is(Vertical) && s.initial == u'ㅅ' && s.vowel == u'ㅓ' && s.w >= 70 && weight > 7 && scan.open_band == 0 &&
        s.column(stem.left - least_run) > 0.8 * weight)
        return u'ㅓ';
    if (!s.is(VerticalTwoFinals) && s.vowel == u'ㅕ' && s.h >= kSmallPrintHeight && scan.open_band > scan.last_run)
        return u'ㅕ';
    return s.vowel == u'ㅓ' && scan.open_band > 2 * scan.last_run && weight <= kHairline && s.h > kLargePrint ? u'ㅓ'
                                                                                                              : u'ㅣ';
}

struct BetweenScan {
    std::vector<SideTick> ticks;
    bool filled = false;  // ink links the stems nearly all the way up
};

// Stems at most this far apart leave so little room that any ink between them may be a tick, and a tick is
// rather judged by its place at mid-height.
constexpr int kNarrowGap = 3;
// Stems at least this far apart hold ticks as high as their heads.
constexpr int kWideGap = 8;

BetweenScan scan_between_stems(const Syllable& s, const Stems& stems) {
    const int gap = stems.gap();
    const int least_run = s.is(Vertical) && s.vowel == u'ㅐ' && gap >= kWideGap ? 7 * gap / 10 : 4 * (gap + 1) / 5;
    const int thickest = s.is(VerticalFinal) && s.w < 30 ? std::max(2 * s.upper_height() / 3, s.h / 5)
                                                         : std::max({7 * stems.first.width() / 4, s.h / 5, 15});
    const int first = lowest_tick_row(s);
    const int end = gap >= kWideGap || (gap >= 6 && among(s.vowel, u"ㅐㅒ")) ? s.h : (9 * s.h + 9) / 10;
    const auto is_tick = [&](int band, int y) {
        if (gap > kNarrowGap)
            return between(band, stems.first.width() <= 6 ? kThinnestTick : kThinnestTick + 1, thickest);
        const bool expected_here =
            (s.vowel == u'ㅐ' || s.column(stems.second.left - 1) == 0) && apart(y - band / 2, (s.h + 1) / 2) <= 3;
        return between(band, 5, std::max((7 * gap + 7) / 4, s.h / 3) - 1) ||
               (band >= (s.w < 25 ? kThinnestTick : kThinnestTick + 1) && expected_here);
    };

    BetweenScan scan;
    int band = 0;
    for (int y = first; y < end; ++y) {
        int x = stems.second.right;
        while (x <= stems.first.left && (s.ink(x, y) || s.ink_over_or_under(x, y))) ++x;
        if (x - stems.second.right > least_run) {
            ++band;
            continue;
        }
        if (is_tick(band, y)) scan.ticks.push_back({y - band / 2, band});
        if (band <= thickest || gap <= kNarrowGap) band = 0;
    }
    if (between(band, kThinnestTick + 1, thickest)) scan.ticks.push_back({end - band / 2, band});
    scan.filled = band >= 0.85 * (end - first);
    return scan;
}

Jamo by_ticks_between(const Syllable& s, const Stems& stems) {
    auto [ticks, filled] = scan_between_stems(s, stems);
    if (ticks.size() == 3) {
        const bool over_ring = s.third == u'ㅇ' && ticks[0].centre < zone_row(s, kFeetOfStems);
        return verdict(over_ring || (s.is(Vertical) && s.vowel == u'ㅐ' && ticks[0].centre < s.h / 10 &&
                                     ticks[2].centre > zone_row(s, kHeadsOfStems)),
                       u'ㅐ');
    }
    if (ticks.empty())
        return verdict(filled && (s.vowel == u'ㅐ' || stems.second.left < 11 * s.w / 20) &&
                           (stems.second.left > s.w / 2 || s.initial == u'ㅍ'),
                       u'ㅐ');
    // Serifs link the heads of the stems, and the final their feet.
    std::erase_if(ticks, [&](const SideTick& tick) {
        return tick.centre < zone_row(s, kFeetOfStems) || tick.centre > zone_row(s, kHeadsOfStems);
    });
    return ticks.size() == 1 ? u'ㅐ' : verdict(ticks.size() == 2, u'ㅒ');
}

std::vector<SideTick> scan_left_of_both(const Syllable& s, const Stem& stem, int least_run) {
    std::vector<SideTick> ticks;
    int band = 0;
    for (int y = s.final_top + 1; y < s.h; ++y) {
        if (left_run(s, stem, y, std::max(stem.left - kReachInStemWidths * stem.width(), 0) - 1) > least_run) {
            ++band;
            continue;
        }
        if (band >= kThinnestTick) ticks.push_back(SideTick::ending_below(y, band));
        // The rows just above the first tick are its ragged edge.
        if (band >= kThinnestTick && ticks.size() == 1) y += s.h / 20;
        band = 0;
    }
    // A band still open at the top is a tick when it is no thicker than the stem is wide, with some slack.
    if (band > kThinnestTick && band <= std::max<double>(1.35 * (stem.width() + 1), s.h / 10) && s.w < kLargePrintWidth)
        ticks.push_back(SideTick::ending_below(s.h, band));
    return ticks;
}

}  // namespace

Jamo vowel_by_left_ticks(const Syllable& s, const Stem& stem) {
    const int least_run = least_left_run(s, stem.width());
    LeftScan scan = scan_left_of_stem(s, stem, least_run);
    std::vector<SideTick>& ticks = scan.ticks;
    if (ticks.empty()) return without_left_ticks(s, stem, scan, least_run);

    if (s.is(Vertical) && ticks.size() == 2) {
        const auto [low, high] = std::pair(ticks[0], ticks[1]);
        if (high.centre - low.centre + 1 < stem.width() * (stem.width() < 10 ? 1.5 : 1.2) && s.vowel != u'ㅕ')
            ticks = {{(low.centre + high.centre) / 2, low.thickness + high.thickness}};
        else if (low.centre < s.h / 7)
            ticks = {high};
    }
    const bool stem_is_ragged = s.is(VerticalFinal) && stem.width() <= s.w / 15 &&
                                ticks[0].thickness > 3 * scan.last_run &&
                                apart(s.column(stem.left - 1), s.column(stem.left - 2)) <= 9;
    return stem_is_ragged ? s.vowel : by_left_ticks(s, stem, ticks, u'ㅓ', u'ㅕ');
}

Jamo vowel_of_two_stems(const Syllable& s, const Stems& stems) {
    if (const Jamo linked = by_ticks_between(s, stems); linked != kUndecided) return linked;
    const Stem& stem = stems.second;
    const int least_run = least_run_from_second_stem(s, stems);
    const std::vector<SideTick> ticks = scan_left_of_both(s, stem, least_run);
    if (ticks.empty()) return s.vowel;
    if (ticks.size() > 1) return by_left_ticks(s, stem, ticks, u'ㅔ', u'ㅖ');

    const SideTick tick = ticks[0];
    if (!s.is(Vertical)) return u'ㅔ';
    const bool merged_pair =
        (s.vowel == u'ㅖ' && tick.thickness > 2.5 * least_run && !between(s.w, 40, 100) && tick.centre > s.h / 3) ||
        (tick.thickness > 2 * least_run && s.w <= 34 && !s.ink(stem.left - 2, tick.centre));
    if (merged_pair && stem.left > s.w / 2) return u'ㅖ';
    return s.vowel == u'ㅐ' && tick.centre > 0.7 * s.h && s.row(tick.centre) == s.w ? u'ㅐ' : u'ㅔ';
}

}  // namespace pg::ocr::cjk::verifier
