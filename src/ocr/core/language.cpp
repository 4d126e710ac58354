#include "ocr/core/language.h"

namespace pg::ocr {
namespace {

constexpr LanguageInfo kLanguages[] = {
    {Language::ChineseTraditional, "ChineseTraditional", "zh-Hant", Script::Chinese, CodePage::Big5},
    {Language::ChineseSimplified, "ChineseSimplified", "zh-Hans", Script::Chinese, CodePage::Gb2312},
    {Language::Japanese, "Japanese", "ja", Script::Japanese, CodePage::ShiftJis},
    {Language::Korean, "Korean", "ko", Script::Korean, CodePage::KsX1001},
    {Language::English, "English", "en", Script::English, CodePage::Latin1},
    {Language::French, "French", "fr", Script::WestEuropean, CodePage::Latin1},
    {Language::German, "German", "de", Script::WestEuropean, CodePage::Latin1},
    {Language::Dutch, "Dutch", "nl", Script::WestEuropean, CodePage::Latin1},
    {Language::Italian, "Italian", "it", Script::WestEuropean, CodePage::Latin1},
    {Language::Spanish, "Spanish", "es", Script::WestEuropean, CodePage::Latin1},
    {Language::Swedish, "Swedish", "sv", Script::WestEuropean, CodePage::Latin1},
    {Language::Portuguese, "Portuguese", "pt", Script::WestEuropean, CodePage::Latin1},
    {Language::Norwegian, "Norwegian", "no", Script::WestEuropean, CodePage::Latin1},
    {Language::Danish, "Danish", "da", Script::WestEuropean, CodePage::Latin1},
    {Language::Finnish, "Finnish", "fi", Script::WestEuropean, CodePage::Latin1},
    {Language::Turkish, "Turkish", "tr", Script::Turkish, CodePage::Windows1254},
    {Language::Russian, "Russian", "ru", Script::Russian, CodePage::Windows1251},
    {Language::Polish, "Polish", "pl", Script::EastEuropean, CodePage::Windows1250},
    {Language::Hungarian, "Hungarian", "hu", Script::EastEuropean, CodePage::Windows1250},
    {Language::Slovenian, "Slovenian", "sl", Script::EastEuropean, CodePage::Windows1250},
    {Language::Romanian, "Romanian", "ro", Script::EastEuropean, CodePage::Windows1250},
    {Language::Czech, "Czech", "cs", Script::EastEuropean, CodePage::Windows1250},
    {Language::Slovak, "Slovak", "sk", Script::EastEuropean, CodePage::Windows1250},
    {Language::Croatian, "Croatian", "hr", Script::EastEuropean, CodePage::Windows1250},
    {Language::Greek, "Greek", "el", Script::Greek, CodePage::Windows1253},
    {Language::Indonesian, "Indonesian", "id", Script::English, CodePage::Latin1},
    {Language::Arabic, "Arabic", "ar", Script::Arabic, CodePage::Unicode},
    {Language::Vietnamese, "Vietnamese", "vi", Script::Vietnamese, CodePage::Unicode},
    {Language::Malay, "Malay", "ms", Script::English, CodePage::Latin1},
    {Language::Thai, "Thai", "th", Script::Thai, CodePage::Unicode},
    {Language::Hindi, "Hindi", "hi", Script::Devanagari, CodePage::Unicode},
};

}  // namespace

std::span<const LanguageInfo> all_languages() {
    return kLanguages;
}

const LanguageInfo* language_info(Language language) {
    for (const LanguageInfo& info : kLanguages)
        if (info.language == language) return &info;
    return nullptr;
}

std::optional<Language> language_from_tag(std::string_view tag) {
    for (const LanguageInfo& info : kLanguages)
        if (info.tag == tag) return info.language;
    return std::nullopt;
}

CodePage code_page_of(Language language) {
    const LanguageInfo* info = language_info(language);
    return info ? info->code_page : CodePage::Latin1;
}

}  // namespace pg::ocr
