#include <gtest/gtest.h>

#include <QStringList>

#include "foundation/encode_controller.h"

namespace pg {
namespace {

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
    ASSERT_TRUE(VXEncodeController::RC4Works(head, key) && VXEncodeController::RC4Works(tail, key));
    EXPECT_EQ(VXEncodeController::hexBytesFromHexCharData("BBF316e8d940AF0AD3"), head + tail);
    EXPECT_FALSE(VXEncodeController::hexBytesFromHexCharData("0g") ||
                 VXEncodeController::hexBytesFromHexCharData("abc"));
    for (const auto& [character, value] : {std::pair('7', 7), {'a', 10}, {'F', 15}, {'z', 35}, {'-', '-'}})
        EXPECT_EQ(VXEncodeController::intValueOfHexChar(character), value) << character;
}

}  // namespace
}  // namespace pg
