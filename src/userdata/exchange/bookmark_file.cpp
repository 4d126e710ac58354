/*
 * Translates between stored bookmarks and the items of an export file, and parses such a file from
 * disk. Both directions use one table for dictionary numbers and the same shift between the two
 * time scales. What a dictionary does not carry, such as a page or a dictionary name, is left out
 * on writing and ignored on reading, so the two item functions have to change together.
 */
#include "userdata/exchange/bookmark_file.h"

#include <QFile>
#include <array>
#include <charconv>
#include <cmath>

#include "base/files.h"
#include "dictionary/language_identifiers.h"
#include "foundation/strings.h"
#include "platform/bundle.h"
#include "platform/qt_error.h"

namespace pg::PGBookmarkProtocolBufferController {
namespace {

using Item = PBLexiroBookmarks_Item;
using Source = TranslateSourceType;

constexpr int kItemVersion = 100;
constexpr char kWriterSystem[] = "iOS";  // what every file has said so far
// Stored times count seconds from the start of 2001, file times from 1970.
constexpr double kSecondsFrom1970To2001 = 978'307'200;

struct DictionaryNumbers {
    Source stored;
    Item::Dictionary inFile;
};

// Searched from both sides, so each source and each file number may stand here only once;
// otherwise a bookmark could come back with another dictionary.
constexpr std::array<DictionaryNumbers, 10> kDictionaries{{
    {Source::Google, Item::Google},
    {Source::Yahoo, Item::Yahoo},
    {Source::Bing, Item::Bing},
    {Source::Offline, Item::Vantarex},
    {Source::Meridex, Item::Meridex},
    {Source::Collins, Item::Collins},
    {Source::Quillon, Item::Quillon},
    {Source::Baidu, Item::Baidu},
    {Source::StarDict, Item::Stardict},
    {Source::Lingoes, Item::Lingoes},
}};

Item::Dictionary protocolBufferDictionaryTypeTranslatedFromDataSourceType(Source source) {
    const auto found = std::ranges::find(kDictionaries, source, &DictionaryNumbers::stored);
    // A source without an entry is written as None, which has no entry either and is therefore
    // read back as Google.
    return found == kDictionaries.end() ? Item::None : found->inFile;
}

Source dataSourceTypeTranslatedFromProtocolBufferDictionaryType(Item::Dictionary dictionary) {
    const auto found = std::ranges::find(kDictionaries, dictionary, &DictionaryNumbers::inFile);
    return found == kDictionaries.end() ? Source::Google : found->stored;
}

bool carriesPage(Source source) {
    return source != Source::Quillon;
}

bool carriesDictionaryName(Source source) {
    return source == Source::StarDict || source == Source::Lingoes;
}

// A stored time of 0 becomes "9.783072000000e+08". Twelve decimals keep present-day times to about
// a millisecond.
std::string stringOfTimeFromTimeInDouble(double storedTime) {
    return QString::asprintf("%.12e", storedTime + kSecondsFrom1970To2001).toStdString();
}

// A text that does not begin with a finite number counts as 0.
double timeInDoubleFromStringOfDate(std::string_view text) {
    // from_chars accepts neither leading blanks nor a plus sign, so they are cut off first. For a
    // text of nothing else the search gives npos, which min brings down to the length.
    text.remove_prefix(std::min(text.find_first_not_of(" \t+"), text.size()));
    double seconds = 0;
    std::from_chars(text.data(), text.data() + text.size(), seconds);
    // from_chars leaves the 0 in place when it finds no number or one out of range, but it does
    // accept "inf" and "nan", hence the test. Unreadable text thus gives -978307200, the start of
    // 1970.
    return (std::isfinite(seconds) ? seconds : 0) - kSecondsFrom1970To2001;
}

}  // namespace

Item itemFromBookmarkModel(const PGBookmarkDataModel& bookmark, const QStringList& tagNames) {
    const Source source = bookmark.translateSourceType;
    Item item;
    item.set_version(kItemVersion);
    item.set_os(kWriterSystem);
    item.set_appname(Bundle::kDisplayName);
    item.set_appverison(Bundle::kVersion);
    item.set_dictionary(protocolBufferDictionaryTypeTranslatedFromDataSourceType(source));
    item.set_srclang(LanguageIDs::languageIDbyLanguageID(bookmark.sourceLanguage).toStdString());
    item.set_dstlang(LanguageIDs::languageIDbyLanguageID(bookmark.targetLanguage).toStdString());
    item.set_originaldata(bookmark.sourcePhrase.toStdString());
    item.set_translateddata(bookmark.targetPhrase.toStdString());
    if (carriesPage(source) && !bookmark.optionString.isEmpty())
        item.set_dictcontent(bookmark.optionString.toStdString());
    if (carriesDictionaryName(source) && !bookmark.specialDictionaryName.isEmpty())
        item.set_dictdbname(bookmark.specialDictionaryName.toStdString());
    item.set_createtime(stringOfTimeFromTimeInDouble(bookmark.BookmarkAddTime));
    // A bookmark brings only the time it was added, so both fields get the same text.
    item.set_lastusedtime(item.createtime());
    // Made anew for each item written, so exporting a bookmark twice gives two identifiers;
    // bookmarkModelFromItem does not read it.
    item.set_identify(strings::GUID().toStdString());
    for (const QString& name : tagNames) item.add_tags(name.toStdString());
    // A value that the file's enumeration lacks is left unset, and the reader then takes the
    // bookmark for a Word.
    if (const int type = static_cast<int>(bookmark.bookmarkType); Item::Type_IsValid(type))
        item.set_type(static_cast<Item::Type>(type));
    if (Item::Rating_IsValid(bookmark.rating)) item.set_rating(static_cast<Item::Rating>(bookmark.rating));
    return item;
}

PGBookmarkDataModel bookmarkModelFromItem(const Item& item) {
    const Source source = dataSourceTypeTranslatedFromProtocolBufferDictionaryType(item.dictionary());
    PGBookmarkDataModel bookmark;
    bookmark.sourcePhrase = QString::fromStdString(item.originaldata());
    bookmark.targetPhrase = QString::fromStdString(item.translateddata());
    bookmark.sourceLanguage = LanguageIDs::languageIDbyLanguageID(QString::fromStdString(item.srclang()));
    bookmark.targetLanguage = LanguageIDs::languageIDbyLanguageID(QString::fromStdString(item.dstlang()));
    // Without a time the bookmark counts as added now; a time that is present but unreadable
    // becomes 1970 instead.
    bookmark.BookmarkAddTime =
        item.has_createtime() ? timeInDoubleFromStringOfDate(item.createtime()) : currentStoredTime();
    bookmark.translateSourceType = source;
    bookmark.rating = item.rating();
    bookmark.bookmarkType = item.has_type() ? static_cast<BookmarkType>(item.type()) : BookmarkType::Word;
    if (carriesPage(source)) bookmark.optionString = QString::fromStdString(item.dictcontent());
    if (carriesDictionaryName(source)) bookmark.specialDictionaryName = QString::fromStdString(item.dictdbname());
    return bookmark;
}

QStringList tagNamesFromItem(const Item& item) {
    QStringList names;
    for (const std::string& name : item.tags()) names << QString::fromStdString(name);
    return names;
}

Result<PBLexiroBookmarks> bookmarkLoadFromFileNameWithPath(const QString& path) {
    const Result<std::string> bytes = read_file(QFile::encodeName(path).toStdString());
    if (!bytes) return fail(bytes.error());
    PBLexiroBookmarks file;
    // No bytes at all would parse as a valid message without items, so that case is refused
    // separately. The partial parse tolerates items that lack required fields; importFile later
    // passes over those that cannot be stored.
    if (bytes->empty() || !file.ParsePartialFromString(*bytes))
        return failure("PGBookmarkProtocolBufferController", path + ": Not a bookmark file");
    return file;
}

}  // namespace pg::PGBookmarkProtocolBufferController
