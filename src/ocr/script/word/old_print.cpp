#include "ocr/script/word/old_print.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "ocr/script/word/characters.h"
#include "ocr/script/word/text_runs.h"
#include "ocr/script/word/word_checks.h"

namespace pg::ocr::script {
namespace {

using namespace position;

// A glyph only a poor match for what it reads as, and one read with doubt.
constexpr int kPoorMatch = 1800;
constexpr int kDoubtful = 1400;

bool are_side_by_side(const GlyphNode& left, const GlyphNode& right) {
    const int step = step_between(left, right);
    const bool alike = 2 * left.height() >= right.height() && 2 * right.height() >= left.height();
    return alike && step <= std::max(left.width(), right.width()) && shared_rows(left.box, right.box) > 0;
}

// Two commas on the base row before a word are the opening quotation mark of German and of much old print.
bool is_low_quote(const GlyphNode& left) {
    const GlyphNode* right = left.next;
    const auto is_low_comma = [](const GlyphNode* glyph) {
        return is_glyph(glyph) && glyph->code == u',' && glyph->positionFlags.has(LowMark);
    };
    return is_low_comma(&left) && is_low_comma(right) && are_side_by_side(left, *right) && is_glyph(right->next);
}

bool are_twin_angles(const GlyphNode& left, char16_t angle) {
    const GlyphNode* right = left.next;
    const auto is_angle = [&](const GlyphNode* glyph) {
        return is_glyph(glyph) && glyph->code == angle && !glyph->positionFlags.has_any(Tall | Descender);
    };
    return is_angle(&left) && is_angle(right) && are_side_by_side(left, *right);
}

// The dot of a worn semicolon, longer than it is high, is read as a hyphen or a stop set right over its comma. A
// dash after a comma, which old print sets often, stands to the right of the comma, not over it.
bool is_semicolon(const GlyphNode& comma) {
    const GlyphNode* dot = comma.next;
    if (!is_glyph(&comma) || comma.code != u',' || !is_glyph(dot) || !is_one_of(dot->code, u"-.")) return false;
    const int narrower = std::min(comma.width(), dot->width());
    return 2 * shared_columns(comma.box, dot->box) > narrower && dot->box.bottom > comma.box.top;
}

// Where the ink of a column band lies: the rows between its lowest and its highest ink.
int ink_span(const GlyphBitmap& bitmap, int first_column, int last_column) {
    int lowest = bitmap.height(), highest = -1;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = first_column; x <= last_column; ++x)
            if (bitmap.is_ink(x, y)) lowest = std::min(lowest, y), highest = std::max(highest, y);
    return highest < lowest ? 0 : highest - lowest + 1;
}

// Two chevrons that touched and were read as one letter, such as "B", "D", "K" or "p": a poor reading of a glyph
// that keeps within the x-height, lower than it and clear of the base row, beside a word. A guillemet opens towards
// its wide side.
std::optional<char16_t> guillemet_read_as_letter(const RecognizerContext& context, const GlyphNode& glyph) {
    const LineMetrics& rows = context.metrics;
    if (!is_letter(&glyph) || glyph.distance() < kPoorMatch || glyph.bitmap.empty() || rows.x_height() <= 0)
        return std::nullopt;
    if (!glyph.best_class().attributes.has_any(Tall | Descender) || glyph.positionFlags.has_any(Tall | Descender))
        return std::nullopt;
    const bool is_lifted = glyph.box.bottom > rows.baseRow && glyph.box.top < rows.meanRow;
    if (!is_lifted || 10 * glyph.height() > 9 * rows.x_height()) return std::nullopt;
    const bool opens_word = is_missing_or_blank(glyph.prev) && is_letter(glyph.next);
    const bool closes_word = is_letter(glyph.prev) && is_missing_or_blank(glyph.next);
    if (!opens_word && !closes_word) return std::nullopt;
    const int third = std::max(1, glyph.bitmap.width() / 3);
    const int left = ink_span(glyph.bitmap, 0, third - 1);
    const int right = ink_span(glyph.bitmap, glyph.bitmap.width() - third, glyph.bitmap.width() - 1);
    if (left == right) return std::nullopt;
    return left > right ? u'»' : u'«';
}

void join_paired_marks(RecognizerContext& context) {
    for (GlyphNode& glyph : context.line) {
        if (glyph.blank) continue;
        if (is_low_quote(glyph)) {
            glyph.code = u'„';
        } else if (are_twin_angles(glyph, u'<')) {
            glyph.code = u'«';
        } else if (are_twin_angles(glyph, u'>')) {
            glyph.code = u'»';
        } else if (is_semicolon(glyph)) {
            glyph.code = u';';
            absorb_next(context.line, glyph);
            // The dot hid the space after the semicolon from the spacing rules.
            const GlyphNode* after = glyph.next;
            if (is_glyph(after) && 10 * step_between(glyph, *after) >= 8 * context.typicalWordGap + 5)
                context.line.add_space_before(*glyph.next);
            continue;
        } else {
            if (const auto guillemet = guillemet_read_as_letter(context, glyph)) glyph.code = *guillemet;
            continue;
        }
        absorb_next(context.line, glyph);
    }
}

// What old print's worn type breaks into or runs together, and the letters it was. The hairline that holds the arch
// of "h", "n" or "b", the bowl of "d" or "p" or the tail of "y" breaks off a stroke that reads as ")" or "(", the
// strokes of "n", "u", "h", "m", "w", "W" and "M" fall apart, the bar of "e" breaks off and leaves "c", the
// cross-stroke of "t" wears away and leaves "l", the serifs of a worn "l" read as "]", and touching "r" and "n", or
// "i" and "n", look like "m". The bowl of "d" breaks off its stem and leaves a "c" and a stroke that reads as "l" or,
// with its serif, "f"; the arm of "k" breaks off and leaves a stroke and a "c". Hand-set type also puts an "n" upside
// down, where it prints a "u", and a "u" as an "n"; the glyph then reads as the one and looks nearly as much the other.
// A bracket alone is a letter only where the word goes on after it: at the word's end it closes the word, as in
// "(many)".
struct Rewrite {
    std::u16string_view read;
    std::u16string_view printed;
    bool not_at_end = false;
};
constexpr Rewrite kRewrites[] = {
    {u"l)", u"h"},  {u"l)", u"b"},  {u"l)", u"n"}, {u"I)", u"b"}, {u"I)", u"h"},      {u"I)", u"p"},
    {u"i)", u"h"},  {u"r)", u"n"},  {u"r)", u"h"}, {u"(I", u"d"}, {u"(l", u"d"},      {u"(1", u"d"},
    {u"ll", u"n"},  {u"ll", u"u"},  {u"ll", u"h"}, {u"nl", u"m"}, {u"ln", u"m"},      {u"lu", u"m"},
    {u"ru", u"m"},  {u"`v", u"w"},  {u"xv", u"w"}, {u"`V", u"W"}, {u"\\V", u"W"},     {u"AI", u"M"},
    {u"NI", u"M"},  {u"c", u"e"},   {u"m", u"rn"}, {u"m", u"in"}, {u")", u"y", true}, {u").", u"y", true},
    {u"\\v", u"w"}, {u"\\r", u"w"}, {u"Nv", u"W"}, {u"NV", u"W"}, {u"V", u"W"},       {u"tn", u"m"},
    {u"na", u"m"},  {u"l", u"t"},   {u"]", u"l"},  {u"cl", u"d"}, {u"cf", u"d"},      {u"lc", u"k"},
    {u"/c", u"k"},  {u"u", u"n"},   {u"n", u"u"},
};

// At most this many rewrites in a word, from its first places, so that a word of many candidates costs little. Badly
// worn type breaks three letters of a word ("I)elrelen" for "betreten"), yet three rewrites of a few doubtful glyphs
// among many good ones may make a listed word of a name: the most of them touch only glyphs that are all doubtful.
constexpr int kMostRewrites = 2;
constexpr int kMostRewritesOfDoubtfulGlyphs = 3;
constexpr int kMostPlaces = 12;

struct Place {
    int at = 0;
    const Rewrite* rewrite = nullptr;
    bool all_doubtful = false;  // rather than some of its glyphs
    bool read_well = false;     // none of its glyphs was doubtful
};

// The bar of "e" breaks off so cleanly that the "c" left is read without doubt; that rewrite may touch a glyph read
// well, yet only to make a listed word.
bool may_touch_well_read(const Rewrite& rewrite) {
    return rewrite.read == u"c" && rewrite.printed == u"e";
}

// A turned letter reads as the letter it looks like, yet the one it is comes close behind; a good "n" at the start of a
// line's first word, which goes on from a word parted at the end of the line before, must not become a "u".
constexpr int kCloseBehind = 1000;

bool is_turned_letter(const Rewrite& rewrite) {
    return (rewrite.read == u"u" && rewrite.printed == u"n") || (rewrite.read == u"n" && rewrite.printed == u"u");
}

bool is_close_runner_up(const GlyphNode& glyph, char16_t printed) {
    if (glyph.candidates.count() < 2) return false;
    const Candidate& runner_up = glyph.candidates[1];
    return runner_up.cls.is(printed) && runner_up.distance - glyph.distance() <= kCloseBehind;
}

// The two strokes of a broken "n" or "u" keep a piece of the curve that joined them on the first: "n" at its top,
// where the arch sets off, "u" at its bottom. Where that curve shows, it tells the two apart ("yoll" is "you").
enum class Join { Unknown, AtTop, AtBottom };

// The rightmost ink among the rows from `first` to `last`, or -1.
int rightmost_ink(const GlyphBitmap& bitmap, int first, int last) {
    for (int x = bitmap.width() - 1; x >= 0; --x)
        for (int y = first; y <= last; ++y)
            if (bitmap.is_ink(x, y)) return x;
    return -1;
}

Join where_stroke_joined(const GlyphNode& left_stroke) {
    const GlyphBitmap& bitmap = left_stroke.bitmap;
    const int quarter = bitmap.height() / 4;
    if (quarter < 2) return Join::Unknown;
    const int bottom = rightmost_ink(bitmap, 0, quarter - 1);
    const int top = rightmost_ink(bitmap, bitmap.height() - quarter, bitmap.height() - 1);
    if (bottom > top + 1) return Join::AtBottom;
    if (top > bottom + 1) return Join::AtTop;
    return Join::Unknown;
}

bool contradicts_curve(const Rewrite& rewrite, const GlyphNode& first) {
    if (rewrite.read != u"ll" || (rewrite.printed != u"n" && rewrite.printed != u"u")) return false;
    const Join join = where_stroke_joined(first);
    return (rewrite.printed == u"n" && join == Join::AtBottom) || (rewrite.printed == u"u" && join == Join::AtTop);
}

// Only where a glyph was read with doubt: well printed letters are read well, and "ll" or "c" are common.
std::vector<Place> places_of_rewrites(const TextRun& run) {
    const std::u16string_view text = run.text;
    std::vector<Place> places;
    for (int at = 0; at < std::ssize(text); ++at) {
        for (const Rewrite& rewrite : kRewrites) {
            if (!text.substr(at).starts_with(rewrite.read)) continue;
            if (rewrite.not_at_end && at + std::ssize(rewrite.read) == std::ssize(text)) continue;
            if (is_turned_letter(rewrite) && !is_close_runner_up(*run.glyphs[at], rewrite.printed.front())) continue;
            if (contradicts_curve(rewrite, *run.glyphs[at])) continue;
            const auto glyphs = std::span(run.glyphs).subspan(at, rewrite.read.size());
            const auto is_doubtful = [](const GlyphNode* glyph) { return glyph->distance() >= kDoubtful; };
            if (std::ranges::any_of(glyphs, is_doubtful))
                places.push_back({at, &rewrite, std::ranges::all_of(glyphs, is_doubtful)});
            else if (may_touch_well_read(rewrite))
                places.push_back({.at = at, .rewrite = &rewrite, .read_well = true});
        }
    }
    return places;
}

std::u16string rewritten(std::u16string_view text, const std::vector<Place>& chosen) {
    std::u16string result(text);
    for (auto place = chosen.rbegin(); place != chosen.rend(); ++place)
        result.replace(place->at, place->rewrite->read.size(), place->rewrite->printed);
    return result;
}

// 2 for a listed word, 1 for one that the word rules make of listed words, such as a plural, and 0 for none. The rules
// also take many a misreading for an inflected or compounded word, so only the list makes one sure.
int word_evidence(const RecognizerContext& context, std::u16string_view word) {
    if (lookup(context, word) == Lookup::Found) return 2;
    return is_word(context, word) ? 1 : 0;
}

// The rewrites that make the best word of the text, and of those the fewest, in the order of the text; none when no
// rewrite makes a better word.
std::vector<Place> rewrites_to_a_word(const RecognizerContext& context, const TextRun& run) {
    const std::u16string_view text = run.text;
    int best_evidence = word_evidence(context, text);
    std::vector<Place> best;
    std::vector<Place> places = places_of_rewrites(run);
    // What the word rules take for a word is mended only where every glyph of the place is doubtful.
    if (best_evidence > 0) std::erase_if(places, [](const Place& place) { return !place.all_doubtful; });
    const int count = static_cast<int>(std::min<std::size_t>(places.size(), kMostPlaces));
    for (int wanted = 1; wanted <= kMostRewritesOfDoubtfulGlyphs && best_evidence < 2; ++wanted) {
        for (unsigned mask = 1; mask < (1U << count) && best_evidence < 2; ++mask) {
            if (std::popcount(mask) != wanted) continue;
            std::vector<Place> chosen;
            for (int i = 0; i < count; ++i)
                if (mask & (1U << i)) chosen.push_back(places[i]);
            const bool overlap = std::ranges::adjacent_find(chosen, [](const Place& a, const Place& b) {
                                     return b.at < a.at + std::ssize(a.rewrite->read);
                                 }) != chosen.end();
            const bool doubtful_throughout =
                std::ranges::all_of(chosen, [](const Place& place) { return place.all_doubtful; });
            if (overlap || (wanted > kMostRewrites && !doubtful_throughout)) continue;
            const bool touches_well_read =
                std::ranges::any_of(chosen, [](const Place& place) { return place.read_well; });
            const int evidence = word_evidence(context, rewritten(text, chosen));
            if (evidence > best_evidence && (evidence == 2 || !touches_well_read)) {
                best_evidence = evidence;
                best = std::move(chosen);
            }
        }
    }
    return best;
}

// Gives the glyphs at the place the printed letters: two glyphs may become one, and one two halves.
void write_rewrite(GlyphLine& line, const std::vector<GlyphNode*>& glyphs, const Place& place) {
    GlyphNode& first = *glyphs[place.at];
    const std::u16string_view printed = place.rewrite->printed;
    if (place.rewrite->read.size() == printed.size()) {
        for (std::size_t i = 0; i < printed.size(); ++i) glyphs[place.at + i]->code = printed[i];
    } else if (place.rewrite->read.size() == 2 && printed.size() == 1) {
        first.code = printed.front();
        absorb_next(line, first);
    } else if (place.rewrite->read.size() == 1 && printed.size() == 2) {
        GlyphBox right_half = first.box;
        right_half.left = first.box.left + first.width() * 2 / 5 + 1;
        GlyphNode* second = line.addChar(&first, right_half);
        if (!second) return;
        first.box.right = right_half.left - 1;
        first.code = printed.front();
        second->code = printed.back();
        second->candidates = first.candidates;
        second->positionFlags = first.positionFlags;
        second->flagSource = first.flagSource;
    }
}

// Where no rewrite makes a known word, as in a name or a learned word, a stroke and a bracket between letters after a
// "c", "s", "t", "p", "w" or "g" are the broken "h" of "ch", "sch", "th", "ph", "wh" or "gh" ("Sopl)istik"): a
// bracket never stands inside a word, and these are the letters that an "h" follows most.
constexpr Rewrite kBrokenHs[] = {{u"l)", u"h"}, {u"I)", u"h"}};
constexpr std::u16string_view kLettersBeforeH = u"cstpwgCSTPW";

std::vector<Place> broken_hs_in_an_unknown_word(const TextRun& run) {
    const std::u16string_view text = run.text;
    std::vector<Place> places;
    for (int at = 1; at + 2 < run.length(); ++at) {
        if (!is_one_of(text[at - 1], kLettersBeforeH) || !run.glyphs[at + 2]->is_small()) continue;
        const auto broken =
            std::ranges::find_if(kBrokenHs, [&](const Rewrite& h) { return text.substr(at).starts_with(h.read); });
        if (broken == std::end(kBrokenHs)) continue;
        places.push_back({.at = at, .rewrite = &*broken});
        ++at;
    }
    return places;
}

// The foot of a worn letter breaks off as a speck, and what is left of the letter keeps clear of the base row: the eye
// of an "e" then reads as "p". A letter that hangs below the base row is no glyph that does not even reach that row, so
// a doubtful one is read as its likeliest runner-up that keeps within the x-height.
std::optional<char16_t> small_letter_of_lifted_glyph(const RecognizerContext& context, const GlyphNode& glyph) {
    if (!is_letter(&glyph) || glyph.code != glyph.best_class().character || glyph.distance() < kDoubtful) return {};
    if (!glyph.best_class().attributes.has(Descender) || glyph.positionFlags.has_any(Tall | Descender)) return {};
    if (context.metrics.x_height() <= 0 || glyph.box.bottom <= context.metrics.baseRow) return {};
    for (int place = 1; place < glyph.candidates.count(); ++place) {
        const GlyphClass& runner_up = glyph.candidates[place].cls;
        if (runner_up.is_small() && !runner_up.attributes.has_any(Tall | Descender)) return runner_up.character;
    }
    return {};
}

// The word with each lifted glyph read as its small letter, and the rewrites that make a listed word of that; nothing
// when the run has no lifted glyph or no listed word comes of it.
struct LiftedReading {
    std::vector<std::pair<int, char16_t>> letters;  // place in the run, and its letter
    std::vector<Place> rewrites;
};

std::optional<LiftedReading> reading_without_lifted_letters(const RecognizerContext& context, const TextRun& run) {
    LiftedReading reading;
    TextRun variant = run;
    for (int at = 0; at < run.length(); ++at) {
        if (const auto letter = small_letter_of_lifted_glyph(context, *run.glyphs[at])) {
            reading.letters.emplace_back(at, *letter);
            variant.text[at] = *letter;
        }
    }
    if (reading.letters.empty()) return std::nullopt;
    if (lookup(context, variant.text) == Lookup::Found) return reading;
    reading.rewrites = rewrites_to_a_word(context, variant);
    if (reading.rewrites.empty() || word_evidence(context, rewritten(variant.text, reading.rewrites)) < 2)
        return std::nullopt;
    return reading;
}

// In a word that the word list lacks, the fewest of those rewrites that make a better word.
void mend_worn_letters(RecognizerContext& context) {
    const auto is_break = [&](char16_t before, char16_t character, char16_t after) {
        return !is_one_of(character, u"()]`\\") && is_word_break(context, before, character, after);
    };
    for (const TextRun& run : text_runs(context.line, CodeReadings(), is_break)) {
        if (run.length() < 3 || lookup(context, run.text) == Lookup::Found) continue;
        std::vector<Place> chosen;
        if (const auto lifted = reading_without_lifted_letters(context, run)) {
            for (const auto& [at, letter] : lifted->letters) run.glyphs[at]->code = letter;
            chosen = lifted->rewrites;
        } else {
            chosen = rewrites_to_a_word(context, run);
            if (chosen.empty()) chosen = broken_hs_in_an_unknown_word(run);
        }
        // From the right, so that the places to the left stay where they were.
        for (auto place = chosen.rbegin(); place != chosen.rend(); ++place)
            write_rewrite(context.line, run.glyphs, *place);
    }
}

// "in" whose "n" fell into two strokes is "ill", a word of its own, yet one that never stands before an article or a
// possessive, as "in" so often does. English only: elsewhere the two are no pair.
constexpr std::u16string_view kFollowersOfIn[] = {u"the",   u"a",    u"an",    u"this", u"that", u"these",
                                                  u"those", u"his",  u"her",   u"its",  u"our",  u"their",
                                                  u"my",    u"your", u"which", u"whose"};
constexpr Rewrite kInReadAsIll{u"ll", u"n"};

void mend_in_read_as_ill(RecognizerContext& context) {
    if (!profile_of(context.language).mends_in_read_as_ill) return;
    const std::vector<TextRun> runs = word_runs(context, CodeReadings());
    for (std::size_t i = 0; i + 1 < runs.size(); ++i) {
        const TextRun& run = runs[i];
        if (run.text != u"ill" || run.ending != u' ' ||
            std::ranges::find(kFollowersOfIn, runs[i + 1].text) == std::end(kFollowersOfIn))
            continue;
        const bool doubtful =
            std::ranges::any_of(run.glyphs, [](const GlyphNode* glyph) { return glyph->distance() >= kDoubtful; });
        if (doubtful) write_rewrite(context.line, run.glyphs, {.at = 1, .rewrite = &kInReadAsIll});
    }
}

// Makes a space of a glyph between two others, over the white between them.
void become_space_between_neighbours(GlyphNode& glyph) {
    glyph.box.left = std::min(glyph.prev->box.right + 1, glyph.next->box.left - 1);
    glyph.box.right = std::max(glyph.box.left, glyph.next->box.left - 1);
    glyph.candidates.clear();
    glyph.blank = true;
    glyph.code = u' ';
}

// A speck in the space between two words, well above the letters on either side, is read as a full stop or a hyphen
// ("foresaw.all", "they-say"); neither stands there, since a full stop sits on the baseline and a hyphen amid the small
// letters. The speck gives way to the space it stood in. A speck over a letter is mostly its dot or its accent, yet one
// that stands higher than the ascenders over small letters is a scrap of the line above, such as the tail of a "g",
// and stands in a word gap or inside a word, as the white between the letters tells.
enum class Speck { None, InGap, OverLetters };

Speck speck_above_letters(const RecognizerContext& context, const GlyphNode& glyph) {
    const int x_height = context.metrics.x_height();
    if (glyph.blank || !is_one_of(glyph.code, u".-") || x_height <= 0) return Speck::None;
    const GlyphNode* before = is_space(glyph.prev) ? glyph.prev->prev : glyph.prev;
    const GlyphNode* after = is_space(glyph.next) ? glyph.next->next : glyph.next;
    const auto is_far_below = [&](const GlyphNode* letter) {
        return is_letter(letter) && glyph.box.bottom - letter->box.bottom >= x_height;
    };
    if (!is_far_below(before) || !is_far_below(after)) return Speck::None;
    if (before->box.right < glyph.box.left && glyph.box.right < after->box.left) return Speck::InGap;
    const auto may_overhang = [&](const GlyphNode* letter, bool overhangs) { return !overhangs || letter->is_small(); };
    const bool above_ascenders = glyph.box.bottom >= context.metrics.ascenderRow;
    const bool between = before->box.left < glyph.box.left && glyph.box.right < after->box.right;
    if (!above_ascenders || !between || !may_overhang(before, before->box.right >= glyph.box.left) ||
        !may_overhang(after, glyph.box.right >= after->box.left))
        return Speck::None;
    return Speck::OverLetters;
}

void drop_specks_above_letters(RecognizerContext& context) {
    for (GlyphNode& glyph : context.line) {
        const Speck speck = speck_above_letters(context, glyph);
        if (speck == Speck::None) continue;
        if (is_space(glyph.prev) || is_space(glyph.next)) {
            if (is_space(glyph.prev) && is_space(glyph.next)) context.line.freeChar(glyph.next);
            context.line.freeChar(&glyph);
            continue;
        }
        const bool word_gap = 10 * step_between(*glyph.prev, *glyph.next) >= 8 * context.typicalWordGap + 5;
        if (speck == Speck::OverLetters && !word_gap) {
            context.line.freeChar(&glyph);
            continue;
        }
        become_space_between_neighbours(glyph);
    }
}

// A quotation mark or an apostrophe is at least as tall as it is wide, even where two of them ran together; a mark
// read as one that is more than twice as wide as it is high is a hair of the paper or the tail of a letter of the line
// above ("people","-Extract").
bool is_squat_quote(const GlyphNode& glyph) {
    return !glyph.blank && is_one_of(glyph.code, u"\"'`‘’“”") && 2 * glyph.height() < glyph.width();
}

// A blot of ink that touches a letter, with the white of a word gap on its other side, is read as a hyphen
// ("never-lose"). A hyphen stands clear of the letters on both sides, with about as much white on either.
bool is_blot_beside_letter(const RecognizerContext& context, const GlyphNode& glyph) {
    if (glyph.blank || glyph.code != u'-' || !is_letter(glyph.prev) || !is_letter(glyph.next)) return false;
    const LineMetrics& rows = context.metrics;
    if (glyph.box.bottom <= rows.baseRow || glyph.box.top >= rows.meanRow) return false;
    const int before = step_between(*glyph.prev, glyph);
    const int after = step_between(glyph, *glyph.next);
    const bool touches = std::min(before, after) <= 1;
    const bool open_on_other_side = 2 * std::max(before, after) >= glyph.width();
    const bool word_gap = 10 * step_between(*glyph.prev, *glyph.next) >= 8 * context.typicalWordGap + 5;
    return touches && open_on_other_side && word_gap;
}

void drop_blots_beside_letters(RecognizerContext& context) {
    for (GlyphNode& glyph : context.line) {
        if (!is_blot_beside_letter(context, glyph)) continue;
        become_space_between_neighbours(glyph);
    }
}

// A comma that ran into the foot of the last letter of a word hangs below the baseline, under the letter's right side,
// from an upright letter that has no descender ("himself," read as "himself" by a poorly matched "f"). Where the word
// is listed as it reads, the comma is given back.
struct HangingComma {
    int first_column = 0;  // of the glyph's bitmap
    int last_column = 0;
};

std::optional<HangingComma> comma_hanging_from(const RecognizerContext& context, const GlyphNode& glyph) {
    const LineMetrics& rows = context.metrics;
    if (!is_letter(&glyph) || !is_missing_or_blank(glyph.next) || glyph.distance() < kPoorMatch) return std::nullopt;
    // The ogonek of "ę" and "ą", and a cedilla or a comma below, hang under the baseline as such a comma does.
    const bool may_descend = context.italic || is_one_of(glyph.code, u"gjpqyJQąęĄĘçÇşŞţŢșȘțȚ");
    if (may_descend || rows.lower_zone() <= 0 || glyph.bitmap.empty()) return std::nullopt;
    const int below = rows.baseRow - glyph.box.bottom;  // rows of the bitmap under the baseline
    if (2 * below < rows.lower_zone() || below >= glyph.bitmap.height()) return std::nullopt;
    int first = glyph.bitmap.width(), last = -1;
    for (int y = 0; y < below; ++y)
        for (int x = 0; x < glyph.bitmap.width(); ++x)
            if (glyph.bitmap.is_ink(x, y)) first = std::min(first, x), last = std::max(last, x);
    const bool under_right_side = 2 * first >= glyph.bitmap.width() && 2 * (last - first + 1) <= glyph.bitmap.width();
    if (last < 0 || !under_right_side) return std::nullopt;
    return HangingComma{first, last};
}

void give_back_hanging_commas(RecognizerContext& context) {
    const std::vector<TextRun> runs = word_runs(context, CodeReadings());
    for (const TextRun& run : runs) {
        GlyphNode& last = *run.glyphs.back();
        const auto comma = comma_hanging_from(context, last);
        if (!comma || run.length() < 3 || lookup(context, run.text) != Lookup::Found) continue;
        const GlyphBox letter = last.box;
        const int foot = context.metrics.baseRow + context.metrics.lower_zone() / 2;
        GlyphNode* mark = context.line.addChar(
            &last, {letter.left + comma->first_column, foot, letter.left + comma->last_column, letter.bottom});
        if (!mark) return;
        last.box.bottom = context.metrics.baseRow;
        mark->code = u',';
        mark->candidates.push_back({context.classes[u','], last.distance()});
        mark->positionFlags = LowMark | SmallMark;
    }
}

// A speck between two letters of a word is read as a stop ("sea-s.hore"). It goes where the word without it is
// listed and small letters stand on both sides of it, as they do not where one sentence ends against the next
// ("arbejde.En"). Short words keep their stops, for abbreviations are short: "a.m". A hyphen stays, however like a
// speck: many languages join listed words by one ("antar-negara").
constexpr std::size_t kShortestSpeckedWord = 5;
bool is_word_letter(const GlyphNode* glyph) {
    return is_glyph(glyph) && is_west_european_letter(glyph->code);
}

bool is_small_letter(const RecognizerContext& context, const GlyphNode* glyph) {
    return is_word_letter(glyph) && to_upper(context, glyph->code) != glyph->code;
}

bool is_speck_inside_word(const RecognizerContext& context, const GlyphNode& glyph) {
    if (glyph.blank || glyph.code != u'.' || !is_small_letter(context, glyph.prev) ||
        !is_small_letter(context, glyph.next))
        return false;
    std::u16string left, right;
    for (const GlyphNode* letter = glyph.prev; is_word_letter(letter); letter = letter->prev)
        left.insert(0, 1, letter->code);
    for (const GlyphNode* letter = glyph.next; is_word_letter(letter); letter = letter->next) right += letter->code;
    return left.size() + right.size() >= kShortestSpeckedWord && is_listed_or_inflected(context, left + right);
}

void drop_specks_inside_words(RecognizerContext& context) {
    std::vector<GlyphNode*> specks;
    for (GlyphNode& glyph : context.line) {
        if (is_speck_inside_word(context, glyph)) specks.push_back(&glyph);
        if (!is_squat_quote(glyph)) continue;
        specks.push_back(&glyph);
        // A hair that stood in a word gap, or at the line's end beside one, leaves one space, not two, nor one at
        // the end.
        GlyphNode* space = is_space(glyph.prev) && (!glyph.next || is_space(glyph.next)) ? glyph.prev
                           : !glyph.prev && is_space(glyph.next)                         ? glyph.next
                                                                                         : nullptr;
        if (space && std::ranges::find(specks, space) == specks.end()) specks.push_back(space);
    }
    for (GlyphNode* speck : specks) context.line.freeChar(speck);
}

}  // namespace

void mend_old_print(RecognizerContext& context) {
    drop_specks_above_letters(context);
    drop_blots_beside_letters(context);
    drop_specks_inside_words(context);
    join_paired_marks(context);
    mend_worn_letters(context);
    mend_in_read_as_ill(context);
    give_back_hanging_commas(context);
}

}  // namespace pg::ocr::script
