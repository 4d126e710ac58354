#include "ocr/script/complex/arabic/arabic_recognizer.h"

#include "ocr/script/complex/arabic/arabic_classes.h"
#include "ocr/script/complex/arabic/forms/passes.h"
#include "ocr/script/complex/arabic/listed_word_choice.h"
#include "ocr/script/complex/arabic/segment/arabic_segmenter.h"
#include "ocr/script/segment/line_measures.h"

namespace pg::ocr::script::arabic {
namespace {

void classify_all(ArabicLine& line, const RecognizerContext& context) {
    const GlyphSize typical = typical_glyph_size(line.glyphs);
    for (GlyphNode* letter : line.letters()) classify_letter(*letter, typical, context);
}

struct Reading {
    ArabicLine line;
    ListedWords words;
};

std::optional<Reading> read(GlyphBitmap& image, RecognizerContext& context) {
    auto line = segment_letters(image);
    if (!line) return std::nullopt;
    classify_all(*line, context);
    read_past_shaddas(*line, context);
    rejoin_split_endings(*line, context);
    rejoin_seen_teeth(*line, context);
    rejoin_loop_halves(*line, context);
    rejoin_sheen_halves(*line, context);
    rejoin_stacked_pieces(*line, context);

    keep_word_spaces(*line);
    rejoin_lam_alef_pieces(*line, context);
    rejoin_lam_alef_fragments(*line, context);
    resolve_script_runs(*line);
    fix_digit_zero(*line);
    choose_lam_alef_forms(*line);
    fix_forms_by_height(*line);
    decide_letters_by_marks(*line);
    post_classify_pass(*line, *context.classifier.model().second_set);
    if (!split_compound_letters(*line)) return std::nullopt;
    swap_two_code_glyph(*line);
    if (!split_ligatures(*line)) return std::nullopt;
    classes_to_codes(*line);
    const ListedWords words = prefer_listed_words(*line, context);
    return Reading{std::move(*line), words};
}

// Light print, scanned, can lose pixels of its thin strokes: a joining stroke parted by a hairline gap makes two
// groups of one, and a stem in pieces reads as marks. The word list tells such a line, most of whose words it lacks,
// from one of rare words, which reads much the same when its gaps are closed. A line that reads as nothing, or of at
// least three words more than two in five of which the list lacks, is read again with its hairline gaps closed. That
// reading is kept where the list holds a larger share of its words and it has no more unlisted ones (closed gaps join
// the pieces of a word, so it may have fewer words), or, where the first gave nothing, where the list holds some of its
// words and it does not read poorly itself: closed, the specks of dirt or noise that the first reading rejected join
// into shapes that read as letters.
//
// Faces that no model has met part at hairline gaps too, here and there in a line that reads well on the whole, and a
// line of three words or more that holds one the list lacks is read again as well. Closing the gaps also runs the
// teeth of heavy print together, so the second reading is taken word by word: where its words over the same columns
// are all in the list and the first reading's are not, they take the place of the first's.
constexpr int kFewestWordsToReread = 3;
bool reads_poorly(const ListedWords& words) {
    return words.words() >= kFewestWordsToReread && 5 * words.unlisted > 2 * words.words();
}

bool lacks_a_word(const ListedWords& words) {
    return words.words() >= kFewestWordsToReread && words.unlisted > 0;
}

bool reads_better(const ListedWords& again, const ListedWords& first) {
    return again.listed > 0 && again.listed * first.words() > first.listed * again.words() &&
           again.unlisted <= first.unlisted;
}

bool reads_at_all(const ListedWords& words) {
    return words.listed > 0 && !reads_poorly(words);
}

bool run(RecognizerContext& context) {
    std::optional<Reading> reading = read(context.image, context);
    if (!reading || lacks_a_word(reading->words)) {
        GlyphBitmap closed = with_hairline_gaps_closed(context.image);
        std::optional<Reading> again = read(closed, context);
        const bool is_better =
            again && (reading ? reads_poorly(reading->words) && reads_better(again->words, reading->words)
                              : reads_at_all(again->words));
        if (is_better) {
            reading = std::move(again);
            context.image = std::move(closed);
        } else if (reading && again) {
            take_listed_words(reading->line.glyphs, again->line.glyphs, context);
        }
    }
    if (!reading) return false;
    context.line = std::move(reading->line.glyphs);
    return true;
}

constexpr LinePass kPasses[] = {{"read_arabic_line", run}};

constexpr ScriptProfile kArabic{.script = Script::Arabic,
                                .classes = arabic_classes,
                                .model = "arabic.model",
                                .second_model = "arabic_ligatures.model",
                                .passes = kPasses,
                                .most_records = 256,
                                .no_confidence = 0xFFFF};

}  // namespace

const ScriptProfile& profile() {
    return kArabic;
}

}  // namespace pg::ocr::script::arabic
