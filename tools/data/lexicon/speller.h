#pragma once

#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tools/data/lexicon/sources.h"

namespace pg::data {

// A spelling dictionary in the Hunspell format: stems, and the affixes that each takes. All text is folded.
class Speller {
public:
    using Flags = std::u32string;

    struct Stem {
        Word word;
        Flags flags;
        bool has_capital = false;
    };

    // Which letters may stand at one place of the stem; an excluding set of none allows any.
    struct LetterSet {
        Word letters;
        bool excludes = false;
    };

    struct Affix {
        Word strip;
        Word add;
        std::vector<LetterSet> condition;
        Flags continuation;
        bool combines = false;  // With an affix at the word's other end.
    };

    struct Form {
        WordView word;
        WordView lemma;       // The stem, with the form's prefix.
        const Affix* suffix;  // The last one added, if any.
    };

    struct Expansion {
        bool prefixes = true;
        bool second_suffixes = true;
    };

    // Reads hunspell/NAME.aff and NAME.dic, without the stems that are forbidden or only parts of compounds.
    Speller(std::string_view name, ocr::Language language);

    const std::vector<Stem>& stems() const { return stems_; }
    const std::vector<Affix>& suffixes(char32_t flag) const;

    // Each form of the stem, itself included unless it needs an affix. A form may come more than once.
    void for_each_form(const Stem& stem, Expansion expansion, const std::function<void(const Form&)>& visit) const;

    // The stem with each of its prefixes, as stems of their own.
    std::vector<Stem> prefixed_stems(const Stem& stem) const;

private:
    enum class FlagFormat { Byte, Character, BytePair, Number };
    using Affixes = std::unordered_map<char32_t, std::vector<Affix>>;

    void read_affixes(std::string_view text);
    void read_affix(const std::vector<std::string_view>& fields);
    void read_stems(std::string_view text);
    Flags parse_flags(std::string_view text) const;
    Flags flags_or_alias(std::string_view text) const;
    Word text_of_field(std::string_view field) const;

    void add_prefixes(const Stem& stem, const Form& form, const std::function<void(const Form&)>& visit) const;
    bool stands_alone(const Flags& flags) const;

    ocr::Language language_;
    FlagFormat flag_format_ = FlagFormat::Byte;
    std::vector<Flags> aliases_;  // From 1; the first line only counts the others.
    Flags needs_affix_;
    Flags circumfix_;
    Flags unusable_;
    std::unordered_map<char32_t, bool> combines_;
    Affixes prefixes_;
    Affixes suffixes_;
    std::vector<Stem> stems_;
};

}  // namespace pg::data
