/*
 * Checks how characters and mode words are coded: conversion between code pages and Unicode,
 * private-use code points, two folded comparisons, and the bits of the mode word that choose
 * language, direction and recogniser. A double-byte code keeps its lead byte in the low half, so
 * Big5 A4 40 is 0x40A4. Strings of such codes have the same type as Unicode text, and toUnicode
 * turns the one into the other.
 */
#include <gtest/gtest.h>

#include "base/files.h"
#include "base/install_paths.h"
#include "ocr/core/character_classes.h"
#include "ocr/core/cjk_literals.h"
#include "ocr/core/code_page_tables.h"
#include "ocr/core/code_table_layout.h"
#include "ocr/core/language_id.h"
#include "ocr/core/private_use.h"
#include "tests/support/temp_dir.h"

namespace pg::ocr {
namespace {

CodePageTables tables_of(Language language) {
    return CodePageTables::load(ocr_data_directory(), language).value();
}

TEST(CodePages, AlphabetsSurviveTheRoundTripInOneByte) {
    const std::pair<Language, std::u16string_view> alphabets[] = {{Language::French, u"àçéñßø©™"},
                                                                  {Language::Turkish, u"çĞğİıöŞşü"},
                                                                  {Language::Russian, u"АЯаяЁё№"},
                                                                  {Language::Czech, u"ČďěňŘšťůžŁąőŰţĐ„"},
                                                                  {Language::Greek, u"ΆΈΏΐΑΡΣΩαςωώ«»"}};
    for (const auto& [language, alphabet] : alphabets) {
        const CodePageTables tables = tables_of(language);
        for (const char16_t letter : alphabet) {
            // Below 0x100 means one byte; without this check a double-byte code could pass the
            // round trip.
            EXPECT_LT(tables.fromUnicode(letter), 0x100);
            EXPECT_EQ(tables.toUnicode(tables.fromUnicode(letter)), letter);
        }
    }
    // These fail the build, not the run. A 0 from to_unicode means that it has no character for
    // the byte.
    static_assert(from_unicode(u'α', CodePage::Windows1253) == 0xE1 && to_unicode(0xB0, CodePage::Windows1253) == 0);
    static_assert(from_unicode(u'ř', CodePage::Windows1250) == 0xF8 && to_unicode(0xC0, CodePage::Windows1251) == u'А');
}

TEST(CodePages, DoubleByteCodesConvert) {
    static_assert(big5(u'一') == 0x40A4 && gb(u'啊') == 0xA1B0 && sjis(u'あ') == 0xA082 && ksc(u'가') == 0xA1B0);
    const std::u16string traditional{big5(u'漢'), big5(u'語'), big5(u'。'), u'a'};
    EXPECT_EQ(tables_of(Language::ChineseTraditional).toUnicode(traditional), u"漢語。a");
    EXPECT_EQ(tables_of(Language::ChineseTraditional).toUnicode(traditional, OutputCodeSet::Simplified), u"汉语。a");
    const std::u16string simplified{gb(u'为'), gb(u'语'), gb(u'︵')};
    EXPECT_EQ(tables_of(Language::ChineseSimplified).toUnicode(simplified, OutputCodeSet::Simplified), u"为语︵");
    EXPECT_EQ(tables_of(Language::ChineseSimplified).toUnicode(simplified, OutputCodeSet::Traditional), u"為語︵");
    // A single-byte backslash reads as the yen sign in Japanese.
    EXPECT_EQ(tables_of(Language::Japanese).toUnicode(std::u16string{sjis(u'語'), sjis(u'ン'), u'\\'}), u"語ン¥");
    // The lone jamo comes out as a box. The phrase conversion takes fewer codes than this one: ！
    // converts here but is unmapped there.
    EXPECT_EQ(tables_of(Language::Korean).toUnicode(std::u16string{ksc(u'한'), ksc(u'！'), ksc(u'ㄱ')}), u"한！□");
    EXPECT_EQ(tables_of(Language::Korean).to_phrase_unicode(ksc(u'！')), kUnmapped);
}

TEST(CodePages, NoDoubleByteCodeConvertsToZero) {
    for (const CodeTableLayout& layout : {kBig5Table, kGbTable, kSjisTable, kKscTable}) {
        const CodePageTables tables = tables_of(layout.language);
        // Unassigned codes are included, so they too must convert to something other than 0. The
        // counter is an int because a 16-bit one would wrap after 0xFFFF and never end the loop.
        for (int code = 1; code <= 0xFFFF; ++code) ASSERT_NE(tables.toUnicode(static_cast<Code>(code)), 0) << code;
    }
}

TEST(CodePages, AMissingOrShortTableFails) {
    const test::TempDir folder;
    EXPECT_FALSE(CodePageTables::load(folder.path(), Language::Japanese));
    ASSERT_TRUE(write_file(folder / "tab_jp.dat", "too short"));
    EXPECT_FALSE(CodePageTables::load(folder.path(), Language::Japanese));
    // Greek loads from the same folder, which holds no table for it, so this language needs no
    // file.
    EXPECT_TRUE(CodePageTables::load(folder.path(), Language::Greek));
}

TEST(PrivateUse, HongKongCharactersReachTheirCodePoints) {
    // 0xE001 has no other code point to go to and comes back unchanged.
    for (const auto& [code, point] :
         {std::pair<char16_t, char32_t>{0xE000, 0x20547}, {0xE001, 0xE001}, {0xF2C6, 0x9FC7}, {0xF7EE, 0x27607}})
        EXPECT_EQ(OcrMapPrivateUse(code), point);
    // FA 40 first converts to the private 0xE000, which the expansion turns into U+20547: two
    // codes in, three UTF-16 units out.
    const std::u16string codes{from_lead_first(0xFA40), u'a'};
    EXPECT_EQ(expand_private_use(tables_of(Language::ChineseTraditional).toUnicode(codes)), u"\U00020547a");
}

TEST(TextUtil, TheTwoFoldingsSortAnUnderscoreDifferently) {
    // The underscore, 0x5F, lies between "A" at 0x41 and "a" at 0x61. The first result fits
    // folding to small letters, the second folding to capitals.
    EXPECT_GT(compareFold16(u"A", u"_"), 0);
    EXPECT_EQ(compareNFold16(u"A", u"_", 1), -1);
    EXPECT_EQ(compareNFold16(u"AbX", u"aBy", 2), 0);
    EXPECT_LT(compareFold16(u"AB", u"abc"), 0);
}

TEST(ModeWord, Decodes) {
    struct Case {
        std::uint32_t bits;
        OutputCodeSet output;
        RecogniserWord word;
    };
    using enum OutputCodeSet;
    constexpr RecogniserWord kOwnClassifier{.ideographs = true, .letters = true, .digits = true};
    // The low bits give the language and the higher ones options: 0x200 leaves letters, 0x100
    // ideographs, 0xC00 digits and signs. With none of these set the language decides, and 0 gets
    // the same recogniser word as Chinese but no output set.
    for (const auto& [bits, output, word] : {Case{0x1001, Traditional, kOwnClassifier},
                                             {0x1002, Simplified, kOwnClassifier},
                                             {0x1081, Simplified, kOwnClassifier},
                                             {0x40101, Traditional, {.ideographs = true, .mixed_pass = true}},
                                             {0x1201, Traditional, {.letters = true}},
                                             {0x41005, None, RecogniserWord::all_alphabetic()},
                                             {0x1205, None, {.letters = true}},
                                             {0x1C05, None, {.digits = true, .signs = true}},
                                             {0, None, kOwnClassifier},
                                             {0x1A, None, RecogniserWord::all_alphabetic()},
                                             {0x21D, None, {.letters = true}}}) {
        EXPECT_EQ(decode_mode(ModeMask(bits)).outputCodeSet, output) << bits;
        EXPECT_EQ(decode_mode(ModeMask(bits)).recogniserWord, word) << bits;
    }
    EXPECT_TRUE(decode_mode(ModeMask(0x2001)).vertical);
    // Bits 14 and 15 hold the pass option: 0xC000 >> 14 = 3.
    EXPECT_EQ(decode_mode(ModeMask(0xC005)).passOption, 3);
}

TEST(ModeWord, DecodesIntoEachRequest) {
    const PointRequest band = point_request(ModeMask(0x502002));
    EXPECT_EQ(band.reading.language, Language::ChineseSimplified);
    EXPECT_EQ(band.direction, TextDirection::Vertical);
    EXPECT_EQ(band.band_mode, BandMode::CameraBand);
    EXPECT_TRUE(band.turn_clockwise);
    // With 0x1000 and 0x2000 both set, neither direction wins.
    EXPECT_EQ(point_request(ModeMask(0x3005)).direction, TextDirection::Either);
    EXPECT_EQ(span_request(ModeMask(0x200005)).band_mode, BandMode::KeepFaint);
    EXPECT_TRUE(page_request(ModeMask(0x80005)).join_lines);
    EXPECT_FALSE(page_request(ModeMask(0x5)).join_lines);

    // A band is read horizontally, with the mixed pass whenever letters are asked for, and with only the marks that
    // its language takes.
    struct Case {
        std::uint32_t bits;
        RecogniserWord word;
        bool japanese_mark;
    };
    // 0x12003 asks for vertical text and lacks the mixed-pass bit 0x40000, yet the band is read
    // horizontally with the mixed pass. 0x10404 carries the same 0x10000 but another language, and
    // gets no Japanese mark.
    for (const auto& [bits, word, japanese_mark] :
         {Case{0x12003, {.ideographs = true, .letters = true, .digits = true, .mixed_pass = true}, true},
          {0x10404, {.ideographs = true, .digits = true}, false},
          {0x2005, RecogniserWord::all_alphabetic(), false}}) {
        const RecogParams reading = band_request(ModeMask(bits)).reading;
        EXPECT_FALSE(reading.vertical) << bits;
        EXPECT_EQ(reading.recogniserWord, word) << bits;
        EXPECT_EQ(reading.japaneseMark, japanese_mark) << bits;
    }
}

TEST(ModeWord, OnlyTheFourCjkLanguagesTakeTheCjkPageAnalysis) {
    using enum DocumentAnalysisLanguage;
    // Options above the low byte do not count here: 0x31001 is judged as 1. Adding 0x80 does:
    // 0x1081 is no longer taken as 1.
    for (const auto& [bits, analysis] : {std::pair(0x31001u, Cjk),
                                         {0x2u, Cjk},
                                         {0x21004u, Cjk},
                                         {0x0u, Cjk},
                                         {0x1081u, Alphabetic},
                                         {0x1005u, Alphabetic},
                                         {0x1021u, Alphabetic},
                                         {0x1Au, Alphabetic},
                                         {0x7Fu, Alphabetic}})
        EXPECT_EQ(documentAnalysisLanguageByModeMask(ModeMask(bits)), analysis) << bits;
}

TEST(ModeWord, MapsToAndFromIdentifiers) {
    // Translates one key and returns the others as they are, so that a translated name can be told
    // from an identifier.
    const Localiser localise = [](std::string_view key) { return std::string(key == "MLS_Hindi" ? "Hindi" : key); };
    for (const auto& [identifier, bits] : {std::pair("MLS_ChineseHongKong(Landscape)", 0x31001u),
                                           {"MLS_ChineseSimplified", 0x2u},
                                           {"MLS_Japanese(Portrait)", 0x12003u},
                                           {"MLS_Korean+Hanja", 0x21004u},
                                           {"MLS_Hindi", 0x1021u}}) {
        EXPECT_EQ(modeMaskFromString(identifier, localise).bits(), bits);
        EXPECT_EQ(stringFromModeMask(ModeMask(bits)), identifier);
    }
    EXPECT_EQ(modeMaskFromString("Hindi", localise).bits(), 0x1021u);
    // An unknown name gives a mode of 0 and no error.
    EXPECT_EQ(modeMaskFromString("Klingon", localise).bits(), 0u);
    // Mode 26 decodes, as 0x1A above, but has no identifier.
    EXPECT_EQ(stringFromModeMask(ModeMask(26)), std::nullopt);
    EXPECT_EQ(modeMaskFromLanguageID("MLS_Czech").bits(), 22u);
    EXPECT_EQ(modeMaskFromLanguageID("MLS_ChineseHongKong").bits(), 5u);
    EXPECT_EQ(arrayOfAvailableOCRLanguages().size(), 37u);
}

}  // namespace
}  // namespace pg::ocr
