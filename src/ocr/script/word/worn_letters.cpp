#include "ocr/script/word/worn_letters.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "ocr/core/language_profile.h"
#include "ocr/script/word/characters.h"
#include "ocr/script/word/text_runs.h"
#include "ocr/script/word/word_checks.h"

namespace pg::ocr::script {
namespace {

using namespace position;

// A glyph read with doubt.
constexpr int kDoubtful = 1400;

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

// "in" whose "n" fell into two strokes is "ill", a word of its own, yet one that never stands before an article or a
// possessive, as "in" so often does. English only: elsewhere the two are no pair.
constexpr std::u16string_view kFollowersOfIn[] = {u"the",   u"a",    u"an",    u"this", u"that", u"these",
                                                  u"those", u"his",  u"her",   u"its",  u"our",  u"their",
                                                  u"my",    u"your", u"which", u"whose"};
constexpr Rewrite kInReadAsIll{u"ll", u"n"};

}  // namespace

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

}  // namespace pg::ocr::script
