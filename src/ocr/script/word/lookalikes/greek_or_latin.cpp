/*
 * Decides which words of a Greek line are Latin and respells the glyphs that disagree. Building
 * the choice judges the words in order, by address, dictionary and letter shapes, while evidence
 * adds up for the line. Only with the words judged can it declare the whole line Latin or fill in
 * an undecided word between Latin ones. Glyphs are rewritten after that, so no judgement rests on
 * a reading already changed.
 */
#include <algorithm>

#include "ocr/script/word/candidate_edits.h"
#include "ocr/script/word/characters.h"
#include "ocr/script/word/context/regrouping.h"
#include "ocr/script/word/lookalikes/lookalikes.h"
#include "ocr/script/word/lookalikes/mail_address.h"
#include "ocr/script/word/word_checks.h"

namespace pg::ocr::script {
namespace {

// Distances are better the smaller they are. Letters told apart by height must stay below the
// first bound, and a letter counts as sure only below the second.
constexpr int kGoodMatch = 1400;
constexpr int kConfidentMatch = 2100;

// `DigitsOnly` is spelled as Latin but does not count as a Latin word when the line is judged. A
// word still `Undecided` at the end is spelled as Greek.
enum class Alphabet { Undecided, Latin, Greek, DigitsOnly };

// Letters that only one alphabet has are "sure" when they are well read.
struct Evidence {
    // Counts only words that neither the address nor the dictionary settled. A sure letter is in
    // the plain count too.
    int latin = 0;
    int greek = 0;
    int sure_latin = 0;
    int sure_greek = 0;
};

// Some letters differ from their look-alike in height, which counts only when they are read well.
bool has_script_lookalike(const GlyphNode& glyph, int typical_height) {
    if (glyph.reads_any(u"01ABEHIKMNOPTUXYZaiklnopuvΑΒΕΖΗΙΚΜΝΟΡΤΥΧίαειμνοπρυχ")) return true;
    const bool good = glyph.distance() < kGoodMatch;
    // With a typical height of 20, a glyph is tall from 24.
    const bool tall = 10 * glyph.height() >= 12 * typical_height;
    const GlyphPositionFlags flags = glyph.positionFlags;
    if (glyph.reads_any(u"VΓΛΠ")) return !good || !flags.has(position::Tall) || !tall;
    if (glyph.reads_any(u"erκτ")) return !good || !flags.has(position::XHeightBody);
    if (glyph.reads_any(u"Θθ")) return !good || !tall;
    if (glyph.reads(u'η')) return !good || !flags.has(position::Descender) || !tall;
    // γ goes the other way: it has a look-alike only when it is read well and shows no descender.
    return glyph.reads(u'γ') && good && !flags.has(position::Descender);
}

class AlphabetChoice {
public:
    AlphabetChoice(const RecognizerContext& context, const std::vector<TextRun>& words)
        : context_(context), address_(context.line) {
        for (const TextRun& word : words) alphabets_.push_back(alphabet_of(word));
        if (is_latin_line())
            std::ranges::fill(alphabets_, Alphabet::Latin);
        else
            smooth();
    }

    bool is_latin(std::size_t word) const {
        return alphabets_[word] == Alphabet::Latin || alphabets_[word] == Alphabet::DigitsOnly;
    }

private:
    Alphabet alphabet_of(const TextRun& word) {
        if (address_.includes(word)) return Alphabet::Latin;
        const bool known_in_latin = is_word(context_, to_latin_lookalikes(Script::Greek, word.text));
        const bool known_in_greek = is_word(context_, from_latin_lookalikes(Script::Greek, word.text));
        // Known in both or in neither says nothing, so the letters decide. A word known in Greek
        // alone also keeps the line from being called Latin.
        if (known_in_latin == known_in_greek) return alphabet_by_glyphs(word);
        has_known_greek_word_ |= known_in_greek;
        return known_in_greek ? Alphabet::Greek : Alphabet::Latin;
    }

    Alphabet alphabet_by_glyphs(const TextRun& word) {
        // Totals run on through the line; the copy shows what this word adds to them.
        const Evidence before = line_;
        for (const GlyphNode* glyph : word.glyphs) {
            if (!glyph->is_letter()) continue;
            const bool latin = is_ascii(glyph->character());
            ++(latin ? line_.latin : line_.greek);
            if (glyph->distance() < kConfidentMatch && !has_script_lookalike(*glyph, context_.size.height))
                ++(latin ? line_.sure_latin : line_.sure_greek);
        }
        // One sure Greek letter outweighs any number of sure Latin ones in the same word.
        if (line_.sure_greek > before.sure_greek) return Alphabet::Greek;
        if (line_.sure_latin > before.sure_latin || address_.exists()) return Alphabet::Latin;
        return std::ranges::all_of(word.text, is_ascii_digit) ? Alphabet::DigitsOnly : Alphabet::Undecided;
    }

