// Looks words up as the camera screen does, with the dictionary that a new reader of the language starts with,
// for measuring and for comparing data.

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <iostream>

#include "dictionary/language_identifiers.h"
#include "dictionary/translation_controller.h"
#include "ocr/controller/ocr_controller.h"
#include "platform/qt_error.h"

namespace pg {
namespace {

constexpr char kDescription[] = R"(Answers each line IDENTIFIER<TAB>WORD on the standard input with one line of JSON:
  {"found": true, "headword": "kulturell", "meaning": "cultural", "ms": 0.2}
IDENTIFIER names the language of the print, such as MLS_German. English is looked up in the word database, in
Chinese; Chinese in the word database, in English; every other language in its bundled dictionary, in English.)";

// The first meaning of a short translation, as plain text.
QString firstMeaning(const QString& translation) {
    static const QRegularExpression separator("[,;；，]");
    return translation.section(separator, 0, 0).trimmed();
}

class LookupProbe {
public:
    LookupProbe() : dictionary_(UserDefaults(settings_.filePath("settings.plist"))) {
        dictionary_.setClassOfDataSourceRepository({});
        dictionary_.setRootFormsOf(ocr_);
    }

    QJsonObject answer(const QString& identifier, const QString& word) {
        const DictionaryChoice choice = choiceOfNewReader(identifier);
        QElapsedTimer clock;
        clock.start();
        const auto found =
            dictionary_.translationOfWordForms(word, choice.fromLanguage, choice.toLanguage, choice.engineType);
        const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        QJsonObject reply{{"found", !found.translation.isEmpty()},
                          {"headword", found.headword},
                          {"meaning", firstMeaning(found.translation)},
                          {"ms", ms}};
        if (found.translation.isEmpty() && found.error) reply.insert("error", failureReason(*found.error));
        return reply;
    }

private:
    // What the language wheel and the quick start give a reader who has chosen nothing else.
    DictionaryChoice choiceOfNewReader(const QString& identifier) const {
        const QString from = LanguageIDs::landscapeMLSLanguageIDFromProtoLanguage(
            LanguageIDs::protoLanguageCodeFromMLSLanguageID(identifier));
        if (identifier == "MLS_English") return {DictionaryEngineType::VantaRex, identifier, "MLS_ChineseSimplified"};
        if (identifier.startsWith("MLS_Chinese")) return {DictionaryEngineType::VantaRex, from, "MLS_English"};
        return {DictionaryEngineType::Collins, from, "MLS_English"};
    }

    QTemporaryDir settings_;
    VXOCRController ocr_;
    VXDictionaryTranslationController dictionary_;
};

}  // namespace
}  // namespace pg

int main(int argc, char** argv) {
    using namespace pg;
    qputenv("QT_LOGGING_RULES", "default.warning=false");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);

    QCommandLineParser options;
    options.setApplicationDescription(kDescription);
    options.addHelpOption();
    options.process(application);

    LookupProbe probe;
    for (std::string line; std::getline(std::cin, line);) {
        const QStringList fields = QString::fromStdString(line).split(u'\t');
        const QJsonObject reply = probe.answer(fields.value(0), fields.value(1).trimmed());
        std::cout << QJsonDocument(reply).toJson(QJsonDocument::Compact).toStdString() << std::endl;
    }
}
