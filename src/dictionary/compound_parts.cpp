#include "dictionary/compound_parts.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <array>
#include <map>

namespace pg {
namespace {

// A part shorter than this is more often a chance run of letters than a word: "ge", "in", "st". In a compound of
// three parts, whose every split point is one more chance, each part is longer.
constexpr qsizetype kShortestPart = 3;
constexpr qsizetype kShortestPartOfThree = 4;
// The longest compounds that any of these languages prints run to some sixty letters. A longer run of letters is no
// word, and trying its every split point would take minutes.
constexpr qsizetype kLongestCompound = 80;

using Letters = const char16_t*;  // a null one ends a list below

// How a language builds compounds. A word changes in front of another: the letters that join it
// ("bestand-s-naam", "Zugriff-s-methode", "boek-en-kast") are taken off, and the ending that it drops is put back: a
// noun's last "e" ("Schul-buch" of "Schule"), a verb's infinitive ending ("zoek-opdracht" of "zoeken",
// "Such-maschine" of "suchen"). A prefix that makes verbs of words is no part of a compound ("ver-diep" is
// "verdiepen"), and neither is an ending that makes adjectives and nouns, though it is a word too ("-lijk", corpse;
// "-bar", bar; Danish "-heden" of "-hed", as "hede", heath), nor in Finnish one of the endings of case and the
// particles that follow the whole compound.
struct CompoundRules {
    const char* language;
    qsizetype shortest;  // letters of a part: Finnish words of three letters are often chance runs before endings
    std::array<Letters, 7> joining;  // longest first
    std::array<Letters, 4> dropped;
    std::array<Letters, 8> prefixes;
    std::array<Letters, 28> endings;
};

constexpr CompoundRules kRules[] = {
    {"MLS_German",
     3,
     {u"es", u"en", u"er", u"s", u"n", u"e"},
     {u"e", u"en", u"n"},
     {u"ver", u"zer", u"ent", u"emp", u"miss"},
     {u"lich", u"heit", u"keit", u"schaft", u"bar", u"los", u"sam", u"haft"}},
    {"MLS_Dutch",
     3,
     {u"en", u"s", u"e"},
     {u"en"},
     {u"ver", u"ont", u"her"},
     {u"lijk", u"heid", u"schap", u"baar", u"loos", u"zaam", u"achtig", u"ster"}},
    {"MLS_Swedish",
     3,
     {u"s", u"a", u"e", u"u", u"o"},
     {u"a", u"e"},
     {u"för"},
     {u"lig", u"het", u"skap", u"bar", u"lös", u"tion"}},
    {"MLS_Danish",
     3,
     {u"s", u"e"},
     {u"e"},
     {u"for"},
     {u"lig", u"hed", u"hede", u"skab", u"bar", u"løs", u"som", u"tion"}},
    {"MLS_Norwegian",
     3,
     {u"s", u"e"},
     {u"e"},
     {u"for"},
     {u"lig", u"het", u"hete", u"skap", u"bar", u"løs", u"som", u"sjon"}},
    {"MLS_Finnish", 4, {u"n"}, {}, {}, {u"kin", u"kaan", u"kään", u"han", u"hän", u"ksi",  u"nsa",  u"nsä",  u"ssa",
                                        u"ssä", u"sta",  u"stä",  u"lla", u"llä", u"lta",  u"ltä",  u"lle",  u"mme",
                                        u"nne", u"set",  u"neet", u"nut", u"nyt", u"issa", u"issä", u"ista", u"istä"}},
};

const CompoundRules* rulesOf(const QString& language) {
    for (const CompoundRules& rules : kRules)
        if (language == QLatin1String(rules.language)) return &rules;
    return nullptr;
}

template <std::size_t size>
bool isListed(const std::array<Letters, size>& list, const QString& word) {
    return std::ranges::any_of(list, [&](Letters letters) { return letters && word == QString::fromUtf16(letters); });
}

// One word's splits, each part looked up once however often the splits meet it.
class Splitter {
public:
    Splitter(const CompoundRules& rules, const CompoundPartFinder& find) : rules_(rules), find_(find) {}

