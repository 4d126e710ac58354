/*
 * Checks the language table through its two lookups, by address for the listed rows and by value
 * for codes outside the list, then pins single fields of chosen rows.
 */
#include <gtest/gtest.h>

#include "ocr/core/language.h"
#include "ocr/core/language_profile.h"

namespace pg::ocr {
namespace {

TEST(LanguageProfile, EveryLanguageHasItsOwnRowAndEveryOtherCodeTheRowOfNone) {
    for (const LanguageProfile& row : all_languages()) {
        // Addresses are compared, not contents: if two rows carried the same language, the lookup
        // could return only one of them and the other would fail here.
        EXPECT_EQ(&profile_of(row.language), &row) << row.name;
        EXPECT_EQ(language_info(row.language), &row) << row.name;
    }
    // For a code such as 26 the two lookups part: profile_of still gives a usable row, while
    // language_info gives null, so its result needs a check before use.
    for (const int code : {0, 26, 29, 34, 127, 200}) {
        const LanguageProfile& row = profile_of(static_cast<Language>(code));
        EXPECT_EQ(row.name, "None") << code;
        EXPECT_EQ(language_info(static_cast<Language>(code)), nullptr) << code;
    }
}

// Rows that differ where a reader would expect them alike, or that alone set a field.
TEST(LanguageProfile, RowsKeepTheDifferencesOfTheirLanguages) {
    // The script is the same for both, so the camera line rule cannot be derived from it.
    EXPECT_EQ(profile_of(Language::Malay).camera_line, CameraLineRule::ByBothEnds);
    EXPECT_EQ(profile_of(Language::Indonesian).camera_line, CameraLineRule::ByAnchor);
    EXPECT_EQ(profile_of(Language::Malay).script, profile_of(Language::Indonesian).script);

    EXPECT_TRUE(is_right_to_left(Language::Arabic));
    EXPECT_FALSE(is_right_to_left(Language::Hindi));
    EXPECT_TRUE(profile_of(Language::Japanese).vertical_text);
    EXPECT_FALSE(profile_of(Language::Korean).vertical_text);
    EXPECT_TRUE(profile_of(Language::Korean).spaces_between_lines);
    EXPECT_EQ(profile_of(Language::Turkish).word_letters, WordLetters::European);
    EXPECT_EQ(profile_of(Language::English).word_letters, WordLetters::Latin);
    EXPECT_TRUE(is_cjk(Language::Korean));
    EXPECT_FALSE(is_cjk(Language::None));
    // None takes the CJK options though is_cjk is false for it, so neither can stand in for the
    // other.
    EXPECT_TRUE(profile_of(Language::None).cjk_options);
    EXPECT_TRUE(profile_of(Language::Korean).cjk_options);
    EXPECT_FALSE(profile_of(Language::English).cjk_options);
    EXPECT_TRUE(uses_unicode(Language::Thai));
}

}  // namespace
}  // namespace pg::ocr
