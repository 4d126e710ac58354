/*
 * Checks how the program reads and writes its files: string tables, property lists, bundles, user
 * defaults, keyed archives and the home folders. Most tests make a temporary folder, put a file in
 * it by hand or through the class under test, and then compare both the values read and what is
 * left on disk. User defaults get the most attention: handles on one path share a store, values go
 * out as a property list, and a file that does not parse is copied aside while its whole entries
 * are kept. Permissions, full disks and second writers are tried on real files.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <optional>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QPoint>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "base/files.h"
#include "platform/bundle.h"
#include "platform/home_folders.h"
#include "platform/keyed_archive.h"
#include "platform/property_list.h"
#include "platform/qt_error.h"
#include "platform/user_defaults.h"

namespace pg {
namespace {

TEST(StringsTable, ReadsEntriesAmongComments) {
    // The literal is raw, so the backslashes reach the parser as written and it has to decode \",
    // \n and \U itself. The two slashes inside the first value must not start a comment.
    const auto table = parseStringsTable(
        uR"(/* a "comment" */ "MLS_A" = "one // \"two\"\n"; // another
                                             MLS_B="\U4E2D文";)");
    ASSERT_TRUE(table);
    EXPECT_EQ(*table, (StringsTable{{"MLS_A", "one // \"two\"\n"}, {"MLS_B", "中文"}}));
}

TEST(StringsTable, NamesTheLineOfAMalformedEntry) {
    for (const char* entry : {R"("b" = "c")", R"("b" "c";)", R"("b" = "c;)", R"("b" = "\U12";)"}) {
        const auto table = parseStringsTable(QString("a = a;\n") + entry);
        ASSERT_FALSE(table) << entry;
        EXPECT_EQ(table.error().reason, "Malformed entry in line 2");
    }
}

TEST(Bundle, FindsResourcesByKindAndFallsBackToTheKey) {
    const QTemporaryDir folder;
    QDir(folder.path()).mkdir("strings");
    ASSERT_TRUE(write_file(folder.filePath("strings/Screen.strings").toStdString(), R"("MLS_Done" = "Done";)"));
    const Bundle bundle(folder.path());

    EXPECT_EQ(bundle.localizedString("MLS_Done", "Screen"), "Done");
    EXPECT_EQ(bundle.localizedString("MLS_Other", "Screen"), "MLS_Other");
    // Without a table name the lookup does not search Screen, so the key itself comes back even
    // though Screen has an entry for it.
    EXPECT_EQ(bundle.localizedString("MLS_Done"), "MLS_Done");
    EXPECT_FALSE(bundle.pathForResource("Screen", "plist"));
}

TEST(Bundle, EveryShippedTableAndPropertyListParses) {
    for (QDirIterator files(Bundle::main().resourcePath(), {"*.strings", "*.plist"}, QDir::Files,
                            QDirIterator::Subdirectories);
         files.hasNext();) {
        const QString path = files.next();
        const QByteArray content = QByteArray::fromStdString(read_file(path.toStdString()).value());
        const auto discard = [](const auto&) {};
        // The two parsers return different types; discarding their values brings both to a Status,
        // so one check serves for both kinds of file.
        const Status parsed = path.endsWith(".plist") ? plist::parse(content).map(discard)
                                                      : parseStringsTable(QString::fromUtf8(content)).map(discard);
        EXPECT_TRUE(parsed) << path.toStdString() << ": " << parsed.error().reason;
    }
}

TEST(PropertyList, KeepsEveryTypeAndEveryCharacter) {
    // These values are easily lost in XML: a parser turns \r\n into \n, and neither the bell
    // character nor half a surrogate pair is allowed in a document. ~0ULL does not fit a signed
    // 64-bit integer, and the data needs its explicit length of 2 because it begins with a zero
    // byte.
    const QVariantMap value{
        {"texts", QVariantList{"", " <a> & \"b\" %1 ", "line\r\nbreak", "漢字😀", QString("bell\a") + QChar(0xD800)}},
        {"numbers", QVariantList{-(1LL << 62), ~0ULL, 0.1, true, false}},
        {"data", QByteArray("\0\xFF", 2)},
        {"date", QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC)},
        {"", QVariantMap{{"empty", QVariantList()}}},
    };
    EXPECT_EQ(plist::serialize(value).and_then(plist::parse).value(), QVariant(value));
    // A property list has no type for a point, so serializing must fail rather than drop the value
    // or turn it into text.
    EXPECT_FALSE(plist::serialize(QVariantList{QPoint(1, 2)}));
}

