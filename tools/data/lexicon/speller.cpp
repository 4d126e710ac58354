/*
 * Reads a Hunspell dictionary and spells out the word forms its affix rules allow. The constructor
 * loads the affix file and then the stems, whose flags name the affix classes they take.
 * for_each_form puts up to two suffixes on a stem and passes the results to add_prefixes if
 * prefixes are wanted; prefixed_stems uses the same step without a suffix. Stems and affixes are
 * folded on loading, so they are compared in lower case.
 */
#include "tools/data/lexicon/speller.h"

#include <algorithm>

#include "base/unicode.h"

namespace pg::data {
namespace {

bool shares_flag(const Speller::Flags& a, const Speller::Flags& b) {
    // An empty set shares nothing, so a setting that the affix file leaves out has no effect.
    return a.find_first_of(b) != Speller::Flags::npos;
}

std::string encoding_of(std::string_view affix_file) {
    for (const std::string_view line : lines_of(affix_file)) {
        // Runs on the raw bytes, before the encoding is known. The result is a copy, so it
        // outlives the buffer that the constructor moves away.
        if (line.starts_with("SET")) return std::string(split(line, " \t").at(1));
    }
    return "UTF-8";
}

// Gives one LetterSet for each letter place. "[^aeiou]y" becomes a set that excludes five vowels,
// followed by one that holds y.
std::vector<Speller::LetterSet> parse_condition(WordView pattern) {
    std::vector<Speller::LetterSet> condition;
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        if (pattern[at] == u'.') {
            // An empty set that excludes its letters excludes nothing, so it allows any letter.
            condition.push_back({{}, true});
        } else if (pattern[at] == u'[') {
            // Without a closing bracket the set runs to the end of the pattern, and the loop ends
            // there.
            const std::size_t end = std::min(pattern.find(u']', at), pattern.size());
            const WordView letters = pattern.substr(at + 1, end - at - 1);
            const bool excludes = letters.starts_with(u'^');
            condition.push_back({Word(letters.substr(excludes ? 1 : 0)), excludes});
            at = end;
        } else {
            condition.push_back({Word(1, pattern[at]), false});
        }
    }
    return condition;
}

bool allows(const Speller::LetterSet& set, char16_t letter) {
    return (set.letters.find(letter) == Word::npos) == set.excludes;
}

bool fits_end(const Speller::Affix& suffix, WordView word) {
    // The size is compared first because std::equal reads as many letters of the word as the
    // condition has. The condition is matched backwards from the end of the word.
    return word.size() >= suffix.condition.size() &&
           std::equal(suffix.condition.rbegin(), suffix.condition.rend(), word.rbegin(), allows) &&
           word.ends_with(suffix.strip);
}

bool fits_start(const Speller::Affix& prefix, WordView word) {
    return word.size() >= prefix.condition.size() &&
           std::equal(prefix.condition.begin(), prefix.condition.end(), word.begin(), allows) &&
           word.starts_with(prefix.strip);
}

void apply_suffix(const Speller::Affix& suffix, WordView word, Word& result) {
    // The word must have passed fits_end, or the subtraction could wrap around. With y to strip
    // and ies to add, city becomes cities.
    result.assign(word.substr(0, word.size() - suffix.strip.size())).append(suffix.add);
}

Word with_prefix(const Speller::Affix& prefix, WordView word) {
    // The stem goes through here without a fits_start test of its own, since that looks at the
    // suffixed form; min keeps substr in range if the stem is shorter than strip.
    return prefix.add + Word(word.substr(std::min(prefix.strip.size(), word.size())));
}

}  // namespace

Speller::Speller(std::string_view name, ocr::Language language) : language_(language) {
    const std::string path = "hunspell/" + std::string(name);
    std::string affixes = read_source(path + ".aff");
    const std::string encoding = encoding_of(affixes);
    // A flag that was one byte is one character once the file is recoded.
    if (encoding != "UTF-8") flag_format_ = FlagFormat::Character;
    // The affixes must come first: reading the stems needs the flag format, the aliases and the
    // unusable flags.
    read_affixes(recode(std::move(affixes), encoding));
    read_stems(recode(read_source(path + ".dic"), encoding));
}

