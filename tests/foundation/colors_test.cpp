#include <gtest/gtest.h>

#include "foundation/colors.h"

namespace pg {
namespace {

TEST(Colors, ComeFromTextNamesAndBlends) {
    EXPECT_EQ(colors::colorWithHexString(u"#eb9358"), QColor(235, 147, 88));
    EXPECT_EQ(colors::colorWithHexString(u"#abc"), QColor(0, 10, 188));
    EXPECT_EQ(colors::colorWithHexString(u"#zz"), QColor(0, 0, 0));
    EXPECT_FALSE(colors::colorWithHexString(u"eb9358").isValid());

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

}  // namespace
}  // namespace pg
