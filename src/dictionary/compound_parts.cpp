#include "dictionary/compound_parts.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <array>

namespace pg {
namespace {

// A part shorter than this is more often a chance run of letters than a word: "ge", "in", "st".
constexpr qsizetype kShortestPart = 3;
// Compounds of more parts are rare, and each part more multiplies the lookups.
constexpr int kMostPartsBeforeTheLast = 2;

// How a word changes in front of another: the letters that join it ("bestand-s-naam", "Zugriff-s-methode",
// "boek-en-kast") are taken off, and the ending that it drops is put back: a noun's last "e" ("Schul-buch" of
// "Schule"), a verb's infinitive ending ("zoek-opdracht" of "zoeken", "Such-maschine" of "suchen").
struct Links {
    const char* language;
    std::array<const char16_t*, 6> joining;  // longest first; empty slots are null
    std::array<const char16_t*, 3> dropped;
};

constexpr Links kLinks[] = {
    {"MLS_German", {u"es", u"en", u"er", u"s", u"n", u"e"}, {u"e", u"en", u"n"}},
    {"MLS_Dutch", {u"en", u"s", u"e"}, {u"en"}},
    {"MLS_Swedish", {u"s", u"a", u"e", u"u", u"o"}, {u"a", u"e"}},
    {"MLS_Danish", {u"s", u"e"}, {u"e"}},
    {"MLS_Norwegian", {u"s", u"e"}, {u"e"}},
    {"MLS_Finnish", {u"n"}, {}},
};

const Links* linksOf(const QString& language) {
    for (const Links& links : kLinks)
        if (language == QLatin1String(links.language)) return &links;
    return nullptr;
}

// A part before the last, as it stands or without its linking letters, or with its dropped "e" back.
std::optional<CompoundPart> findHead(const QString& head, const Links& links, const CompoundPartFinder& find) {
    if (auto found = find(head, false)) return found;
    for (const char16_t* joining : links.joining) {
        if (!joining) break;
        const QString letters = QString::fromUtf16(joining);
        if (head.size() - letters.size() < kShortestPart || !head.endsWith(letters)) continue;
        if (auto found = find(head.chopped(letters.size()), false)) return found;
    }
    for (const char16_t* dropped : links.dropped) {
        if (!dropped) break;
        if (auto found = find(head + QString::fromUtf16(dropped), false)) return found;
    }
    return std::nullopt;
}

// The parts that what comes before the last part is made of: itself, or while `depth` allows, the parts that it
// splits into, the later ones as long as they can be.
std::vector<CompoundPart> headsOf(const QString& word, const Links& links, const CompoundPartFinder& find, int depth) {
    if (auto whole = findHead(word, links, find)) return {*whole};
    if (depth <= 1) return {};
    for (qsizetype tail = word.size() - kShortestPart; tail >= kShortestPart; --tail) {
        auto last = findHead(word.right(tail), links, find);
        if (!last) continue;
        std::vector<CompoundPart> heads = headsOf(word.left(word.size() - tail), links, find, depth - 1);
        if (heads.empty()) continue;
        heads.push_back(*last);
        return heads;
    }
    return {};
}

bool isAllLetters(const QString& word) {
    return std::ranges::all_of(word, [](QChar c) { return c.isLetter() || c.isMark(); });
}

QString joined(const std::vector<CompoundPart>& parts, const std::function<QString(const CompoundPart&)>& text) {
    QStringList texts;
    for (const CompoundPart& part : parts) texts.append(text(part));
    return texts.join(" + ");
}

}  // namespace

bool writesCompoundsAsOneWord(const QString& language) {
    return linksOf(language) != nullptr;
}

std::vector<CompoundPart> compoundParts(const QString& word, const QString& language, const CompoundPartFinder& find) {
    const Links* links = linksOf(language);
    if (!links || word.size() < 2 * kShortestPart || !isAllLetters(word)) return {};
    const QString lowered = word.toLower();
    // The last part as long as it can be: the first one found is the word that the compound is a kind of. A last
    // part as it stands comes before one inflected, whose ending rules make words of chance runs of letters too.
    for (const bool inflected : {false, true})
        for (qsizetype tail = lowered.size() - kShortestPart; tail >= kShortestPart; --tail) {
            const auto last = find(lowered.right(tail), inflected);
            if (!last) continue;
            std::vector<CompoundPart> parts =
                headsOf(lowered.left(lowered.size() - tail), *links, find, kMostPartsBeforeTheLast);
            if (parts.empty()) continue;
            parts.push_back(*last);
            return parts;
        }
    return {};
}

QString meaningOfParts(const std::vector<CompoundPart>& parts) {
    static const QRegularExpression separator("[,;]");
    return joined(parts, [](const CompoundPart& part) { return part.translation.section(separator, 0, 0).trimmed(); });
}

QString headwordOfParts(const std::vector<CompoundPart>& parts) {
    return joined(parts, [](const CompoundPart& part) { return part.headword; });
}

}  // namespace pg
