/*
 * Checks the foundation helpers for files, colours, caching and encoding against literal expected
 * values. The file tests work on real folders inside a temporary directory, which is deleted when
 * its object goes out of scope. The cache and RC4 tests depend on call order, because earlier
 * calls change state that later ones use.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "base/files.h"
#include "foundation/colors.h"
#include "foundation/data_cache_controller.h"
#include "foundation/encode_controller.h"
#include "foundation/files.h"

namespace pg {
namespace {

TEST(Files, CopyMoveAndRemoveWholeFoldersWithoutOverwriting) {
    const QTemporaryDir folder;
    const auto at = [&](const char* name) { return folder.filePath(name); };
    ASSERT_TRUE(files::createDirectoryAtPath(at("a/b")) && write_file(at("a/b/.hidden").toStdString(), "12345"));

    ASSERT_TRUE(files::copyItemAtPath(at("a"), at("copy")) && files::moveItemAtPath(at("copy"), at("moved")));
    // The 5-byte file now lies under both a and moved, so 10 also shows that hidden files are
    // copied and counted.
    EXPECT_EQ(files::folderSize(folder.path()), 10U);
    EXPECT_FALSE(files::moveItemAtPath(at("a/b/.hidden"), at("moved/b/.hidden")));
    EXPECT_FALSE(files::copyItemAtPath(at("a"), at("moved")));
    EXPECT_FALSE(files::removeItemAtPath(at("copy")) || files::removeContentsAtPath(at("copy")));

    // The link points back at a, so clearing moved must delete the link without following it; a
    // keeps its 5 bytes.
    ASSERT_TRUE(QFile::link(at("a"), at("moved/link")));
    ASSERT_TRUE(files::removeContentsAtPath(at("moved")));
    EXPECT_TRUE(QDir(at("moved")).exists() && QDir(at("moved")).isEmpty());
    EXPECT_EQ(files::folderSize(at("a")), 5U);
}

TEST(Files, FreeSpaceIsFoundForAPathThatDoesNotExist) {
    EXPECT_GT(files::diskFreeSizeWithPath("no/such/relative/path"), 0U);
    EXPECT_TRUE(files::hasEnoughDiskSpaceWithSize(1));
    EXPECT_FALSE(files::hasEnoughDiskSpaceWithSize(~0ULL));
}

TEST(Colors, ComeFromTextNamesAndBlends) {
    EXPECT_EQ(colors::colorWithHexString(u"#eb9358"), QColor(235, 147, 88));
    // The digits are read as one number, not as CSS shorthand: 0x000abc gives red 0, green 0x0a =
    // 10 and blue 0xbc = 188.
    EXPECT_EQ(colors::colorWithHexString(u"#abc"), QColor(0, 10, 188));
    EXPECT_EQ(colors::colorWithHexString(u"#zz"), QColor(0, 0, 0));
    EXPECT_FALSE(colors::colorWithHexString(u"eb9358").isValid());

    // Qt::transparent is black with alpha 0, yet the blend keeps pure red and only alpha moves:
    // 255 * 0.5 = 127.5, rounded to 128.
    EXPECT_EQ(colors::colorWithBlendColor(Qt::red, Qt::transparent, 0.5).rgba(), qRgba(255, 0, 0, 128));
    EXPECT_EQ(colors::colorWithBlendColor(Qt::transparent, Qt::blue, 0.2).rgba(), qRgba(0, 0, 255, 51));
    EXPECT_EQ(colors::colorWithBlendColor(Qt::red, Qt::blue, 0.2).rgba(), qRgb(204, 0, 51));

    const QVariantMap withoutAlpha{{"Red", 1}, {"Green", 2}, {"Blue", 3}};
    QVariantMap whole = withoutAlpha;
    whole["Alpha"] = 1;
    ASSERT_TRUE(colors::addColorPropertyFromDictionary({{"Partial", withoutAlpha}, {"Whole", whole}}));
    EXPECT_EQ(colors::colorForKey("Whole"), QColor(1, 2, 3));
    EXPECT_FALSE(colors::colorForKey("Partial").isValid());
    EXPECT_TRUE(colors::colorForKey(colors::kHyperLinkKey).isValid());
    const QVariantMap table = colors::colorPropertyListDictionary().value();
    EXPECT_TRUE(table.contains("Whole") && table.contains(colors::kHyperLinkKey));
}

TEST(DataCache, ForgetsTheLeastRecentlyUsed) {
    VXDataCacheController<QString, int> cache(2);
    cache.setObject(1, "A");
    cache.setObject(2, "B");
    // Storing B again must reuse its slot, or A would be pushed out of the two places. Reading A
    // then makes it newer than B, so C displaces B.
    cache.setObject(3, "B");
    EXPECT_EQ(cache.objectForKey("A"), 1);
    cache.setObject(4, "C");
    EXPECT_FALSE(cache.objectForKey("B"));
    EXPECT_EQ(cache.cacheAge(), (QStringList{"C", "A"}));
}

TEST(Encoder, TheScramblerKeepsItsFormatAndNoticesDamage) {
    // Worked by hand: "Hi" masked is EB CA; the passes of the masked key 3D 3E give D6 1C, then E8 F4.
    const QByteArray scrambled = QByteArray::fromHex("E8F402A7");
    EXPECT_EQ(VXEncodeController::encodeData("Hi", "ab"), scrambled);
    EXPECT_EQ(VXEncodeController::decodeData(scrambled, "ab"), "Hi");
    EXPECT_FALSE(VXEncodeController::decodeData(scrambled, "ac"));
    EXPECT_FALSE(VXEncodeController::decodeData(QByteArray::fromHex("E8F502A7"), "ab"));
    EXPECT_FALSE(VXEncodeController::decodeData("x", "ab") || VXEncodeController::encodeData("Hi", ""));
}

TEST(Encoder, LogsEachByteWithItsPosition) {
    // Static because a lambda used as a plain function pointer cannot capture; cleared because it
    // outlives a repeated run.
    static QStringList logged;
    logged.clear();
    const QtMessageHandler usual =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) { logged << text; });
    VXEncodeController::logBuf(QByteArray::fromHex("00ff41"));
    VXEncodeController::logBuf({});
    qInstallMessageHandler(usual);
    EXPECT_EQ(logged, (QStringList{"[0] 0", "[1] 255", "[2] 65"}));
}

TEST(Encoder, RC4MatchesThePublishedVectorAcrossCalls) {
    RC4Key key = VXEncodeController::RC4Init("Key").value();
    QByteArray head = "Plain";
    QByteArray tail = "text";
    // Both calls share one key state, so the second must continue the keystream where the first
    // stopped; starting afresh would spoil the last four bytes.
    ASSERT_TRUE(VXEncodeController::RC4Works(head, key) && VXEncodeController::RC4Works(tail, key));
    EXPECT_EQ(VXEncodeController::hexBytesFromHexCharData("BBF316e8d940AF0AD3"), head + tail);
    EXPECT_FALSE(VXEncodeController::hexBytesFromHexCharData("0g") ||
                 VXEncodeController::hexBytesFromHexCharData("abc"));
    // Letters past f go on counting, so z is 10 + 25 = 35, while '-' comes back as its own
    // character code.
    for (const auto& [character, value] : {std::pair('7', 7), {'a', 10}, {'F', 15}, {'z', 35}, {'-', '-'}})
        EXPECT_EQ(VXEncodeController::intValueOfHexChar(character), value) << character;
}

}  // namespace
}  // namespace pg