// Settings act on the lines after them. A FLAG line has to precede the flags it describes, and
// FORBIDDENWORD the affixes it is to rule out.
void Speller::read_affixes(std::string_view text) {
    for (const std::string_view line : lines_of(text)) {
        const auto fields = split(line, " \t");
        if (fields.size() < 2) continue;
        const std::string_view key = fields[0];
        if (key == "FLAG") {
            flag_format_ = fields[1] == "long"  ? FlagFormat::BytePair
                           : fields[1] == "num" ? FlagFormat::Number
                                                : FlagFormat::Character;
        } else if (key == "AF") {
            // The first AF line gives the number of aliases and lands at index 0, so the aliases
            // themselves count from 1.
            aliases_.push_back(parse_flags(fields[1]));
        } else if (key == "NEEDAFFIX") {
            needs_affix_ = parse_flags(fields[1]);
        } else if (key == "CIRCUMFIX") {
            circumfix_ = parse_flags(fields[1]);
        } else if (key == "FORBIDDENWORD" || key == "ONLYINCOMPOUND") {
            // Both settings add to one set, since words marked by either are not wanted as stems.
            unusable_ += parse_flags(fields[1]);
        } else if ((key == "PFX" || key == "SFX") && fields.size() >= 4) {
            read_affix(fields);
        }
    }
}

void Speller::read_affix(const std::vector<std::string_view>& fields) {
    const Flags flag = parse_flags(fields[1]);
    if (flag.empty()) return;
    Affixes& affixes = fields[0] == "PFX" ? prefixes_ : suffixes_;
    // The first line of a class, such as "SFX A Y 2", creates its entry and says whether it
    // combines with affixes of the other kind. Later lines with the same flag are its rules.
    if (const bool is_heading = affixes.try_emplace(flag[0]).second; is_heading) {
        combines_[flag[0]] = fields[2] == "Y";
        return;
    }

    const std::size_t slash = fields[3].find('/');
    Affix affix{text_of_field(fields[2]), text_of_field(fields[3].substr(0, slash)), {}, {}, combines_[flag[0]]};
    // A rule without a condition fits any word that ends or begins with its strip text.
    if (fields.size() > 4) affix.condition = parse_condition(text_of_field(fields[4]));
    if (slash != std::string_view::npos) affix.continuation = flags_or_alias(fields[3].substr(slash + 1));
    // Affixes that add a hyphen, an apostrophe or a digit are dropped, and so are those that lead
    // to an unusable form.
    if (is_all_letters(affix.add) && !shares_flag(affix.continuation, unusable_)) {
        affixes[flag[0]].push_back(std::move(affix));
    }
}

void Speller::read_stems(std::string_view text) {
    for (const std::string_view line : lines_of(text)) {
        const std::string_view entry = line.substr(0, line.find_first_of(" \t"));
        const std::size_t slash = entry.find('/');
        const Word word = to_utf16(entry.substr(0, slash));
        const Flags flags = slash == std::string_view::npos ? Flags() : flags_or_alias(entry.substr(slash + 1));
        if (word.empty() || shares_flag(flags, unusable_)) continue;
        // The capital is looked for in the unfolded word, as folding removes it.
        stems_.push_back({folded(word, language_), flags, has_capital(word)});
    }
}

Speller::Flags Speller::parse_flags(std::string_view text) const {
    Flags flags;
    switch (flag_format_) {
        case FlagFormat::Character: return to_utf32(text);
        case FlagFormat::Byte:
            for (const std::uint8_t byte : bytes_of(text)) flags += byte;
            break;
        case FlagFormat::BytePair:
            // Two bytes make one flag, high byte first: "Aa" is 0x4161. An odd byte at the end is
            // ignored.
            for (std::size_t at = 0; at + 1 < text.size(); at += 2) flags += load_u16be(&bytes_of(text)[at]);
            break;
        case FlagFormat::Number:
            // "540,630" gives the two flags 540 and 630.
            for (const std::string_view number : split(text, ",")) flags += static_cast<char32_t>(number_in(number));
            break;
    }
    return flags;
}

