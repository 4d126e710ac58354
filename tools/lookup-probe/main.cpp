// Looks words up as the camera screen does, with the dictionary that a new reader of the language starts with,
// for measuring and for comparing data.

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <iostream>

#include "dictionary/language_identifiers.h"
#include "dictionary/line_phrases.h"
#include "dictionary/translation_controller.h"
#include "judge.h"
#include "ocr/controller/ocr_controller.h"
#include "platform/qt_error.h"

namespace pg {
namespace {

// This text is what --help prints, tabs spelled out as <TAB> because the raw string would show
// real ones as blanks. It is the one description of the input and output formats, so a key added
// to a reply or a changed status has to be told here too.
constexpr char kDescription[] = R"(Answers each line IDENTIFIER<TAB>WORD on the standard input with one line of JSON:
  {"found": true, "headword": "kulturell", "meaning": "cultural", "ms": 0.2}
A line IDENTIFIER<TAB>WORD<TAB>LINE looks the word up as read in that line of print, where it stands as a whole word,
as the camera does: "MLS_French<TAB>même<TAB>Il parle en même temps." finds "en même temps".
IDENTIFIER names the language of the print, such as MLS_German. English is looked up in the word database, in
Chinese; Chinese in the word database, in English; every other language in its bundled dictionary, in English.

With --yardstick FOLDER it measures instead, writing a line of JSON for each language: the share of the running
words of a text that it did not write (dasher's training texts) that find an entry, and the share of the inflected
forms in FOLDER/forms_TAG.tsv (lines IDENTIFIER<TAB>FORM<TAB>BASE[<TAB>OTHER...], made by the build's target
"yardstick") that find the entry of their base, or of another form of the same word that the dictionary lists.

With --whole each answer also gives the whole short translation, as the camera's bubble shows it:
  {"found": true, "headword": "bei", "meaning": "at", "ms": 0.2, "translation": "at, with, near, by"}

With --judge FILE [FILE...] it judges instead the meanings shown for each word of the files (lines
IDENTIFIER<TAB>WORD<TAB>SENSE|...[<TAB>SENTENCE...], as in tools/data/judged) against the senses that a reader
accepts there: whether the first sense shown is one of them ("right_first"), and whether one of them is among the
first three shown ("among_three"), the word looked up alone and as read in its sentence ("..._in_line"; alone where
a line gives no sentence). It writes a line of JSON for each language and one for all of them, for each file and,
given several, for all the files together ("file": "all"); each word not right first, alone or in its line, goes to
the standard error with what was shown alone and in its line.

An identifier that names no language is refused: its line is answered with an error, and the probe ends with status 2.)";

// The same option objects are registered in main and asked for with isSet and value, so an
// option's name is spelled in one place.
const QCommandLineOption kYardstick("yardstick", "Measure on the texts and the forms in <folder>.", "folder");
// The option takes a single value, so only the first file comes through it. The others arrive as
// positional arguments, and main puts the two together.
const QCommandLineOption kJudge("judge",
                                "Judge the meanings shown for the words in <file> and in the files named after it.",
                                "file");
// Used only when answering standard input: LookupProbe::answer puts the translation into each
// reply for a known language, and main takes it out again unless this is set.
const QCommandLineOption kWhole("whole", "Give the whole short translation of each word, as the bubble shows it.");

// Whether the identifier names a language that the program knows, with or without the orientation of its print.
bool isKnownLanguage(const QString& identifier) {
    // The identifier is first brought down to its language code, which carries no orientation, and
    // that code is sought in the list. The whole program accepts or refuses an identifier by this
    // one test.
    return LanguageIDs::protoLanguages().contains(LanguageIDs::protoLanguageCodeFromMLSLanguageID(identifier));
}

// The running words taken from each text, from its start.
constexpr int kMostRunningWords = 20'000;

// A row of the yardstick: `identifier` goes to the look-up, `tag` completes the name
// forms_TAG.tsv. `file` is null for a language that has no text, and measure then leaves the
// running words out.
struct Text {
    const char* identifier;
    const char* tag;
    const char* file;  // under the dasher folder
};

// The order of the rows is the order of the lines written by --yardstick. An identifier that
// isKnownLanguage refuses would not stop the run: its look-ups would all count as not found.
constexpr Text kTexts[] = {
    {"MLS_English", "en", "training_english_GB.txt"},
    {"MLS_German", "de", "training_german_DE.txt"},
    {"MLS_French", "fr", "training_french_FR.txt"},
    {"MLS_Spanish", "es", "training_spanish_ES.txt"},
    {"MLS_Italian", "it", "training_italian_IT.txt"},
    {"MLS_Portuguese", "pt", "training_portuguese_BR.txt"},
    {"MLS_Russian", "ru", "training_russian_RU.txt"},
    {"MLS_Dutch", "nl", "training_dutch_NL.txt"},
    {"MLS_Swedish", "sv", "training_swedish_SE.txt"},
    {"MLS_Danish", "da", "training_danish_DK.txt"},
    {"MLS_Finnish", "fi", "training_finnish_FI.txt"},
    {"MLS_Polish", "pl", "training_polish_PL.txt"},
    {"MLS_Czech", "cs", "training_czech_CS.txt"},
    {"MLS_Hungarian", "hu", "training_hungarian_HU.txt"},
    {"MLS_Turkish", "tr", "training_turkish_TR.txt"},
    {"MLS_Greek", "el", "training_greek_GR.txt"},
    {"MLS_Norwegian", "no", nullptr},
    {"MLS_Croatian", "hr", nullptr},
    {"MLS_Romanian", "ro", nullptr},
    {"MLS_Slovak", "sk", nullptr},
    {"MLS_Slovenian", "sl", nullptr},
    {"MLS_Indonesian", "id", nullptr},
};

// The words of a text as a reader meets them: runs of letters, without those that hold a digit, and without web and
// mail addresses, which nobody looks up ("http", "www", "html").
QStringList runningWords(const QString& text, int most) {
    // The blanks on both sides bound the match, so a bracket or comma that touches an address goes
    // with it. Being static, the expression is compiled once for all texts.
    static const QRegularExpression address(R"(\S*(?:://|www\.|@)\S*)");
    QStringList words;
    QString word;
    // Ends the current run of letters. The test for an empty run matters because separators often
    // follow each other: after the comma in "ja, nein" the blank must not add an empty word.
    const auto end = [&] {
        if (!word.isEmpty()) words.append(word);
        word.clear();
    };
    // Works on a copy, since replace changes the string it is called on. The addresses have to go
    // before the text is cut up, as their pieces would look like ordinary words afterwards.
    const QString prose = QString(text).replace(address, " ");
    for (const QChar c : prose) {
        // The count grows only in end(), which also empties `word`. So when this stops the loop no
        // half-read word is left, and the call after the loop cannot push the list past `most`.
        if (words.size() >= most) break;
        // Combining marks belong to the word: an "e" followed by a separate accent would otherwise
        // break it in two. An apostrophe is neither letter nor mark, so "l'eau" gives "l" and
        // "eau".
        if (c.isLetter() || c.isMark())
            word += c;
        else
            end();
    }
    // A text that ends in a letter has no separator to finish its last word.
    end();
    return words;
}

// The first meaning of a short translation, as plain text.
QString firstMeaning(const QString& translation) {
    // An empty list of senses gives an empty string here, so a word without a translation needs no
    // case of its own.
    return sensesShown(translation).value(0);
}

// A short translation on one line, as the camera's bubble shows it: without the line breaks of its markup.
QString asTheBubbleShowsIt(const QString& translation) {
    // The break becomes a blank, not nothing, so that "at,<br>with" does not run together;
    // simplified() then folds double blanks into one and trims the ends, giving "at, with".
    return QString(translation).replace("<BR>", " ", Qt::CaseInsensitive).simplified();
}

// Where the word stands in the line: as a whole word, or in a line of a script without spaces, where it first
// stands; -1 where the line does not hold it.
qsizetype placeInLine(const QString& word, const QString& line) {
    // The whole word is tried first because a plain search takes the earliest match, even inside a
    // longer word: for "en" in "Il vient en train" it would stop within "vient".
    const qsizetype whole = indexOfWordInLine(word, line);
    return whole >= 0 ? whole : line.indexOf(word);
}

// Holds one dictionary set up for a whole run and answers words through it. The other modes all
// build on answer(): measure counts its replies, and main reads the translations out of them for
// judging.
class LookupProbe {
public:
    // The settings file lies in a new temporary folder, so a run starts from no stored choices and
    // leaves the reader's own settings alone.
    LookupProbe() : dictionary_(UserDefaults(settings_.filePath("settings.plist"))) {
        dictionary_.setClassOfDataSourceRepository({});
        dictionary_.setRootFormsOf(ocr_);
    }

