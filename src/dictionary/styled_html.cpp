#include "dictionary/styled_html.h"

#include <QRegularExpression>

#include "dictionary/language_identifiers.h"
#include "dictionary/prototype_word_controller.h"
#include "platform/bundle.h"
#include "platform/qt_error.h"

namespace pg {
namespace {

constexpr char kStringsTable[] = "VXDictionaryTranslationController";

using Fields = QHash<QString, QString>;

QString escaped(const QString& text) {
    return text.toHtmlEscaped().replace('\n', "<br>").replace("&lt;BR&gt;", "<br>");
}

// Replaces each {{name}} in one pass, so that a value that looks like a field stays as it is.
QString filled(const QString& templateName, const Fields& fields = {}) {
    static const QRegularExpression field(R"(\{\{(\w+)\}\})");
    const QString text = Bundle::main().text(templateName, "html").value_or(QString());
    QString page;
    qsizetype position = 0;
    for (const QRegularExpressionMatch& match : field.globalMatch(text)) {
        page += text.sliced(position, match.capturedStart() - position) + fields.value(match.captured(1));
        position = match.capturedEnd();
    }
    return page + text.sliced(position);
}

QString paragraph(const char* styleClass, const QString& text) {
    return text.isEmpty() ? QString() : QString("<p class=\"%1\">%2</p>").arg(styleClass, escaped(text));
}

QString message(const char* key) {
    return Bundle::main().localizedString(key, kStringsTable);
}

QString languageName(const QString& identifier) {
    return Bundle::main().localizedString(LanguageIDs::protoLanguageCodeFromMLSLanguageID(identifier));
}

QString sourceLine(const BaseDictionaryTranslationEngine& engine, const LookupRequest& request) {
    QStringList pieces{Bundle::main().localizedString(engine.engineName())};
    if (engine.isSpecialDictionary())
        pieces.append(request.dictionary.displayName);
    else if (!request.fromLanguage.isEmpty() && !request.toLanguage.isEmpty())
        pieces.append(languageName(request.fromLanguage) + " → " + languageName(request.toLanguage));
    pieces.removeAll(QString());
    return pieces.join(" · ");
}

// A dictionary on this computer that lacks the word says so; the footer names it.
QString missBody(const BaseDictionaryTranslationEngine& engine, const EngineAnswer& answer) {
    const bool isUnreachable = answer.error && answer.error->code == kNetworkFailed;
    const char* title = isUnreachable        ? "MLS_ServiceUnavailable"
                        : engine.isOffline() ? "MLS_NotInDictionary"
                                             : "MLS_NoResult";
    return filled("BodyEmpty_Default",
                  {{"title", escaped(message(title))},
                   {"detail", escaped(isUnreachable ? failureReason(*answer.error) : message("MLS_NoResultHint"))}});
}

// Under the heading, what the answer is of where it is not of the word itself: a form of it, or only the beginning of
// a reading that ran on past a word. The word in other characters that look the same, or without its quotation
// marks, is the word itself.
QString whatWasFound(const LookupRequest& request, const EngineAnswer& answer) {
    const QString& found = answer.translatedText;
    if (PrototypeWordController::isWordAsItStands(found, request.text)) return {};
    const bool isBeginning = PrototypeWordController::isBeginningOf(found, request.text, request.fromLanguage);
    return message(isBeginning ? "MLS_OnlyItsBeginning" : "MLS_BaseForm") + ' ' + found;
}

}  // namespace

QString styledHTMLResultWithDictionaryResult(const BaseDictionaryTranslationEngine& engine,
                                             const LookupRequest& request, const EngineAnswer& answer) {
    const bool hasEntry = engine.hasHTMLEntries() && !answer.dictionaryResult.isEmpty();
    QString translation = answer.translationResult;
    if (!hasEntry && translation.isEmpty()) translation = answer.dictionaryResult;
    // An imported dictionary's translation is its whole entry again, without the formatting.
    if (hasEntry && engine.isSpecialDictionary()) translation.clear();
    const bool isFromChinese = request.fromLanguage.startsWith("MLS_Chinese");

    QString page = filled(engine.dictionaryHTMLHeaderFileName(), {{"style", filled("Style")}});
    // The reading is of what was found, so it follows the note that names that.
    const QString notes = paragraph("note", translation.isEmpty() ? QString() : whatWasFound(request, answer)) +
                          paragraph("note", isFromChinese ? answer.pinyin : QString());
    page += filled("Heading_Default", {{"phrase", escaped(request.text)}, {"notes", notes}});
    if (!translation.isEmpty())
        page += filled("BodyTranslation_Default",
                       {{"translation", escaped(translation)},
                        {"notes", paragraph("note", isFromChinese ? QString() : answer.pinyin)}});
    if (hasEntry) page += filled("BodyDictionary_Default", {{"entry", answer.dictionaryResult}});
    if (answer.isMiss()) page += missBody(engine, answer);
    return page + filled("Footer", {{"source", escaped(sourceLine(engine, request))}});
}

}  // namespace pg