Speller::Flags Speller::flags_or_alias(std::string_view text) const {
    if (aliases_.empty()) return parse_flags(text);
    // Once the file has aliases, the text is an index and not a flag: "3" takes the third alias.
    // Zero, text without a number and an index past the end give no flags.
    const auto index = static_cast<std::size_t>(number_in(text));
    return index > 0 && index < aliases_.size() ? aliases_[index] : Flags();
}

Word Speller::text_of_field(std::string_view field) const {
    // Hunspell writes 0 for an empty strip or add text.
    return field == "0" ? Word() : folded(to_utf16(field), language_);
}

const std::vector<Speller::Affix>& Speller::suffixes(char32_t flag) const {
    // The result is a reference, so an unknown flag needs an empty vector that outlasts the call.
    static const std::vector<Affix> kNone;
    const auto found = suffixes_.find(flag);
    return found == suffixes_.end() ? kNone : found->second;
}

bool Speller::stands_alone(const Flags& flags) const {
    return !shares_flag(flags, needs_affix_) && !shares_flag(flags, circumfix_);
}

void Speller::for_each_form(const Stem& stem, Expansion expansion,
                            const std::function<void(const Form&)>& visit) const {
    const auto offer = [&](WordView word, const Affix* suffix) {
        const Form form{word, stem.word, suffix};
        // With a suffix its own continuation decides, not the stem's flags, so a stem that needs
        // an affix is left out itself while its suffixed forms are visited. Prefixes are tried in
        // either case.
        if (stands_alone(suffix ? suffix->continuation : stem.flags)) visit(form);
        if (expansion.prefixes) add_prefixes(stem, form, visit);
    };

    offer(stem.word, nullptr);
    // Both buffers are overwritten for each affix, so a visitor must copy a form that it wants to
    // keep.
    Word once;
    Word twice;
    for (const char32_t flag : stem.flags) {
        // A stem's flags also name prefix classes and markers; for those suffixes returns an empty
        // list.
        for (const Affix& first : suffixes(flag)) {
            if (!fits_end(first, stem.word)) continue;
            apply_suffix(first, stem.word, once);
            offer(once, &first);
            if (!expansion.second_suffixes) continue;
            // A second suffix comes from the classes that the first one names, and its condition
            // is tested on the word with the first already in place.
            for (const char32_t next_flag : first.continuation) {
                for (const Affix& second : suffixes(next_flag)) {
                    if (!fits_end(second, once)) continue;
                    apply_suffix(second, once, twice);
                    offer(twice, &second);
                }
            }
        }
    }
}

std::vector<Speller::Stem> Speller::prefixed_stems(const Stem& stem) const {
    std::vector<Stem> prefixed;
    add_prefixes(stem, {stem.word, stem.word, nullptr}, [&](const Form& form) {
        // The new stems keep the flags of the old one, so they can take its suffixes in turn.
        prefixed.push_back({Word(form.word), stem.flags, stem.has_capital});
    });
    return prefixed;
}

void Speller::add_prefixes(const Stem& stem, const Form& form, const std::function<void(const Form&)>& visit) const {
    const bool is_circumfix = form.suffix && shares_flag(form.suffix->continuation, circumfix_);
    const auto add_with = [&](const Flags& flags) {
        for (const char32_t flag : flags) {
            const auto found = prefixes_.find(flag);
            if (found == prefixes_.end()) continue;
            for (const Affix& prefix : found->second) {
                // A prefix and a suffix meet only if both classes were marked Y in their headings.
                if (form.suffix && !(prefix.combines && form.suffix->combines)) continue;
                // The two halves of a circumfix go together: a suffix marked as one takes only
                // prefixes marked so, and an unmarked form takes only unmarked prefixes.
                if (shares_flag(prefix.continuation, circumfix_) != is_circumfix) continue;
                // A prefix that adds what it strips would repeat the form.
                if (prefix.add == prefix.strip || !fits_start(prefix, form.word)) continue;
                // The stem gets the prefix as well, so the visitor sees the form beside a stem
                // that begins alike.
                visit({with_prefix(prefix, form.word), with_prefix(prefix, stem.word), form.suffix});
            }
        }
    };
    add_with(stem.flags);
    // A suffix can open prefix classes of its own, which the stem's flags do not name.
    if (form.suffix) add_with(form.suffix->continuation);
}

}  // namespace pg::data