    // With a `line`, the word as read in it.
    QJsonObject answer(const QString& identifier, const QString& word, const QString& line = {}) {
        // Refused before a dictionary is chosen. Such a reply has no "headword" or "translation";
        // reading those keys from it gives empty strings.
        if (!isKnownLanguage(identifier))
            return {{"found", false}, {"error", QString("no language is called \"%1\"").arg(identifier)}};
        // Chosen before the clock starts, so "ms" covers the look-up and not the choice.
        const DictionaryChoice choice = choiceOfNewReader(identifier);
        QElapsedTimer clock;
        clock.start();
        // An empty line means that there is no context, and the word is looked up by its forms
        // alone. With a line, the place goes along with it, and is -1 when the line does not hold
        // the word.
        const auto found =
            line.isEmpty()
                ? dictionary_.translationOfWordForms(word, choice.fromLanguage, choice.toLanguage, choice.engineType)
                : dictionary_.translationOfWordInLine(word, line, placeInLine(word, line), choice.fromLanguage,
                                                      choice.toLanguage, choice.engineType);
        // Nanoseconds to milliseconds with the fraction kept: 200,000 ns become 0.2.
        const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        // Flattened before the first meaning is taken from it, so that no markup ends up inside
        // "meaning".
        const QString translation = asTheBubbleShowsIt(found.translation);
        QJsonObject reply{{"found", !found.translation.isEmpty()},
                          {"headword", found.headword},
                          {"meaning", firstMeaning(translation)},
                          {"ms", ms},
                          {"translation", translation}};
        // The reason is added only where nothing was found and the look-up gave one, so "found":
        // false may stand without an "error".
        if (found.translation.isEmpty() && found.error) reply.insert("error", failureReason(*found.error));
        return reply;
    }

