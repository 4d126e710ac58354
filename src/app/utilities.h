#pragma once

#include <QFont>
#include <QIcon>
#include <QUrl>

#include "base/result.h"
#include "dictionary/phrase_model.h"

class QWidget;

namespace pg {

class PreferenceController;
enum class SystemLanguage;
struct DictionaryChoice;

// Small things that several screens need.
namespace utilities {

// A page that is a web address is not kept.
PGDictionaryPhraseModel dictionaryPhraseFromPreference(const DictionaryChoice& choice, const QString& sourcePhrase,
                                                       const QString& targetPhrase = {},
                                                       const QString& styledHTMLResult = {});

// A translation on one line, without the line-break markup that some dictionaries put into it.
QString translationForLabel(const QString& translation);

// The font with the faces of text in these languages, each an identifier ("MLS_Japanese") or a code ("ja"): Japanese,
// Korean and either Chinese are drawn in a face of their own, the first of them that writes Han leading.
QFont fontInLanguages(const QFont& font, const QStringList& languages);

// The language as web searches name it.
QString googleLanguageStringWithVXSystemLanguage(SystemLanguage language);

// Writes the picture into the Pictures folder in the background; an alert over `owner` tells of a failure.
void saveToPhotosWithImage(QWidget* owner, const QImage& image);

// Offers the promotion page, and says whether it did. It does not without a promotion address, nor, unless forced,
// after the user has declined it in this version.
bool showPromotionFromViewController(QWidget* owner, PreferenceController& preferences, bool withRemindButton,
                                     bool force);

// Opens the page in the system's browser. Without a network, an alert over `owner` shows `offlineMessage` instead.
void openInBrowser(QWidget* owner, const QUrl& page, const QString& offlineMessage);

QString licenseString();
QIcon applicationIcon();

// Tells the user, in an alert over `owner`, that a change could not be saved. Answers whether it was saved.
bool reportFailure(QWidget* owner, const Status& status);

// For a failure that the user can do nothing about. Any thread may call it.
void logFailure(const Status& status);

}  // namespace utilities
}  // namespace pg
