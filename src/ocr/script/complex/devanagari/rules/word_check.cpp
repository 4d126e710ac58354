// The word list has the last say on doubtful glyphs.

#include <algorithm>
#include <span>

#include "ocr/lexicon/word_lexicon.h"
#include "ocr/script/complex/devanagari/classes.h"
#include "ocr/script/complex/devanagari/glyph_anatomy.h"
#include "ocr/script/complex/devanagari/glyph_ink.h"
#include "ocr/script/complex/devanagari/rules/glyph_picture.h"
#include "ocr/script/complex/devanagari/rules/older_forms.h"
#include "ocr/script/complex/devanagari/rules/passes.h"
#include "ocr/script/complex/devanagari/rules/stacked_letters.h"
#include "ocr/script/segment/position_tests.h"
#include "ocr/script/word/candidate_edits.h"
#include "ocr/script/word/characters.h"

namespace pg::ocr::script::devanagari {
namespace {

constexpr std::size_t kLongestWord = 25;

using Word = std::vector<GlyphNode*>;

bool is_part_of_word(const GlyphNode* glyph) {
    return is_glyph(glyph) && !glyph->is_sign() && !glyph->reads_any(u"।॥") && !is_devanagari_digit(glyph);
}

Word collect_word(GlyphNode* first) {
    Word word;
    for (GlyphNode* glyph = first; is_part_of_word(glyph); glyph = glyph->next) word.push_back(glyph);
    return word;
}

std::u16string spelling(std::span<GlyphNode* const> glyphs) {
    std::u16string codes;
    if (glyphs.empty()) return codes;
    for (const std::u16string& reading : readings_from(glyphs.front(), glyphs.back()->next)) codes += reading;
    return codes;
}

// Words that the list holds only as the web misspells them, against the word that print means, where both differ in
// one glyph: a speck over the sign O of the commonest postposition, or of TO, reads as an anusvara, which neither
// takes; the anusvara of the commonest words that end in one is lost or runs into the loop of their sign; the two
// strokes of the sign AI of HOW run together into the sign E; and the NA of CHIHN (a mark), set small under its HA,
// reads as the sign of RA.
constexpr std::pair<std::u16string_view, std::u16string_view> kMisspelledWords[] = {
    {u"कों", u"को"}, {u"तों", u"तो"}, {u"मे", u"में"}, {u"नही", u"नहीं"}, {u"केसे", u"कैसे"}, {u"चिह्र", u"चिह्न"}};

// The word list's say on a spelling. A misspelling of the table does not count as listed, so that the word check
// goes on to the word that print means.
bool is_listed(const RecognizerContext& context, std::u16string_view codes) {
    const auto is_misspelling = [&](const auto& row) { return row.first == codes; };
    return context.lexicon && context.lexicon->lookup_utf16(codes) == Lookup::Found &&
           std::ranges::none_of(kMisspelledWords, is_misspelling);
}

// The names of parts of a window are often two listed words written as one (a scroll bar, a tool tip), which the list
// lacks. Only a long word is taken for one, cut before a letter and not inside a conjunct, into parts of at least two
// syllables: short listed words are many, and would make compounds of misreadings.
constexpr std::size_t kShortestCompound = 8;
constexpr int kFewestCompoundSyllables = 2;

bool starts_syllable(std::u16string_view codes, std::size_t at) {
    const bool is_vowel = in_range(codes[at], u'अ', u'औ');
    return is_vowel || (is_consonant(codes[at]) && (at == 0 || !is_one_of(codes[at - 1], u"\u094D\u200D")));
}

int syllables_of(std::u16string_view codes) {
    int count = 0;
    for (std::size_t at = 0; at < codes.size(); ++at) count += starts_syllable(codes, at);
    return count;
}

bool is_listed_compound(const RecognizerContext& context, std::u16string_view codes) {
    if (codes.size() < kShortestCompound) return false;
    for (std::size_t cut = 1; cut < codes.size(); ++cut) {
        if (!starts_syllable(codes, cut)) continue;
        const std::u16string_view first = codes.substr(0, cut);
        const std::u16string_view second = codes.substr(cut);
        if (syllables_of(first) >= kFewestCompoundSyllables && syllables_of(second) >= kFewestCompoundSyllables &&
            is_listed(context, first) && is_listed(context, second))
            return true;
    }
    return false;
}

// How far behind the best reading may be one that makes a compound, in per cent.
constexpr int kCompoundReadingMargin = 130;

std::optional<std::u16string> as_older_a(std::u16string_view codes);

// Whether the glyph's reading at that distance is close enough to the best to make a compound. The older A and the
// letters that it reads as are not told apart by a compound that one of them would make.
bool may_make_compound(const GlyphNode& glyph, std::u16string_view codes, int distance) {
    const auto is_a_or_like_it = [](std::u16string_view reading) {
        return is_one_of(reading.front(), u"अआओऔऑ") || as_older_a(reading).has_value();
    };
    return 100 * distance <= kCompoundReadingMargin * glyph.distance() &&
           !(is_a_or_like_it(codes_of(glyph)) && is_a_or_like_it(codes));
}

// Whether the spelling is a listed word or, where that is allowed, a compound of two.
bool makes_word(const RecognizerContext& context, std::u16string_view codes, bool or_compound) {
    return is_listed(context, codes) || (or_compound && is_listed_compound(context, codes));
}

bool is_doubtful(const GlyphNode& glyph) {
    const bool is_tolerant = glyph.best_class().easy_override;
    const int confidence = glyph.reads(kVisarga) ? 100 : candidate_group_rank(glyph.candidates, devanagari_classes());
    return confidence < (is_tolerant ? 160 : 120);
}

constexpr std::u16string_view kMarksAbove = u"\u0901\u0902\u0945\u0949";  // the nasal signs and the candras

// The word list lacks many forms with an anusvara or a nukta (दिखायें, रेंडर, विज़ेट) and holds the same words without
// them; so where the picture shows the mark as a dot of its own, a reading without it, or without any mark in the
// anusvara's place, makes no better word. A candra, that of the sign of English O too, may stand where a dot was read.
// The list also holds loans with the sign O in place of that of English O (कोलेज), so the candra that the picture
// shows stays too.
bool drops_seen_dot(const RecognizerContext& context, const GlyphNode& glyph, std::u16string_view reading) {
    const std::u16string_view codes = codes_of(glyph);
    const bool keeps_mark_above = reading.find_first_of(kMarksAbove) != reading.npos;
    if (codes.find(kAnusvara) != codes.npos && !keeps_mark_above)
        return shows_dot_of(glyph, kAnusvara, context.size.height);
    // A reading may drop both that candra and a nukta, so a candra that the picture lacks leaves the nukta to be seen.
    if (codes.ends_with(kSignEnglishO) && !reading.ends_with(kSignEnglishO) && shows_candra_of_english_o(glyph))
        return true;
    // A cup over the stem is that candra or a candrabindu's, and no anusvara, with whatever sign.
    if (codes.ends_with(kSignEnglishO) && reading.ends_with(kAnusvara) &&
        shows_cup_over_head_line(glyph, context.size.height))
        return true;
    return codes.find(kNukta) != codes.npos && reading.find(kNukta) == reading.npos &&
           shows_dot_of(glyph, kNukta, context.size.height);
}

// A glyph may read with both a nukta that the picture shows and an anusvara that it lacks, and its readings without
// the anusvara lack the nukta too. Such a reading of the same letter is taken with the nukta put back after it, so
// that the word loses only the mark that the picture lacks. (A reading that drops an anusvara the picture shows is
// refused before.)
std::optional<std::u16string> with_seen_nukta(const RecognizerContext& context, const GlyphNode& glyph,
                                              std::u16string_view reading) {
    const std::u16string_view codes = codes_of(glyph);
    const auto nukta = codes.find(kNukta);
    if (nukta == codes.npos || codes.find(kAnusvara) == codes.npos || reading.find(kNukta) != reading.npos ||
        reading.find_first_of(kMarksAbove) != reading.npos || !reading.starts_with(codes.substr(0, nukta)) ||
        !shows_dot_of(glyph, kNukta, context.size.height))
        return std::nullopt;
    std::u16string kept(reading);
    kept.insert(nukta, 1, kNukta);
    if (!devanagari_classes().find(kept)) return std::nullopt;
    return kept;
}

bool try_glyph_alternatives(const RecognizerContext& context, std::span<GlyphNode* const> word, std::size_t index,
                            bool or_compound = false) {
    GlyphNode& glyph = *word[index];
    const std::u16string before = spelling(word.first(index));
    const std::u16string after = spelling(word.subspan(index + 1));
    const auto length = std::ranges::count_if(spelling(word), [](char16_t code) { return code != kJoiner; });
    const auto limit = ((glyph.best_class().easy_override ? 9 : 7) * length + 128) * glyph.distance() / 128;
    for (int place = 1; place < glyph.candidates.count(); ++place) {
        const auto& [cls, distance] = glyph.candidates[place];
        const bool fits = class_matches_mask(cls, glyph.positionFlags) || !glyph.has_trusted_flags() ||
                          10 * distance < 9 * glyph.distance();
        if (!is_devanagari_class(cls) || !cls.is_letter() || !fits || distance >= limit) continue;
        const std::u16string_view reading = class_to_codes(cls);
        if (drops_seen_dot(context, glyph, reading)) continue;
        if (or_compound && !may_make_compound(glyph, reading, distance)) continue;
        // The list lacks many words with a nukta, so the word without it will do, but the nukta stays.
        if (const auto kept = with_seen_nukta(context, glyph, reading)) {
            if (!makes_word(context, before + *kept + after, or_compound) &&
                !makes_word(context, before + std::u16string(reading) + after, or_compound))
                continue;
            promote_or_insert(glyph, *kept);
            return true;
        }
        if (!makes_word(context, before + std::u16string(reading) + after, or_compound)) continue;
        glyph.candidates.promote_candidate(place);
        return true;
    }
    return false;
}

// Where a half form touches the letter after it, the segmenter either cuts them apart or leaves the half form with a
// piece of that letter's stroke, or the letter with a piece of the half form's; a YA with such a hook on its left reads
// as one of these. With the whole right curl of a half KA, it reads as KHA.
constexpr std::pair<std::u16string_view, std::u16string_view> kHookedLetters[] = {
    {u"च", u"य"}, {u"ब", u"य"}, {u"व", u"य"}, {u"घ", u"य"}, {u"त्र", u"य"}, {u"ख", u"य"}};
// A half KA that gave its stroke to the letter after it reads as VA, and need not be among the readings.
constexpr std::pair<std::u16string_view, std::u16string_view> kHalfKaWithoutStroke = {u"व", u"क्\u200D"};
constexpr int kHalfFormPlaces = 6;  // how far down its readings a glyph that touches the next may hold its half form

// The half form that the glyph may be: its reading, if it was cut from the next glyph, or else one of its first
// readings where it touches the next.
std::optional<int> half_form_place(const GlyphNode& glyph, const GlyphNode& next) {
    const bool is_cut = anatomy(glyph).segment_kind == SegmentKind::CutLeft;
    if (!is_cut && step_between(glyph, next) > 1) return std::nullopt;
    for (int place = 0; place < std::min(glyph.candidates.count(), is_cut ? 1 : kHalfFormPlaces); ++place)
        if (class_to_codes(glyph.candidates[place].cls).ends_with(kHalfForm)) return place;
    return std::nullopt;
}

// Reads a half form and the doubtful letter after it as a half form and the letter that the hook hides, where that
// makes a word. In a word that print seldom shows, the letter is in doubt however well it reads.
bool try_hooked_letter(const RecognizerContext& context, std::span<GlyphNode* const> word, std::size_t index,
                       bool is_seldom_word) {
    GlyphNode& half = *word[index];
    GlyphNode& glyph = *word[index + 1];
    if (!is_seldom_word && !is_doubtful(glyph)) return false;
    const auto place = half_form_place(half, glyph);
    const bool is_bare_half_ka =
        !place && is_seldom_word && codes_of(half) == kHalfKaWithoutStroke.first && step_between(half, glyph) <= 1;
    if (!place && !is_bare_half_ka) return false;
    std::u16string codes(codes_of(glyph));
    const auto row =
        std::ranges::find_if(kHookedLetters, [&](const auto& pair) { return codes.starts_with(pair.first); });
    if (row == std::end(kHookedLetters)) return false;
    codes.replace(0, row->first.size(), row->second);
    const std::u16string_view half_codes =
        place ? class_to_codes(half.candidates[*place].cls) : kHalfKaWithoutStroke.second;
    if (!devanagari_classes().find(codes) ||
        !is_listed(context, spelling(word.first(index)) + std::u16string(half_codes) + codes +
                                spelling(word.subspan(index + 2))))
        return false;
    if (place)
        half.candidates.promote_candidate(*place);
    else
        promote_or_insert(half, half_codes);
    promote_or_insert(glyph, codes);
    return true;
}

// Reads a misspelling of the list as the word that it stands for, where a class reads the glyph that differs.
bool try_misspelling(const Word& word) {
    const std::u16string codes = spelling(word);
    const auto row =
        std::ranges::find(kMisspelledWords, codes, &std::pair<std::u16string_view, std::u16string_view>::first);
    if (row == std::end(kMisspelledWords)) return false;
    const std::u16string_view meant = row->second;
    for (std::size_t index = 0; index < word.size(); ++index) {
        const std::u16string before = spelling(std::span(word).first(index));
        const std::u16string after = spelling(std::span(word).subspan(index + 1));
        if (meant.size() <= before.size() + after.size() || !meant.starts_with(before) || !meant.ends_with(after))
            continue;
        const std::u16string_view glyph = meant.substr(before.size(), meant.size() - before.size() - after.size());
        if (!devanagari_classes().find(glyph)) continue;
        promote_or_insert(*word[index], glyph);
        return true;
    }
    return false;
}

// Listed words that print seldom shows, against the common word that they are a misreading of where the strokes of a
// sign have run together.
constexpr std::pair<std::u16string_view, std::u16string_view> kSeldomWords[] = {{u"हे", u"है"}};

// Reads a one-glyph word that is seldom printed as its common look-alike, where that is the runner-up.
bool try_common_look_alike(const Word& word) {
    if (word.size() != 1) return false;
    GlyphNode& glyph = *word.front();
    const auto row =
        std::ranges::find(kSeldomWords, codes_of(glyph), &std::pair<std::u16string_view, std::u16string_view>::first);
    const GlyphClass* cls = row == std::end(kSeldomWords) ? nullptr : devanagari_classes().find(row->second);
    if (!cls || glyph.candidates.count() < 2 || glyph.candidates[1].cls.id != cls->id) return false;
    glyph.candidates.promote_candidate(1);
    return true;
}

// The segmenter may cut LA at its neck: the left half reads as the half form of TA or LA, the right one as LA or NA
// with the signs after it (the sign I goes with the left half), and बल reads as बत्ल, वाली as वाल्ली. Where the two
// touch, their ink reads as an LA syllable and the word is listed with it, they are that syllable.
constexpr std::u16string_view kHalvesOfLa[] = {u"त्\u200D", u"ल्\u200D", u"त्\u200D\u093F", u"ल्\u200D\u093F"};
constexpr int kLaPlaces = 3;  // how far down the readings of the two halves joined LA may stand

bool try_joined_la(RecognizerContext& context, std::span<GlyphNode* const> word, std::size_t index) {
    GlyphNode& half = *word[index];
    GlyphNode& rest = *word[index + 1];
    const std::u16string_view rest_codes = codes_of(rest);
    if (std::ranges::find(kHalvesOfLa, codes_of(half)) == std::end(kHalvesOfLa) || rest_codes.empty() ||
        !is_one_of(rest_codes[0], u"लन") || step_between(half, rest) > 1)
        return false;
    GlyphInk whole = merged_bitmap(ink_of(half), ink_of(rest));
    const auto candidates = context.classify_box(whole.bitmap, whole.box);
    if (!candidates) return false;
    for (int place = 0; place < std::min(candidates->count(), kLaPlaces); ++place) {
        const std::u16string_view codes = class_to_codes((*candidates)[place].cls);
        if (!codes.starts_with(u'ल') || !is_listed(context, spelling(word.first(index)) + std::u16string(codes) +
                                                                spelling(word.subspan(index + 2))))
            continue;
        give_ink(rest, std::move(whole), *candidates);
        rest.candidates.promote_candidate(place);
        anatomy(rest).segment_kind = anatomy(half).segment_kind == SegmentKind::CutLeft ? anatomy(rest).segment_kind
                                                                                        : anatomy(half).segment_kind;
        context.line.freeChar(&half);
        return true;
    }
    return false;
}

// Readings that a glyph takes where print loses a stroke or draws a letter in a form that the model has not learnt,
// against what was printed. Binarising a photograph often loses the diagonal of BA, which leaves VA, as does a half KA
// that gave its stroke to the letter after it; older faces draw
// the vowel letter A with a looped left half, which reads as MA, SA, CHHA or CA, and with their signs as AA, O or AU,
// and the conjunct KRA as one looped shape, which reads as KA; and a face whose candra of the sign of English O stands
// apart from its stem reads it as the sign AA with an anusvara or a candrabindu, while a candrabindu whose dot ran into
// its cup leaves a cup over the stem that reads as that sign. Print does not make the other reading of the other rows,
// so only this way round is tried. Where a reading holds several rows, the first that makes a word of the list wins.
constexpr std::pair<std::u16string_view, std::u16string_view> kLostStrokes[] = {
    {u"व", u"ब"},
    {u"व", kHalfKaWithoutStroke.second},
    {u"मा", u"आ"},
    {u"सा", u"आ"},
    {u"छा", u"आ"},
    {u"मो", u"ओ"},
    {u"मौ", u"औ"},
    {u"मी", u"औ"},
    {u"म", u"अ"},
    {u"स", u"अ"},
    {u"छ", u"अ"},
    {u"च", u"अ"},
    {u"क", u"क्र"},
    {u"\u093E\u0902", u"\u0949"},
    {u"\u093E\u0901", u"\u0949"},
    {u"\u0949", u"\u093E\u0901"},
};

bool try_reading(const RecognizerContext& context, std::span<GlyphNode* const> word, std::size_t index,
                 const std::u16string& codes, bool or_compound = false) {
    if (!devanagari_classes().find(codes) ||
        !makes_word(context, spelling(word.first(index)) + codes + spelling(word.subspan(index + 1)), or_compound))
        return false;
    promote_or_insert(*word[index], codes);
    return true;
}

// Worn print leaves of a reph only its tip, which reads as an anusvara over the right of the letter; a dot of its own
// is the anusvara. The reph is written before the half forms of its conjunct, so the word is spelt with the glyph read
// so.
bool try_reph_for_anusvara(const RecognizerContext& context, std::span<GlyphNode* const> word, std::size_t index) {
    GlyphNode& glyph = *word[index];
    const std::u16string_view codes = codes_of(glyph);
    if (!codes.ends_with(kAnusvara) || codes.starts_with(kReph) || shows_dot_of(glyph, kAnusvara, context.size.height))
        return false;
    const GlyphClass* cls =
        devanagari_classes().find(std::u16string(kReph) + std::u16string(codes.substr(0, codes.size() - 1)));
    if (!cls) return false;
    const auto candidates = glyph.candidates;
    set_best_code(glyph, *cls);
    if (is_listed(context, spelling(word))) return true;
    glyph.candidates = candidates;
    return false;
}

// Reads the glyph with the stroke that it lost, where that makes a word of the list, and the model has a class for
// the reading. Only one part of the glyph's reading changes.
bool try_lost_stroke(const RecognizerContext& context, std::span<GlyphNode* const> word, std::size_t index) {
    const std::u16string_view codes = codes_of(*word[index]);
    for (const auto& [read, meant] : kLostStrokes)
        for (auto place = codes.find(read); place != std::u16string_view::npos; place = codes.find(read, place + 1))
            if (try_reading(context, word, index, std::u16string(codes).replace(place, read.size(), meant)))
                return true;
    if (try_reph_for_anusvara(context, word, index)) return true;
    const bool has_mark_above = codes.find_first_of(u"\u0901\u0902") != std::u16string_view::npos;
    // The anusvara is lost with the small dots of a photograph, or runs into the loop of a sign above the head line.
    return !has_mark_above && is_devanagari_letter(word[index]) &&
           try_reading(context, word, index, std::u16string(codes) + kAnusvara);
}

// A half form that a face draws in a shape the model has not learnt reads poorly as anything, and need not be among
// its readings. It lacks a stem, so it is narrower than the letter that it joins. Where such a glyph stands before a
// letter and exactly one half form makes a word of the list, it is that.
constexpr std::u16string_view kHalfFormLetters = u"कखगघचजझञणतथधनपबभमयलवशषस";

bool try_unlearnt_half_form(const RecognizerContext& context, std::span<GlyphNode* const> word, std::size_t index) {
    const GlyphNode& glyph = *word[index];
    if (index + 1 >= word.size() || glyph.distance() < kPoorMatch || !is_devanagari_letter(&glyph)) return false;
    const GlyphNode& next = *word[index + 1];
    if (!is_consonant(codes_of(next).front()) || 3 * glyph.width() >= 2 * next.width()) return false;
    const std::u16string before = spelling(word.first(index));
    const std::u16string after = spelling(word.subspan(index + 1));
    std::optional<std::u16string> found;
    for (const char16_t letter : kHalfFormLetters) {
        const std::u16string half = letter + std::u16string(kHalfForm);
        if (!devanagari_classes().find(half) || !is_listed(context, before + half + after)) continue;
        if (found) return false;
        found = half;
    }
    if (!found) return false;
    promote_or_insert(*word[index], *found);
    return true;
}

// The older A reads as MA, CHHA, TRA, GA or SHRA, with its signs as their syllables; the words that these make are
// often listed too. Where the glyph reads MA poorly, as a MA of any face reads well, or its picture shows the older A,
// the word of A wins. Longer readings come first, so that only the letter's own part changes.
constexpr std::pair<std::u16string_view, std::u16string_view> kOlderA[] = {
    {u"मा", u"आ"}, {u"मो", u"ओ"}, {u"मौ", u"औ"}, {u"मी", u"औ"},  {u"म", u"अ"},
    {u"छा", u"आ"}, {u"छो", u"ओ"}, {u"छौ", u"औ"}, {u"छ", u"अ"},   {u"त्रा", u"आ"},
    {u"त्र", u"अ"}, {u"गा", u"आ"}, {u"ग", u"अ"},  {u"श्रा", u"आ"}, {u"श्र", u"अ"},
};
constexpr int kPoorMa = 1600;  // a distance that no MA of the faces the model knows reads at
// The older A reads as SA or CA too, with its signs; these are common and often read poorly, so only a poor reading
// whose picture shows both arms of the curl is that A.
constexpr std::pair<std::u16string_view, std::u16string_view> kOlderAAsSaOrCa[] = {
    {u"सा", u"आ"}, {u"सो", u"ओ"}, {u"सौ", u"औ"}, {u"स", u"अ"},
    {u"चा", u"आ"}, {u"चो", u"ओ"}, {u"चौ", u"औ"}, {u"च", u"अ"}};

// The reading with the first of the table's beginnings that it has replaced, if it has one.
std::optional<std::u16string> replace_beginning(
    std::span<const std::pair<std::u16string_view, std::u16string_view>> table, std::u16string_view codes) {
    const auto row = std::ranges::find_if(table, [&](const auto& pair) { return codes.starts_with(pair.first); });
    if (row == table.end()) return std::nullopt;
    return std::u16string(row->second) + std::u16string(codes.substr(row->first.size()));
}

// The reading as the older A of a reading as one of the letters that A reads as.
std::optional<std::u16string> as_older_a(std::u16string_view codes) {
    return replace_beginning(kOlderA, codes);
}

// The glyph's reading as the older A, where its reading or its picture shows that A; both must where `is_settled`.
std::optional<std::u16string> shown_older_a(const GlyphNode& glyph, bool is_settled) {
    const bool is_poor = glyph.distance() >= kPoorMa;
    if (auto reading = as_older_a(codes_of(glyph)))
        return (is_settled ? is_poor && looks_like_older_a(glyph) : is_poor || looks_like_older_a(glyph))
                   ? reading
                   : std::nullopt;
    auto reading = replace_beginning(kOlderAAsSaOrCa, codes_of(glyph));
    return reading && is_poor && shows_both_arms_of_older_a(glyph) ? reading : std::nullopt;
}

bool try_older_a(const RecognizerContext& context, std::span<GlyphNode* const> word, std::size_t index,
                 bool or_compound = false) {
    const auto reading = shown_older_a(*word[index], false);
    return reading && try_reading(context, word, index, *reading, or_compound);
}

// A word that the list cannot mend, and that begins with a glyph that both reads poorly and shows the older A, begins
// with A: the list lacks many words that begin with A. Says whether it was so read.
bool settle_older_a(const Word& word) {
    GlyphNode& glyph = *word.front();
    const auto reading = shown_older_a(glyph, true);
    if (!reading || !devanagari_classes().find(*reading)) return false;
    promote_or_insert(glyph, *reading);
    return true;
}

// Older faces draw NA as a RA joined to a NA that lacks its bar, and the segmenter cuts it there: the right part reads
// as the half form of NA, which no word ends with. Where the two touch and one NA makes a word of the list, they are
// that NA; where the RA and a whole NA make one as well, only the bar was missed. At the end of a word they are that
// NA even where the list lacks the word, which may then hold another misread glyph.
bool try_older_na(RecognizerContext& context, std::span<GlyphNode* const> word, std::size_t index) {
    GlyphNode& ra = *word[index];
    GlyphNode& rest = *word[index + 1];
    std::u16string codes(codes_of(rest));
    if (codes_of(ra) != u"र" || !codes.starts_with(u'ण') || step_between(ra, rest) > 1) return false;
    if (codes.ends_with(kHalfForm)) codes.resize(codes.size() - kHalfForm.size());
    const std::u16string before = spelling(word.first(index));
    const std::u16string after = spelling(word.subspan(index + 2));
    if (!devanagari_classes().find(codes)) return false;
    if (codes != codes_of(rest) && is_listed(context, before + u"र" + codes + after)) {
        promote_or_insert(rest, codes);
        return true;
    }
    const bool ends_in_half_form = index + 2 == word.size() && codes_of(rest).ends_with(kHalfForm);
    if (!ends_in_half_form && !is_listed(context, before + codes + after)) return false;
    GlyphInk whole = merged_bitmap(ink_of(ra), ink_of(rest));
    const auto candidates = context.classify_box(whole.bitmap, whole.box);
    if (!candidates) return false;
    give_ink(rest, std::move(whole), *candidates);
    promote_or_insert(rest, codes);
    context.line.freeChar(&ra);
    return true;
}

// The model has no class for the conjunct GNA, which the faces draw as one shape, and reads it as GRA; nor can the
// shape be cut into a half GA and a NA that read as such. Where only GNA makes a word of the list, the glyph is split
// at its neck, or else in the middle, into those two.
constexpr std::u16string_view kGra = u"ग्र";

bool try_gna(RecognizerContext& context, std::span<GlyphNode* const> word, std::size_t index) {
    GlyphNode& glyph = *word[index];
    const std::u16string_view codes = codes_of(glyph);
    if (!codes.starts_with(kGra) || context.line.room() == 0 || glyph.bitmap.width() < 2) return false;
    const std::u16string na = u"न" + std::u16string(codes.substr(kGra.size()));
    const GlyphClass* na_class = devanagari_classes().find(na);
    const GlyphClass* half_ga = devanagari_classes().find(u"ग्\u200D");
    if (!na_class || !half_ga ||
        !is_listed(context, spelling(word.first(index)) + u"ग्" + na + spelling(word.subspan(index + 1))))
        return false;
    const int letter_height = context.size.height;
    const std::vector<int> necks = neck_columns(glyph.bitmap, letter_height);
    const int column = necks.empty() ? glyph.bitmap.width() / 2 : necks.front();
    auto sides = cut_glyph(ink_of(glyph), column, letter_height);
    GlyphNode* rest = context.line.addChar(&glyph, {});
    if (!rest) return false;
    const GlyphCandidates readings = glyph.candidates;
    give_ink(*rest, std::move(sides[1]), readings);
    set_best_code(*rest, *na_class);
    anatomy(*rest) = {.segment_kind = SegmentKind::Plain,
                      .headline_thickness = anatomy(glyph).headline_thickness,
                      .stem_width = anatomy(glyph).stem_width};
    give_ink(glyph, std::move(sides[0]), readings);
    set_best_code(glyph, *half_ga);
    anatomy(glyph).segment_kind = SegmentKind::CutLeft;
    return true;
}

// A letter with LA set under it, read as something else (see stacked_letters.h), is cut across into the half form
// and the LA where that makes a word of the list. In a word that is listed as read, only the glyph's best reading may
// stand over the LA.
bool try_stacked_la(RecognizerContext& context, std::span<GlyphNode* const> word, std::size_t index,
                    bool is_listed_as_read) {
    GlyphNode& glyph = *word[index];
    if (glyph.distance() < kPoorMatch || context.line.room() == 0 ||
        !hangs_below_neighbours(glyph, context.size.height))
        return false;
    auto parts = stacked_letters(glyph);
    if (!parts) return false;
    const std::u16string before = spelling(word.first(index));
    const std::u16string after = spelling(word.subspan(index + 1));
    const auto makes_word = [&](const StackedReading& reading) {
        return is_listed(context, before + reading.half_form + reading.la + after);
    };
    const auto reading = letter_over_la(glyph.candidates, is_listed_as_read, makes_word);
    GlyphNode* la = reading ? context.line.addChar(&glyph, {}) : nullptr;
    if (!la) return false;
    const GlyphCandidates readings = glyph.candidates;
    give_ink(*la, std::move((*parts)[1]), readings);
    promote_or_insert(*la, reading->la);
    anatomy(*la) = {.segment_kind = SegmentKind::Plain,
                    .headline_thickness = anatomy(glyph).headline_thickness,
                    .stem_width = anatomy(glyph).stem_width};
    give_ink(glyph, std::move((*parts)[0]), readings);
    promote_or_insert(glyph, reading->half_form);
    anatomy(glyph).lower_box.reset();
    return true;
}

// Listed words that print seldom shows, against the half form and hooked YA that they are a misreading of: वचा is the
// name of a herb and चखा means tasted, and क्या, which a KA half form touching its YA turns into either, is the
// commonest question.
constexpr std::u16string_view kSeldomHookedWords[] = {u"वचा", u"चखा"};

// Says whether the word is listed now. It may lose a glyph, which stays allocated with the line.
bool mend_word(RecognizerContext& context, const Word& word) {
    const std::u16string codes = spelling(word);
    if (codes.size() < 2 || codes.size() > kLongestWord) return false;
    const bool is_seldom = std::ranges::find(kSeldomHookedWords, codes) != std::end(kSeldomHookedWords);
    for (std::size_t index = 0; index < word.size(); ++index)
        if (try_older_a(context, word, index)) return true;
    if (is_listed(context, codes) && !is_seldom) {
        for (std::size_t index = 0; index < word.size(); ++index)
            if (try_stacked_la(context, word, index, true)) return true;
        return true;
    }
    if (WordLexicon::count_digits(codes) > 1) return false;
    for (std::size_t index = 0; index + 1 < word.size(); ++index) {
        if (try_hooked_letter(context, word, index, is_seldom) || try_joined_la(context, word, index)) return true;
        if (!try_older_na(context, word, index)) continue;
        const Word joined = collect_word(index == 0 ? word[1] : word.front());
        // Joined, the word may yet hold the older A, which wins over a listed word.
        return mend_word(context, joined) || is_listed(context, spelling(joined));
    }
    for (std::size_t index = 0; index < word.size(); ++index)
        if (try_gna(context, word, index) || try_stacked_la(context, word, index, false)) return true;
    if (is_seldom) return true;
    for (std::size_t index = 0; index < word.size(); ++index)
        if (is_doubtful(*word[index]) && try_glyph_alternatives(context, word, index)) return true;
    for (std::size_t index = 0; index < word.size(); ++index)
        if (try_lost_stroke(context, word, index)) return true;
    for (std::size_t index = 0; index < word.size(); ++index)
        if (try_unlearnt_half_form(context, word, index)) return true;
    // Last, a compound of two listed words, where the word as read is none.
    if (!is_listed_compound(context, codes)) {
        for (std::size_t index = 0; index < word.size(); ++index)
            if (try_older_a(context, word, index, true)) return true;
        for (std::size_t index = 0; index < word.size(); ++index)
            if (is_doubtful(*word[index]) && try_glyph_alternatives(context, word, index, true)) return true;
    }
    if (!settle_older_a(word)) return false;
    // Read as A, the word may still have a doubtful glyph that only now makes a word of the list.
    for (std::size_t index = 1; index < word.size(); ++index)
        if (is_doubtful(*word[index]) && try_glyph_alternatives(context, word, index)) return true;
    return false;
}

// A colon is not followed by another sign, and a visarga often stands before these sounds.
bool follower_suggests_visarga(const GlyphNode& glyph) {
    const GlyphNode* next = is_space(glyph.next) ? glyph.next->next : glyph.next;
    if ((is_sign(next) && !next->reads_any(u"\"'")) || reads(next, u"।॥")) return true;
    return is_space(glyph.next) && is_one_of(character_of(next), u"कखपफ");
}

bool stays_visarga(RecognizerContext& context, GlyphNode& glyph, bool is_close) {
    GlyphNode* first = &glyph;
    while (is_part_of_word(first->prev)) first = first->prev;
    const Word word = collect_word(first);
    if (mend_word(context, word) || (word.back() != &glyph && is_devanagari_letter(glyph.next))) return true;
    return is_close && (follower_suggests_visarga(glyph) ||
                        !is_listed(context, spelling({word.begin(), std::ranges::find(word, &glyph)})));
}

}  // namespace

void word_pass(RecognizerContext& context) {
    for (GlyphNode* glyph = context.line.first(); glyph; glyph = glyph->next) {
        const Word word = collect_word(glyph);
        if (word.empty()) continue;
        if (!try_misspelling(word) && !try_common_look_alike(word)) mend_word(context, word);
        // The NA that a split GNA leaves after the word's last glyph is still of this word.
        for (glyph = word.back(); is_part_of_word(glyph->next);) glyph = glyph->next;
    }
}

void word_correction_pass(RecognizerContext& context) {
    constexpr char16_t kNeverBeforeVisarga[] = {kVirama, kJoiner, kAnusvara, kNukta, 0};
    const int height = context.size.height;
    for (GlyphNode& glyph : context.line) {
        if (!glyph.reads(u':') || !is_devanagari_letter(glyph.prev) ||
            is_one_of(codes_of(*glyph.prev).back(), kNeverBeforeVisarga))
            continue;
        const int gap = step_between(*glyph.prev, glyph);
        if (100 * gap > 30 * height) continue;
        set_best_code(glyph, visarga_class());
        if (!stays_visarga(context, glyph, 100 * gap <= 20 * height)) set_best_code(glyph, context.classes[u':']);
    }
}

}  // namespace pg::ocr::script::devanagari
