/*
 * Looks a word up in an unpacked Lingoes dictionary and turns the entry's own marks into HTML.
 * dictionaryWithString finds the folder by the dictionary's ID, checks that its files exist, opens
 * the reader and formats what it finds; translationWithString takes that result and strips the
 * tags. The formatting is a chain of text replacements in which each step counts on the ones
 * before it.
 */
#include "dictionary/offline/lingoes/lingoes_engine.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "dictionary/offline/imported_markup.h"
#include "dictionary/offline/lingoes/lingoes_reader.h"
#include "platform/qt_error.h"

namespace pg {
namespace {

constexpr char kDomain[] = "LingoesDictionaryTranslationEngine";

// In this order.
constexpr std::pair<const char*, const char*> kReplacements[] = {
    {"<![CDATA[", ""},
    {"]]>", ""},
    {"<x K=\"", "<font color=\""},
    {"</x>", "</font>"},
    {"<Y O=\"", "<a href=\""},
    {"<Y>", "<a>"},
    {"</Y>", "</a>"},
    {"<Ã>", "<span style=\"font-size:8pt;\">"},
    {"</Ã>", "</span>"},
    {"<Å>", "<span style=\"font-size:12pt;\">"},
    {"</Å>", "</span>"},
    {"<g>", "<strong>"},
    {"</g>", "</strong>"},
    {"<Í P=\"", "<div style=\""},
    {"</Í>", "</div>"},
    {"<Ô P=\"", "<span style=\""},
    {"</Ô>\"", "<span>"},
    {"<F>", "<div>"},
    {"</F>", "</div>"},
    {"<E>", "<div>"},
    {"</E>", "</div>"},
    {"<U>", "<div style=\"color:#c00000\">"},
    {"</U>", "</div>"},
    {"<M>", "<div style=\"color:#009900\">"},
    {"</M>", "</div>"},
    {"<Q>", "<li>"},
    {"</Q>", "</li>"},
    {"<W>", "<div style=\"color:#009999\">"},
    {"</W>", "</div>"},
    {"<R>", "<p>"},
    {"</R>", "</p>"},
    {"<ï>", "<li>"},
    {"</ï>", "</li>"},
    {"<h>", "<em>"},
    {"</h>", "</em>"},
    {"<l>", "<sup>"},
    {"</l>", "</sup>"},
    {"<n />", "<br />"},
    {"<u />", "<br />"},
    {"[?s]", "Synonym:"},
    {"[?a]", "Antonym:"},
    {"<J D=\"[?related]\">", "繼承用法: <br>"},
    {"<J D=\"[?phrases]\">", "習慣用語: <br>"},
    {"<J D=\"[?phrase]\">", "常用詞組: <br>"},
    {"<Ò>", "<div align=\"right\">"},
    {"</Ò>", "</div>"},
};

// Only the tags go; the text between them stays.
constexpr const char* kDroppedTags[] = {
    "<Ó>",  "</Ó>", "<Õ>",  "</Õ>", "<Ö>",  "</Ö>", "<Û>",  "<C>", "</C>", "<N>",
    "</N>", "<P>",  "</P>", "<H>",  "</H>", "<K>",  "</K>", "<T>", "</T>",
};

QRegularExpression anyCase(const char* pattern) {
    return QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption);
}

// The default argument is evaluated at the call, so the failure carries the caller's location.
Failure problem(const QString& reason, std::source_location where = std::source_location::current()) {
    return failure(kDomain, kParameterInvalidity, reason, where);
}

}  // namespace

Status LingoesDataParsingController::parseInflatedFileFromLd2File(const QString& ld2Path, const QString& directory) {
    return LingoesLd2Reader::parse(ld2Path, directory);
}

QString LingoesDictionaryTranslationEngine::formattedLingoesResultFromRawResult(QString text) {
    static const auto emptyElement = anyCase("<[^>n]+?/>");  // but not "<n />", the line break
    static const auto sound = anyCase("<Ë.*?/>");
    static const auto picture = anyCase("<img src=.*?/>");
    static const auto link = anyCase("<a href=\".*?\">");

    // Has to come before the table, which writes "<br />", an element that this pattern would
    // remove. An element with an "n" in it, such as <img src="a.png"/>, survives and becomes a
    // space below.
    text.remove(emptyElement);
    // Case matters here, unlike in the patterns: "<h>" becomes "<em>", while "<H>" is left for the
    // dropped tags.
    for (const auto& [mark, html] : kReplacements) text.replace(mark, html);
    // Links come after the table, which makes them: <Y O="w">w</Y> turns into <a href="w">w</a>
    // there and into <a>w</a> here.
    text.replace(sound, " ").replace(picture, " ").replace(link, "<a>");
    for (const char* tag : kDroppedTags) text.remove(tag);
    // Last, because the marks are not HTML: sanitized would discard <x K="red"> as an unknown tag,
    // but keeps the <font color="red"> made from it.
    return markup::sanitized(text);
}

QString LingoesDictionaryTranslationEngine::noHTMLResultFromHTMLResult(QString html) {
    // Tags that end a line become line breaks first, since withoutTags would run the lines
    // together: "<p>a</p><p>b</p>" gives "a" and "b" with an empty line between them.
    for (const char* tag : {"</a>", "<br />", "</div>", "</li>", "<p>", "</p>"}) html.replace(tag, "\n");
    return markup::withoutTags(html);
}

Result<QString> LingoesDictionaryTranslationEngine::dictionaryWithString(const LookupRequest& request) const {
    const auto folder = request.repository.dbPathOfLingoesWithDictionaryID(request.dictionary.dictionaryID);
    if (!folder) return problem("dictionary is nil");
    for (const auto& [what, path] : {std::pair<QString, QString>{"dictionary directory path", *folder + '/'},
                                     {"index file", *folder + "/dict.idx"},
                                     {"inflated file", *folder + "/dict.inflated"}})
        if (!QFileInfo::exists(path)) return problem(what + " does not exist:" + path);

    const auto reader = LingoesLd2Reader::open(*folder);
    if (!reader) return fail(problem("openLingoesFileMappingWithIdxFile failed").value().caused_by(reader.error()));
    // An entry is read into a buffer of 65,535 bytes that also holds its terminating zero; a longer one, in UTF-8, is
    // left out like a word that is not there.
    constexpr qsizetype kLongestEntryBytes = 65'533;
    return reader->lookup(request.text).map([](const QString& text) {
        // The raw entry is measured, before formatting, in bytes and not characters: 21,844
        // Chinese characters of 3 bytes make 65,532 and pass, one more makes 65,535 and gives an
        // empty success.
        return text.toUtf8().size() > kLongestEntryBytes ? QString() : formattedLingoesResultFromRawResult(text);
    });
}

Result<QString> LingoesDictionaryTranslationEngine::translationWithString(const LookupRequest& request) const {
    // Failures pass through map unchanged. Line ends are not kept here: "<div>a</div><div>b</div>"
    // gives "ab".
    return dictionaryWithString(request).map(markup::withoutTags);
}

}  // namespace pg