TEST(PropertyList, RefusesMalformedDocuments) {
    // 100,000 open arrays make a parser that recurses without a limit run out of stack, so this
    // input must be refused before that happens. Only its first 60 characters go into a failure
    // message.
    const QByteArray bottomless = "<plist>" + QByteArray("<array>").repeated(100'000);
    for (const QByteArray& xml : QByteArrayList{"", "<html/>", "<plist><dict><key>a</key></dict></plist>",
                                                "<plist><dict><string>a</string></dict></plist>",
                                                "<plist><integer>x</integer></plist>", "<plist><array>", bottomless})
        EXPECT_FALSE(plist::parse(xml)) << xml.left(60).toStdString();
}

TEST(UserDefaults, HandlesShareValuesButOnlyStoredOnesOutliveThem) {
    const QTemporaryDir folder;
    const QString path = folder.filePath("new/defaults.plist");
    {
        UserDefaults first(path);
        const UserDefaults second(path);
        // Registered values are fallbacks: the stored 3 wins over the registered 1, while 2 is
        // seen through the other handle as well. They never reach the file, so a handle opened
        // after both have gone finds no value for the second key.
        first.registerDefaults({{"stored", 1}, {"registered", 2}});
        ASSERT_TRUE(first.setValue("stored", 3));
        // A value that no property list can hold is refused, and the earlier 3 stays in place.
        EXPECT_FALSE(first.setValue("stored", QPoint()));
        EXPECT_EQ(second.value("stored"), 3);
        EXPECT_EQ(second.value("registered"), 2);
    }
    EXPECT_EQ(UserDefaults(path).value("stored"), 3);
    EXPECT_FALSE(UserDefaults(path).value("registered").isValid());
}

// The text stops inside the value of its only key, so no whole entry can be recovered from it.
constexpr char kHandEditedSettingsCut[] = "<plist><dict><key>OnlineTranslationEngine_GoogleAPIKey</key><string>mine";

TEST(UserDefaults, SetsADamagedFileAside) {
    const QTemporaryDir folder;
    const QString path = folder.filePath("defaults.plist");
    ASSERT_TRUE(write_file(path.toStdString(), "<plist><dict>"));
    ASSERT_TRUE(UserDefaults(path).setValue("key", 1));
    EXPECT_EQ(read_file(path.toStdString() + ".damaged").value(), "<plist><dict>");
}

// The damaged copy holds what the file held, keys to services among it, so only the user may read it, even where the
// file itself was made by hand for everyone to read.
TEST(UserDefaults, TheDamagedCopyIsTheUsersAlone) {
    const QTemporaryDir folder;
    const QString path = folder.filePath("defaults.plist");
    ASSERT_TRUE(write_file(path.toStdString(), kHandEditedSettingsCut));
    ASSERT_TRUE(
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    ASSERT_EQ(UserDefaults(path).damagedCopy(), path + ".damaged");
    // The word struct is needed because the function stat hides the type of the same name.
    struct stat status {};
    ASSERT_EQ(stat(QFile::encodeName(path + ".damaged").constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600U);
}

// Two programs that write the same settings file each keep the other's change: the second reads the file again
// before it writes. A folder reached through a link gives this program two stores of one file, as two programs have.
TEST(UserDefaults, TwoWritersOfOneFileKeepBothChanges) {
    const QTemporaryDir folder;
    ASSERT_TRUE(QFile::link(folder.path(), folder.filePath("link")));
    UserDefaults first(folder.filePath("defaults.plist"));
    UserDefaults second(folder.filePath("link/defaults.plist"));
    ASSERT_TRUE(first.setValue("first", 1));
    ASSERT_TRUE(second.setValue("second", 2));
    // The first store last wrote before the second key was added. Writing only what it holds in
    // memory would drop that key.
    ASSERT_TRUE(first.setValue("third", 3));
    const Result<QVariantMap> stored = plist::readDictionary(folder.filePath("defaults.plist"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, (QVariantMap{{"first", 1}, {"second", 2}, {"third", 3}}));
    // A removal is merged in the same way: the third key stays although this store did not set it.
    ASSERT_TRUE(second.remove("first"));
    EXPECT_EQ(plist::readDictionary(folder.filePath("defaults.plist")).value(),
              (QVariantMap{{"second", 2}, {"third", 3}}));
}

// While it lasts, no file of this process may grow past the limit: a write beyond it fails as on a full disk.
class FileSizeLimit {
public:
    // By default SIGXFSZ ends the process, so it is ignored before the limit is lowered; a write
    // that is too long then returns an error. The destructor works in the opposite order and lifts
    // the limit before it restores the handler.
    explicit FileSizeLimit(rlim_t bytes) : oldSignal_(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &old_);
        // Only the soft limit is lowered. An ordinary process cannot raise its hard limit again,
        // so lowering that one would leave every later test under the limit.
        const rlimit limit{bytes, old_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }

private:
    rlimit old_{};
    void (*oldSignal_)(int);
};

// The settings on a full disk: the languages swapped three times, each refused and told once, the file as it was
// (the key kept), and the changes written with the first write that has room.
TEST(UserDefaults, AWriteWithoutRoomLeavesTheFileWholeAndIsTold) {
    const QTemporaryDir folder;
    const QString path = folder.filePath("defaults.plist");
    UserDefaults settings(path);
    ASSERT_TRUE(settings.setValue("OnlineTranslationEngine_GoogleAPIKey", "mine"));
    const std::string before = read_file(path.toStdString()).value();
    std::vector<std::string> told;
    settings.setWriteFailureHandler([&](const Error& error) { told.push_back(error.reason); });
    {
        // The file may be written again at its present size but no longer, so each attempt to add
        // the Languages entry runs out of room.
        const FileSizeLimit full(before.size());
        for (const char* languages : {"MLS_German MLS_English", "MLS_English MLS_German", "MLS_German MLS_English"})
            EXPECT_FALSE(settings.setValue("Languages", languages));
        EXPECT_EQ(read_file(path.toStdString()).value(), before);
        // The refused value still counts in memory. setValue returning false here means that the
        // change is not on disk yet, not that it was forgotten.
        EXPECT_EQ(settings.value("Languages"), "MLS_German MLS_English");
    }
    // The handler hears of the first failure only; the two that follow it without a successful
    // write between them add nothing.
    ASSERT_EQ(told.size(), 1U);
    EXPECT_THAT(told.front(), testing::HasSubstr(path.toStdString()));
    ASSERT_TRUE(settings.setValue("Other", 1));
    {
        // With room made before the program ends, its changes reach the file as it lets the settings go.
        const QString other = folder.filePath("other.plist");
        std::optional<UserDefaults> ending(other);
        {
            // With a limit of 0 not even one byte can be stored, so the change exists only in
            // memory when the limit is lifted again.
            const FileSizeLimit full(0);
            EXPECT_FALSE(ending->setValue("Languages", "MLS_German MLS_English"));
        }
        // Destroying the handle has to write the pending change, since no other call to setValue
        // follows.
        ending.reset();
        EXPECT_EQ(plist::readDictionary(other).value(), (QVariantMap{{"Languages", "MLS_German MLS_English"}}));
        // Both files are removed so that the listing at the end shows only what the first settings
        // left behind.
        QFile::remove(other);
        QFile::remove(other + ".lock");
    }
    EXPECT_EQ(plist::readDictionary(path).value(), (QVariantMap{{"OnlineTranslationEngine_GoogleAPIKey", "mine"},
                                                                {"Languages", "MLS_German MLS_English"},
                                                                {"Other", 1}}));
    // The refused writes must not leave partial or temporary files beside the settings and their
    // lock.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), (QStringList{"defaults.plist", "defaults.plist.lock"}));
}

// A file left empty, by a disk that filled before the settings were written whole, has nothing to repair: the copy
// kept of an earlier damaged file stays as it was, and is the one named.
TEST(UserDefaults, AnEmptyFileNeverReplacesTheDamagedCopy) {
    const QTemporaryDir folder;
    const QString path = folder.filePath("defaults.plist");
    ASSERT_TRUE(write_file(path.toStdString(), ""));
    // The empty file alone does not count as damaged, so no copy is made and none is named.
    EXPECT_FALSE(UserDefaults(path).damagedCopy());
    ASSERT_TRUE(write_file(path.toStdString() + ".damaged", kHandEditedSettingsCut));
    EXPECT_EQ(UserDefaults(path).damagedCopy(), path + ".damaged");
    EXPECT_EQ(read_file(path.toStdString() + ".damaged").value(), kHandEditedSettingsCut);
}

// A settings file as the README shows it, edited by hand, with one mistake among its keys.
constexpr char kHandEditedSettings[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
    <key>OnlineTranslationEngine_GoogleAPIKey</key>
    <string>mine</string>
    <key>OnlineTranslationEngine_BaiduAppID</key>
    <string>A & B</string>
    <key>Languages</key>
    <array>
        <string>en</string>
    </array>
    <key>VXCloud_ParameterKey_DropboxAppKey</key>
    <string>mine too</string>
</dict>
</plist>
)";

// The mistake is the bare ampersand in "A & B", which XML does not allow. Only that entry is lost:
// those before and after it are read, and the copy keeps the full text, so the user can still
// recover the missing value.
TEST(UserDefaults, KeepsEveryKeyOfAHandEditedFileThatStillReads) {
    const QTemporaryDir folder;
    const QString path = folder.filePath("defaults.plist");
    ASSERT_TRUE(write_file(path.toStdString(), kHandEditedSettings));
    const UserDefaults settings(path);
    EXPECT_EQ(settings.damagedCopy(), path + ".damaged");
    EXPECT_EQ(settings.persistentDomain(), (QVariantMap{{"OnlineTranslationEngine_GoogleAPIKey", "mine"},
                                                        {"Languages", QVariantList{"en"}},
                                                        {"VXCloud_ParameterKey_DropboxAppKey", "mine too"}}));
    EXPECT_EQ(read_file(path.toStdString() + ".damaged").value(), kHandEditedSettings);
    // A file that does not exist is an ordinary first start and not a damaged one.
    EXPECT_FALSE(UserDefaults(folder.filePath("other.plist")).damagedCopy());
}

// Whatever its layout, a damaged file keeps each entry that reads whole: a mistake hides only its own entry, and a cut
// only the entry it falls in.
TEST(UserDefaults, KeepsEveryWholeEntryOfADamagedFileHoweverItIsLaidOut) {
    // Joining the lines and dropping their indentation shows that recovery follows the elements
    // and does not depend on one entry standing on each line.
    const QString oneLine = QString(kHandEditedSettings).remove(QRegularExpression(R"(\n\s*)"));
    const QVariantMap key{{"OnlineTranslationEngine_GoogleAPIKey", "mine"}};
    // Besides the joined text, the cases are a mistake in the last entry, a cut after a nested
    // dictionary, a cut in the only entry, and stray ampersands between entries. In the nested
    // case the inner key must stay inside Nested and not appear at the top, and Languages is
    // dropped because the text ends within its first string.
    const struct {
        QString settings;
        QVariantMap kept;
    } cases[] = {
        {oneLine,
         {{"OnlineTranslationEngine_GoogleAPIKey", "mine"},
          {"Languages", QVariantList{"en"}},
          {"VXCloud_ParameterKey_DropboxAppKey", "mine too"}}},
        {"<plist><dict><key>OnlineTranslationEngine_GoogleAPIKey</key><string>mine</string>\n"
         "  <key>OnlineTranslationEngine_BaiduAppID</key><string>A & B</string>\n</dict></plist>",
         key},
        {"<plist><dict><key>OnlineTranslationEngine_GoogleAPIKey</key><string>mine</string><key>Nested</key><dict>"
         "<key>inner</key><array><dict/></array></dict><key>Languages</key><array><string>e",
         {{"OnlineTranslationEngine_GoogleAPIKey", "mine"},
          {"Nested", QVariantMap{{"inner", QVariantList{QVariantMap()}}}}}},
        {kHandEditedSettingsCut, {}},
        {"<plist><dict><key>OnlineTranslationEngine_GoogleAPIKey</key><string>mine</string> & \n&\n"
         "<key>Languages</key><array><string>en</string></array> &</dict></plist>",
         {{"OnlineTranslationEngine_GoogleAPIKey", "mine"}, {"Languages", QVariantList{"en"}}}},
    };
    for (const auto& [settings, kept] : cases) {
        const QTemporaryDir folder;
        const QString path = folder.filePath("defaults.plist");
        ASSERT_TRUE(write_file(path.toStdString(), settings.toStdString()));
        const UserDefaults read(path);
        EXPECT_EQ(read.persistentDomain(), kept) << settings.toStdString();
        EXPECT_EQ(read.damagedCopy(), path + ".damaged");
    }
}

// Made by hand, the file and its folders let every local user read it; once the program writes it, only the user can.
TEST(UserDefaults, TheFileAndTheFoldersItMakesAreTheUsersAlone) {
    const QTemporaryDir folder;
    const QString byHand = folder.filePath("Preferences/defaults.plist");
    ASSERT_TRUE(QDir().mkpath(folder.filePath("Preferences")));
    ASSERT_TRUE(write_file(byHand.toStdString(), "<plist><dict/></plist>"));
    // The mode is set explicitly because the one a new file gets depends on the umask. The test
    // has to start from a file that others can read.
    ASSERT_TRUE(
        QFile::setPermissions(byHand, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    const QString made = folder.filePath("new/deeper/defaults.plist");
    for (const QString& path : {byHand, made}) ASSERT_TRUE(UserDefaults(path).setValue("key", "secret"));

    const auto mode = [](const QString& path) {
        struct stat status {};
        // The mask removes the file type bits. A path that cannot be examined gives 0, which
        // matches neither expected mode, so a missing file fails the test.
        return stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 0777 : 0U;
    };
    EXPECT_EQ(mode(byHand), 0600U);
    EXPECT_EQ(mode(made), 0600U);
    for (const char* folderMade : {"new", "new/deeper"})
        EXPECT_EQ(mode(folder.filePath(folderMade)), 0700U) << folderMade;
}

// A tree that stores itself by recursion: each node writes its name and hands its children over as
// objects of the same type. encode and decode must use the same two keys, or the rebuilt tree
// differs from the first.
struct Node {
    QString name;
    std::vector<Node> children;

    void encode(KeyedArchive& archive) const {
        archive.encode("name", name);
        archive.encodeObjects("children", children);
    }
    static Node decode(const KeyedArchive& archive) {
        return {archive.decodeString("name"), archive.decodeObjects<Node>("children")};
    }
    // The defaulted comparison goes through the vector into each child, so one check covers the
    // whole tree, empty child lists included.
    bool operator==(const Node&) const = default;
};

TEST(KeyedArchive, RebuildsATree) {
    const Node tree{"root", {{"left", {{"leaf", {}}}}, {"right", {}}}};
    EXPECT_EQ(Node::decode(KeyedArchive::of(tree).toData().and_then(KeyedArchive::fromData).value()), tree);
    // The document is a well-formed property list, but its root is an array, which an archive does
    // not accept.
    EXPECT_FALSE(KeyedArchive::fromData("<plist><array/></plist>"));
}

TEST(HomeFolders, AllMoveWithTheHomeVariable) {
    const QString root = qEnvironmentVariable("POLYGLOSSARIUM_HOME");
    for (const QString& folder : {home::documents(), home::library(), home::caches(), home::temporary(),
                                  home::pictures(), home::preferences()}) {
        // The added slash matters: without it a neighbour such as /tmp/home2 would pass as lying
        // inside /tmp/home.
        EXPECT_TRUE(folder.startsWith(root + '/')) << folder.toStdString();
        EXPECT_TRUE(QFileInfo(folder).isDir());
    }
}

}  // namespace
}  // namespace pg
