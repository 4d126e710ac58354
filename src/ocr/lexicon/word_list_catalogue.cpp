/*
 * Finds the files that hold a language's words and opens them. A constant table gives file names,
 * format and length limits; word_list_info picks the entry, and open_word_lists uses it to open
 * the word list and, where one is named, the root list.
 */
#include "ocr/lexicon/word_list_catalogue.h"

namespace pg::ocr {
namespace {

constexpr auto kCodePage = WordListFormat::CodePage;
constexpr auto kCategorised = WordListFormat::CategorisedCodePage;
constexpr auto kUtf16 = WordListFormat::Utf16;

// English has to stay first, because word_list_info falls back on the first entry. An entry
// without a last field has an empty root file name, and so no root list.
constexpr WordListInfo kLists[] = {
    {Language::English, "dict_eng.dat", kCategorised, 29, 24},
    {Language::French, "dict_fr.dat", kCodePage, 30, 30},
    {Language::German, "dict_ger.dat", kCodePage, 30, 30, "rootword_ger.dat"},
    {Language::Dutch, "dict_dut.dat", kCodePage, 30, 30},
    {Language::Italian, "dict_it.dat", kCodePage, 30, 30},
    {Language::Spanish, "dict_sp.dat", kCodePage, 30, 30},
    {Language::Swedish, "dict_swe.dat", kCodePage, 30, 30, "rootword_swe.dat"},
    {Language::Portuguese, "dict_pt.dat", kCodePage, 30, 30},
    {Language::Norwegian, "dict_no.dat", kCodePage, 30, 30},
    {Language::Danish, "dict_dk.dat", kCodePage, 30, 30},
    {Language::Finnish, "dict_fi.dat", kCodePage, 30, 30, "rootword_fi.dat"},
    {Language::Turkish, "dict_tky.dat", kCodePage, 30, 25},
    {Language::Russian, "dict_ru.dat", kCodePage, 30, 25},
    {Language::Polish, "dict_po.dat", kCodePage, 30, 30},
    {Language::Hungarian, "dict_hu.dat", kCodePage, 30, 30},
    {Language::Slovenian, "dict_slvn.dat", kCodePage, 30, 30},
    {Language::Romanian, "dict_ro.dat", kCodePage, 30, 30},
    {Language::Czech, "dict_cz.dat", kCodePage, 30, 30},
    {Language::Slovak, "dict_sk.dat", kCodePage, 30, 30},
    {Language::Croatian, "dict_cr.dat", kCodePage, 30, 30},
    {Language::Greek, "dict_gr.dat", kCodePage, 30, 30},
    {Language::Indonesian, "dict_id.dat", kCodePage, 29, 24},
    {Language::Arabic, "dict_ar.dat", kUtf16, 30, 22},
    {Language::Vietnamese, "dict_vn.dat", kUtf16, 30, 20},
    {Language::Malay, "dict_my.dat", kCodePage, 29, 24},
    {Language::Thai, "dict_th.dat", kUtf16, 30, 20},
    {Language::Hindi, "dict_in.dat", kUtf16, 30, 25},
};

}  // namespace

const WordListInfo& word_list_info(Language language) {
    for (const WordListInfo& info : kLists) {
        if (info.language == language) return info;
    }
    // Reached by a language without an entry of its own; the answer then names English as its
    // language, not the one asked for.
    return kLists[0];
}

Result<WordLists> open_word_lists(const std::filesystem::path& data_directory, Language language) {
    const WordListInfo& info = word_list_info(language);
    auto words = WordListFile::open(data_directory / info.file_name, info.format);
    if (!words) return fail(words.error());
    // The default WordListFile is not open and has no runs, so lookups in it answer Unsearchable.
    if (info.root_file_name.empty()) return WordLists{std::move(*words), {}};
    auto roots = WordListFile::open(data_directory / info.root_file_name, WordListFormat::CodePage);
    // The word list opened above is given up here too, so a caller does not get words without
    // their roots.
    if (!roots) return fail(roots.error());
    return WordLists{std::move(*words), std::move(*roots)};
}

}  // namespace pg::ocr