    // The shares that find an entry: of a text's running words, and of the forms of the sample.
    QJsonObject measure(const Text& text, const QString& folder) {
        // Keys are added only for the sources that could be opened. A missing text or sample
        // leaves its keys out, which differs from a share of 0.0.
        QJsonObject line{{"language", text.identifier}};
        QHash<QString, bool> known;
        // Running text repeats its words, so the outcome is kept by exact spelling. A word that
        // occurs ten times is looked up once but still counts ten times in the share; "Der" and
        // "der" are kept apart.
        const auto finds = [&](const QString& word) {
            const auto seen = known.constFind(word);
            if (seen != known.constEnd()) return *seen;
            return known[word] = answer(text.identifier, word)["found"].toBool();
        };
        if (text.file) {
            QFile file(QString("/usr/share/dasher/") + text.file);
            if (file.open(QIODevice::ReadOnly)) {
                const QStringList words = runningWords(QString::fromUtf8(file.readAll()), kMostRunningWords);
                const auto found = std::ranges::count_if(words, finds);
                line.insert("running_words", words.size());
                // A text without words would divide zero by zero, and JSON has no number for the
                // result.
                line.insert("running_found", words.isEmpty() ? 0.0 : double(found) / double(words.size()));
            }
        }
        QFile sample(folder + "/forms_" + text.tag + ".tsv");
        if (sample.open(QIODevice::ReadOnly)) {
            int forms = 0, found = 0;
            for (const QByteArray& row : sample.readAll().split('\n')) {
                const QStringList fields = QString::fromUtf8(row).split('\t');
                // Drops rows without a base, among them the empty piece after the file's last line
                // break, before they are counted.
                if (fields.size() < 3) continue;
                ++forms;
                // Asked in the language of the table row; the identifier in the sample's first
                // field is not read. The store of `finds` is no help here, since it keeps no
                // headword.
                const QJsonObject reply = answer(text.identifier, fields[1]);
                // Adds 1 when the headword is the base or one of the other forms, which are the
                // fields from the third on. Only the headword is put into lower case, so the
                // sample must list its bases that way: "Haus" is found as "haus".
                found += fields.mid(2).contains(reply["headword"].toString().toLower());
            }
            line.insert("forms", forms);
            line.insert("forms_found", forms ? double(found) / forms : 0.0);
        }
        return line;
    }

private:
    // What the language wheel and the quick start give a reader who has chosen nothing else.
    DictionaryChoice choiceOfNewReader(const QString& identifier) const {
        // Brings the identifier to the landscape one of its language, so print in another
        // orientation leads to the same dictionary.
        const QString from = LanguageIDs::landscapeMLSLanguageIDFromProtoLanguage(
            LanguageIDs::protoLanguageCodeFromMLSLanguageID(identifier));
        if (identifier == "MLS_English") return {DictionaryEngineType::VantaRex, identifier, "MLS_ChineseSimplified"};
        // A test of the beginning, since more than one identifier may start this way,
        // "MLS_ChineseSimplified" among them.
        if (identifier.startsWith("MLS_Chinese")) return {DictionaryEngineType::VantaRex, from, "MLS_English"};
        return {DictionaryEngineType::Collins, from, "MLS_English"};
    }