    bool is_latin_line() const {
        if (has_known_greek_word_) return false;
        const auto words = std::ssize(alphabets_);
        const auto latin_words = std::ranges::count(alphabets_, Alphabet::Latin);
        const auto greek_words = std::ranges::count(alphabets_, Alphabet::Greek);
        // Two Latin words of six are enough, one of five is not. A line without words passes too,
        // with nothing to fill.
        if (greek_words == 0 && 3 * latin_words >= words) return true;

        // Sure letters weigh double, being in both counts. With 10 Latin letters, 4 of them sure,
        // against 5 Greek, 1 of them sure, 14 >= 12 holds and so does 4 >= 4 * 1.
        const bool mostly_latin = line_.sure_latin + line_.latin >= 2 * (line_.sure_greek + line_.greek);
        const auto surely_latin = [&](int times) { return line_.sure_latin >= times * line_.sure_greek; };
        if (greek_words <= 2 && surely_latin(4) && mostly_latin) return true;
        if (words < 6 && greek_words <= 1 && latin_words >= greek_words && surely_latin(3) && mostly_latin) return true;
        // A lone word with a single sure Greek letter was judged Greek above; three sure Latin
        // letters overrule that.
        return words == 1 && line_.sure_latin >= 1 && surely_latin(3);
    }

    void smooth() {
        // The first and last words lack a neighbour and stay. Two undecided words in a row stay as
        // well, since neither has Latin on both sides. Adding to `i` keeps the unsigned size from
        // wrapping on an empty list.
        for (std::size_t i = 1; i + 1 < alphabets_.size(); ++i) {
            const bool among_latin = alphabets_[i - 1] == Alphabet::Latin && alphabets_[i + 1] == Alphabet::Latin;
            if (alphabets_[i] == Alphabet::Undecided && among_latin) alphabets_[i] = Alphabet::Latin;
        }
    }

    const RecognizerContext& context_;
    MailAddress address_;
    Evidence line_;
    bool has_known_greek_word_ = false;
    std::vector<Alphabet> alphabets_;
};

// In a Greek word, a "w" is two letters that touch.
void split_w(RecognizerContext& context, GlyphNode& glyph) {
    // A bitmap under three columns wide is not split: width 2 gives cut 1, and 1 + 1 is not below
    // 2. Then, or when no glyph can be added, the "w" stays.
    const int cut = glyph.bitmap.width() / 2;
    GlyphNode* first = cut + 1 < glyph.bitmap.width() ? context.line.addChar(glyph.prev, glyph.box) : nullptr;
    if (!first) return;
    reclassify_split(context, *first, glyph.bitmap, glyph.box, cut);
    for (GlyphNode* half : {first, &glyph}) {
        // The halves are classified afresh and may be read as Latin again, so each is put through
        // the table by itself.
        const std::u16string greek = from_latin_lookalikes(Script::Greek, std::u16string(1, half->character()));
        if (!half->blank) set_best_code(*half, context.classes[greek.front()]);
    }
}

}  // namespace

void choose_greek_or_latin(RecognizerContext& context) {
    const std::vector<TextRun> words =
        text_runs(context.line, ClassReadings(context.classes), [&](char16_t, char16_t character, char16_t) {
            return character == u' ' || context.classes[character].is_sign();
        });
    const AlphabetChoice choice(context, words);
    for (std::size_t index = 0; index < words.size(); ++index) {
        const TextRun& word = words[index];
        // Spelled as a whole word, because the way to Latin also looks at the case of neighbouring
        // letters.
        const std::u16string spelling = choice.is_latin(index) ? to_latin_lookalikes(Script::Greek, word.text)
                                                               : from_latin_lookalikes(Script::Greek, word.text);
        for (int i = 0; i < word.length(); ++i) {
            if (spelling[i] == word.text[i]) continue;
            // The table's ω for "w" is what makes the spellings differ here, but the glyph is
            // split instead of being given that letter.
            if (word.text[i] == u'w')
                split_w(context, *word.glyphs[i]);
            else
                set_best_code(*word.glyphs[i], context.classes[spelling[i]]);
        }
    }
}

}  // namespace pg::ocr::script
