/*
 * Walks the linked glyphs of a line, skips what separates words, and gathers the next run into one
 * spelling together with its glyphs. Both public collectors share this walk and differ only in how
 * they find a glyph's class. Passing `after` back as the next start goes through the line word by
 * word, until `first` is null.
 */
#include "ocr/script/word/word_collection.h"

#include "ocr/script/classify/script_traits.h"
#include "ocr/script/word/word_checks.h"

namespace pg::ocr::script {
namespace {

bool ends_words(Script script, const GlyphClass& cls) {
    return cls.is_sign() && !(script_traits(script).guillemets_stay_in_words && cls.is_any(u"«»"));
}

// Under the trait "t00" is looked up as "too", but a 1 that is not tall stays a digit.
char16_t spelling(const RecognizerContext& context, const GlyphNode& glyph, char16_t character) {
    if (context.profile.traits().reads_zero_and_tall_one_as_letters) {
        if (character == u'0') return u'o';
        if (character == u'1' && glyph.positionFlags.has(position::Tall)) return u'l';
    }
    return to_lower(context, character);
}

// `class_of` answers the class that a glyph is read as.
CollectedWord collect(const RecognizerContext& context, GlyphNode* node, auto class_of) {
    const auto separates = [&](const GlyphNode& glyph) {
        return glyph.blank || ends_words(context.script(), class_of(glyph));
    };
    const auto is_leaning_letter = [&](const GlyphNode& glyph) {
        return context.italic && !glyph.blank && class_of(glyph).is(u'/') && glyph.next && !separates(*glyph.next);
    };
    while (node && separates(*node)) node = node->next;

    CollectedWord word;
    word.first = node;
    for (; node && (!separates(*node) || is_leaning_letter(*node)); node = node->next) {
        const std::u16string_view characters = context.classes.sequence(class_of(*node).id);
        // A glyph that would overrun the limit is left out of both text and glyphs, but the walk
        // goes on, so that `ender` is still where the run really ends.
        if (word.length() + std::ssize(characters) > context.profile.traits().longest_collected_word) continue;
        for (char16_t character : characters) word.text += spelling(context, *node, character);
        // A glyph that stands for several characters is entered once, so a position in `text` need
        // not be one in `glyphs`.
        word.glyphs.push_back(node);
    }
    word.ender = node;
    word.after = node ? node->next : nullptr;
    return word;
}

}  // namespace

bool is_punctuation(const RecognizerContext& context, const GlyphNode& glyph) {
    return !glyph.blank && ends_words(context.script(), glyph.best_class());
}

CollectedWord collect_word(const RecognizerContext& context, GlyphNode* start) {
    return collect(context, start, [](const GlyphNode& glyph) { return glyph.best_class(); });
}

CollectedWord collect_word_codes(const RecognizerContext& context, GlyphNode* start) {
    return collect(context, start, [&](const GlyphNode& glyph) {
        // A code that belongs to no class falls back on the best class.
        const GlyphClass* cls = context.classes.find(glyph.code);
        return cls ? *cls : glyph.best_class();
    });
}

}  // namespace pg::ocr::script