    // The parts of the word, each at least `shortest` letters long, with the last as long as it can be, as it
    // stands before inflected; `parts` of them, 2 or 3.
    std::vector<CompoundPart> split(const QString& word, int parts, qsizetype atLeast) {
        const qsizetype shortest = std::max(atLeast, rules_.shortest);
        for (const bool inflected : {false, true})
            for (qsizetype tail = word.size() - (parts - 1) * shortest; tail >= shortest; --tail) {
                const QString last = word.right(tail);
                if (isListed(rules_.endings, last)) continue;
                const auto found = lookUp(last, inflected);
                // The rules that take endings off make short words of chance letters too ("eensa" is not "ee"), and
                // the endings themselves of their inflected forms ("festligt" ends in "ligt", of "lig").
                if (!found || found->headword.size() < shortest || isListed(rules_.endings, found->headword)) continue;
                std::vector<CompoundPart> heads = headsOf(word.left(word.size() - tail), parts - 1, shortest);
                if (heads.empty()) continue;
                heads.push_back(*found);
                return heads;
            }
        return {};
    }

private:
    std::vector<CompoundPart> headsOf(const QString& word, int parts, qsizetype shortest) {
        if (parts == 1) {
            if (auto head = findHead(word, shortest)) return {*head};
            return {};
        }
        for (qsizetype tail = word.size() - shortest; tail >= shortest; --tail) {
            const auto second = findHead(word.right(tail), shortest);
            if (!second) continue;
            if (const auto first = findHead(word.left(word.size() - tail), shortest)) return {*first, *second};
        }
        return {};
    }

    // A part before the last, as it stands or without its linking letters, or with its dropped ending back.
    std::optional<CompoundPart> findHead(const QString& head, qsizetype shortest) {
        const auto asPart = [&](const QString& word) -> std::optional<CompoundPart> {
            if (isListed(rules_.prefixes, word)) return std::nullopt;
            return lookUp(word, false);
        };
        if (auto found = asPart(head)) return found;
        for (const Letters joining : rules_.joining) {
            if (!joining) break;
            const QString letters = QString::fromUtf16(joining);
            if (head.size() - letters.size() < shortest || !head.endsWith(letters)) continue;
            if (auto found = asPart(head.chopped(letters.size()))) return found;
        }
        for (const Letters dropped : rules_.dropped) {
            if (!dropped) break;
            if (auto found = asPart(head + QString::fromUtf16(dropped))) return found;
        }
        return std::nullopt;
    }

    std::optional<CompoundPart> lookUp(const QString& part, bool inflected) {
        const auto key = std::pair(part, inflected);
        const auto seen = seen_.find(key);
        if (seen != seen_.end()) return seen->second;
        return seen_[key] = find_(part, inflected);
    }

    const CompoundRules& rules_;
    const CompoundPartFinder& find_;
    std::map<std::pair<QString, bool>, std::optional<CompoundPart>> seen_;
};

bool isLetter(QChar c) {
    return c.isLetter() || c.isMark();
}

bool isAllLetters(const QString& word) {
    return std::ranges::all_of(word, isLetter);
}

// The word without the quotation marks and stops that print sets around it.
QString lettersOf(const QString& text) {
    qsizetype first = 0, end = text.size();
    while (first < end && !isLetter(text[first])) ++first;
    while (end > first && !isLetter(text[end - 1])) --end;
    return text.mid(first, end - first);
}

QString joined(const std::vector<CompoundPart>& parts, const std::function<QString(const CompoundPart&)>& text) {
    QStringList texts;
    for (const CompoundPart& part : parts) texts.append(text(part));
    return texts.join(" + ");
}

}  // namespace

bool writesCompoundsAsOneWord(const QString& language) {
    return rulesOf(language) != nullptr;
}

std::vector<CompoundPart> compoundParts(const QString& printed, const QString& language,
                                        const CompoundPartFinder& find) {
    const CompoundRules* rules = rulesOf(language);
    const QString word = lettersOf(printed);
    if (!rules || word.size() < 2 * kShortestPart || word.size() > kLongestCompound || !isAllLetters(word)) return {};
    // Two parts before three: the more split points, the likelier one is a chance.
    Splitter splitter(*rules, find);
    const QString lowered = word.toLower();
    if (auto parts = splitter.split(lowered, 2, kShortestPart); !parts.empty()) return parts;
    return splitter.split(lowered, 3, kShortestPartOfThree);
}

QString meaningOfParts(const std::vector<CompoundPart>& parts) {
    static const QRegularExpression separator("[,;]");
    return joined(parts, [](const CompoundPart& part) { return part.translation.section(separator, 0, 0).trimmed(); });
}

QString headwordOfParts(const std::vector<CompoundPart>& parts) {
    return joined(parts, [](const CompoundPart& part) { return part.headword; });
}

}  // namespace pg