    // The order of these members matters. The dictionary's constructor needs the folder's path and
    // is handed the controller right after, so both stand before it; they are also destroyed after
    // it, the folder last.
    QTemporaryDir settings_;
    VXOCRController ocr_;
    VXDictionaryTranslationController dictionary_;
};

}  // namespace
}  // namespace pg

// Judging comes before the yardstick if both are asked for, and standard input is read only when
// neither is. The status is 1 when the judged files cannot be used and 2 when a line of input
// names no language.
int main(int argc, char** argv) {
    using namespace pg;
    // Both variables must be set before the application object is built, which picks its platform
    // then. "offscreen" lets the probe run without a display, and the rule keeps plain Qt warnings
    // out of the standard error, where the missed words go.
    qputenv("QT_LOGGING_RULES", "default.warning=false");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);

    QCommandLineParser options;
    options.setApplicationDescription(kDescription);
    options.addHelpOption();
    options.addOption(kYardstick);
    options.addOption(kJudge);
    options.addOption(kWhole);
    options.addPositionalArgument("files", "With --judge, more files of judged words.", "[FILE...]");
    options.process(application);

    LookupProbe probe;
    // Takes the line by value because it may add a key to it. Flushing after each line lets a
    // program that feeds the probe read one answer before it sends the next word.
    const auto print = [](QJsonObject line, const QString& file) {
        if (!file.isEmpty()) line.insert("file", file);
        std::cout << QJsonDocument(line).toJson(QJsonDocument::Compact).toStdString() << std::endl;
    };
    if (options.isSet(kJudge)) {
        const QStringList files = QStringList{options.value(kJudge)} + options.positionalArguments();
        std::vector<std::vector<JudgedWord>> halves;
        QString why;
        for (const QString& file : files) {
            // The run is given up below by whether `why` is filled, so readJudgedWords has to fill
            // it whenever it returns nothing.
            auto words = readJudgedWords(file, &why);
            if (!words) break;
            // Goes on after an unknown language, so the last one met is the one reported.
            for (const JudgedWord& word : *words)
                if (!isKnownLanguage(word.identifier))
                    why = QString("%1: no language is called \"%2\"").arg(file, word.identifier);
            halves.push_back(std::move(*words));
        }
        // Judging starts only after all the files have been read and checked, so a bad file leaves
        // no partial results on the standard output.
        if (!why.isEmpty()) {
            std::cerr << "lookup-probe: " << why.toStdString() << std::endl;
            return 1;
        }
        // Without a sentence the second look-up would be the same as the first, so its result is
        // used again.
        const auto lookUp = [&](const JudgedWord& word) {
            const auto shown = [&](const QString& line) { return probe.answer(word.identifier, word.word, line); };
            const QString alone = shown({})["translation"].toString();
            return Shown{alone, word.sentence.isEmpty() ? alone : shown(word.sentence)["translation"].toString()};
        };
        // Writes the identifier, the word and the first meaning, separated by tabs, and a fourth
        // field only if there was a sentence. The three values go into one arg() call, so a "%1"
        // within a word would not be filled in by a later one.
        const auto missed = [](const JudgedWord& word, const Shown& shown) {
            QString line = QString("%1\t%2\t%3").arg(word.identifier, word.word, firstMeaning(shown.alone));
            if (!word.sentence.isEmpty()) line += "\t" + firstMeaning(shown.inLine);
            std::cerr << line.toStdString() << std::endl;
        };
        std::vector<JudgedWord> all;
        for (std::size_t i = 0; i < halves.size(); ++i) {
            // Files and word lists share their index, since a file that failed has already ended
            // the program. A single file gets no name, and print then leaves "file" out.
            const QString name = files.size() > 1 ? QFileInfo(files[qsizetype(i)]).fileName() : QString();
            for (const QJsonObject& line : judge(halves[i], lookUp, missed)) print(line, name);
            all.insert(all.end(), halves[i].begin(), halves[i].end());
        }
        // The words are judged again together because shares of files of different sizes cannot be
        // averaged: 10 right of 10 and 0 of 90 make 0.1, not 0.5. The empty callback keeps missed
        // words from being written twice.
        if (halves.size() > 1)
            for (const QJsonObject& line : judge(all, lookUp, [](const JudgedWord&, const Shown&) {}))
                print(line, "all");
        return 0;
    }
    if (options.isSet(kYardstick)) {
        for (const Text& text : kTexts) {
            const QJsonObject line = probe.measure(text, options.value(kYardstick));
            std::cout << QJsonDocument(line).toJson(QJsonDocument::Compact).toStdString() << std::endl;
        }
        return 0;
    }
    int status = 0;
    for (std::string line; std::getline(std::cin, line);) {
        const QStringList fields = QString::fromStdString(line).split(u'\t');
        // value() gives an empty string for a field that is not there, so a short line is no
        // special case. Trimming also makes a line of print that holds only blanks count as none;
        // the identifier is taken as it stands.
        const QJsonObject reply = probe.answer(fields.value(0), fields.value(1).trimmed(), fields.value(2).trimmed());
        // The refusal also goes to the standard error, but the reply is still printed below, which
        // keeps one answer to each line of input. The status stays 2 even if later lines succeed.
        if (!isKnownLanguage(fields.value(0))) {
            std::cerr << "lookup-probe: " << reply["error"].toString().toStdString() << std::endl;
            status = 2;
        }
        QJsonObject shown = reply;
        if (!options.isSet(kWhole)) shown.remove("translation");
        print(shown, {});
    }
    return status;
}
