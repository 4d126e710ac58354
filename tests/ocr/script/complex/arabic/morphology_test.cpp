/*
 * Searches for the listed form behind an inflected Arabic word, with a small predicate in place of
 * a word list, so that a case controls which forms count as listed. The result is optional, and
 * holds nothing when no form derived from the word is accepted. The last test asks the engine's
 * loaded words instead, and so needs the data directory.
 */
#include <gtest/gtest.h>

#include "base/install_paths.h"
#include "base/unicode.h"
#include "ocr/engine/engine_loader.h"
#include "ocr/script/complex/arabic/arabic_morphology.h"

namespace pg::ocr::script::arabic {
namespace {

TEST(ArabicMorphology, LeadsFromAWordToItsListedForm) {
    const struct {
        const char* what;
        std::u16string_view word;
        std::u16string_view listed;
    } cases[] = {
        {"article", u"الكتاب", u"كتاب"},
        {"preposition and article", u"بالقلم", u"قلم"},
        {"conjunction, article and plural", u"والمعلمون", u"معلم"},
        {"possessive", u"كتابهم", u"كتاب"},
        {"weak ending before a pronoun", u"مستواه", u"مستوى"},
        {"relative adjective", u"مكي", u"مكة"},
        {"feminine", u"كبيرة", u"كبير"},
        {"comparative", u"أكبر", u"كبير"},
        {"tenth stem", u"استخرج", u"خرج"},
        {"verbal noun", u"تعليم", u"علم"},
        {"past tense", u"دعوت", u"دعا"},
        {"present tense", u"يكتبون", u"كتب"},
        {"passive participle", u"مكتوب", u"كتب"},
        {"feminine plural", u"سيارات", u"سيارة"},
        {"missing hamza", u"امل", u"أمل"},
    };
    for (const auto& one : cases) {
        // Just one form counts as listed here, so a case proves that the rules reach it, not that
        // they would choose it over a rival.
        const auto found = find_listed_form(one.word, [&](std::u16string_view form) { return form == one.listed; });
        EXPECT_EQ(to_utf8(found.value_or(u"")), to_utf8(one.listed)) << one.what;
    }
}

TEST(ArabicMorphology, PrefersARulesFormOfTheStemToTheStemItself) {
    const auto is_listed = [](std::u16string_view form) { return form == u"كبيرة" || form == u"كبير"; };
    // Without its article the word is كبيرة, which is listed, yet the answer must be كبير, one
    // rule further.
    EXPECT_EQ(find_listed_form(u"الكبيرة", is_listed), u"كبير");
}

TEST(ArabicMorphology, FindsNothingInShortOrForeignWords) {
    for (const auto word : {u"", u"ا", u"ال", u"أو", u"ين", u"table"})
        EXPECT_FALSE(find_listed_form(word, [](std::u16string_view form) { return form == u"كتب"; }));
}

TEST(ArabicMorphology, GivesTheEngineItsRootForms) {
    EngineLoader loader(ocr_data_directory());
    const auto words = loader.load_words(Language::Arabic);
    ASSERT_TRUE(words);
    EXPECT_EQ(to_utf8((*words)->rootFormDispatch(u"بالشمس").value_or(u"")), "شمس");
}

}  // namespace
}  // namespace pg::ocr::script::arabic
