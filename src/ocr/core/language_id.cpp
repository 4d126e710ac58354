/*
 * Translates between mode words and the identifiers that screens and preferences use.
 * stringFromModeMask is the one place where an identifier is spelt; the lookups the other way
 * build lists of modes from the language table, name each through it and compare. The available
 * languages are built once, on first use, and shared.
 */
#include "ocr/core/language_id.h"

#include "ocr/core/language_profile.h"

namespace pg::ocr {
namespace {

bool is_written_both_ways(Language language) {
    return is_chinese(language) || language == Language::Japanese;
}

// The modes of a language that can be chosen on a screen.
std::vector<ModeMask> available_modes(Language language) {
    // Japanese carries its mark in every mode offered, so a mode chosen on a screen has it without
    // the caller adding it.
    const ModeMask plain(language, language == Language::Japanese ? ModeMask::kJapaneseMark : 0);
    if (!is_written_both_ways(language)) return {plain};
    return {plain, plain.with(ModeMask::kHorizontal), plain.with(ModeMask::kVertical)};
}

// Every mode that has a name. Unlike in the available languages, text written one way only is marked horizontal.
std::vector<ModeMask> named_modes() {
    std::vector<ModeMask> modes;
    // Hong Kong is Traditional Chinese with two more options, not a language of its own, so its
    // three modes are derived here.
    for (const ModeMask mode : available_modes(Language::ChineseTraditional))
        modes.push_back(mode.with(ModeMask::kHanCharacters | ModeMask::kJapaneseMark));
    for (const LanguageProfile& info : all_languages())
        for (const ModeMask mode : available_modes(info.language))
            modes.push_back(is_written_both_ways(info.language) ? mode : mode.with(ModeMask::kHorizontal));
    modes.emplace_back(Language::Korean, ModeMask::kHorizontal | ModeMask::kHanCharacters);
    return modes;
}

}  // namespace

ModeMask modeMaskFromString(std::string_view name, const Localiser& localise) {
    const std::string display_name = localise(name);
    // Both sides go through `localise`, so an identifier and its display name match alike. The
    // first match wins. Each mode here has a language from the table, so the optional holds a
    // value.
    for (const ModeMask mode : named_modes())
        if (localise(*stringFromModeMask(mode)) == display_name) return mode;
    return {};
}

std::optional<std::string> stringFromModeMask(ModeMask mode) {
    const LanguageProfile* info = language_info(mode.language());
    if (!info) return std::nullopt;
    std::string identifier = "MLS_" + std::string(info->name);
    if (mode.has(ModeMask::kHanCharacters)) {
        if (info->language == Language::ChineseTraditional) identifier = "MLS_ChineseHongKong";
        if (info->language == Language::Korean) identifier = "MLS_Korean+Hanja";
    }
    if (!is_written_both_ways(info->language)) return identifier;
    // Horizontal is tested first and wins if both bits are set.
    if (mode.has(ModeMask::kHorizontal)) return identifier + "(Landscape)";
    if (mode.has(ModeMask::kVertical)) return identifier + "(Portrait)";
    return identifier;
}

ModeMask modeMaskFromLanguageID(std::string_view identifier) {
    const auto& available = dictionaryOfAvailableOCRLanguages();
    const auto found = available.find(identifier);
    // The Hong Kong and Hanja identifiers come only from named_modes, so they get English here.
    return found != available.end() ? found->second : ModeMask(Language::English);
}

const std::map<std::string, ModeMask, std::less<>>& dictionaryOfAvailableOCRLanguages() {
    static const auto available = [] {
        std::map<std::string, ModeMask, std::less<>> modes;
        // Gives 37 entries: 28 languages with one mode and three with three.
        for (const LanguageProfile& info : all_languages())
            for (const ModeMask mode : available_modes(info.language)) modes[*stringFromModeMask(mode)] = mode;
        return modes;
    }();
    return available;
}

const std::vector<std::string>& arrayOfAvailableOCRLanguages() {
    static const auto sorted = [] {
        std::vector<std::string> identifiers;
        // The map iterates in key order, which makes the list sorted.
        for (const auto& [identifier, mode] : dictionaryOfAvailableOCRLanguages()) identifiers.push_back(identifier);
        return identifiers;
    }();
    return sorted;
}

DocumentAnalysisLanguage documentAnalysisLanguageByModeMask(ModeMask mode) {
    // A mode without a language counts as CJK, as None's row has those options; kOtherChineseSet
    // makes even Chinese alphabetic.
    const bool cjk = profile_of(mode.language()).cjk_options && !mode.has(ModeMask::kOtherChineseSet);
    return cjk ? DocumentAnalysisLanguage::Cjk : DocumentAnalysisLanguage::Alphabetic;
}

}  // namespace pg::ocr
