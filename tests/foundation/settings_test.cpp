/*
 * Writes settings of several types through VXSettingsController, reads them back, and checks
 * defaults, the order of preferred languages and the numbers given to languages and regions. The
 * fixture keeps one plist path for the length of a test, so a second controller from start() finds
 * what the first one stored. The language functions work on the UserDefaults directly, and the
 * system information test uses no store at all.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "foundation/settings_controller.h"
#include "foundation/system_info_controller.h"

namespace pg {
namespace {

class Settings : public testing::Test {
protected:
    UserDefaults defaults() const { return UserDefaults(folder_.filePath("settings.plist")); }
    VXSettingsController start() const { return VXSettingsController(defaults()); }

private:
    QTemporaryDir folder_;
};

TEST_F(Settings, EveryTypeSurvivesARestart) {
    const QDateTime date = QDateTime::fromSecsSinceEpoch(1'700'000'000);
    {
        // The block ends this controller before the next one starts, so the values have to outlive
        // the object that set them.
        VXSettingsController settings = start();
        settings.setArrayValue({"a", 1}, "array");
        settings.setDictionaryValue({{"a", "b"}}, "dictionary");
        // Zero bytes would be lost if the data were treated as a terminated string.
        settings.setDataValue(QByteArray(3, '\0'), "data");
        // 1 << 40 does not fit in 32 bits, so a narrowing anywhere on the way would show.
        settings.setIntegerValue(1LL << 40, "integer");
        settings.setStringValue("", "string");
        settings.setDateValue(date, "date");
        settings.setNumberValue(2.75, "number");
    }
    const VXSettingsController settings = start();
    EXPECT_EQ(settings.arrayValueWithKey("array"), (QVariantList{"a", 1}));
    EXPECT_EQ(settings.dictionaryValueWithKey("dictionary"), (QVariantMap{{"a", "b"}}));
    EXPECT_EQ(settings.dataValueWithKey("data"), QByteArray(3, '\0'));
    EXPECT_EQ(settings.integerValueWithKey("integer"), 1LL << 40);
    // Qt compares a null and an empty string as equal. What matters is that the stored empty
    // string comes back as a value and not as absent.
    EXPECT_EQ(settings.stringValueWithKey("string"), QString());
    EXPECT_EQ(settings.dateValueWithKey("date"), date);
    EXPECT_EQ(settings.numberValueWithKey("number"), 2.75);

    // Reading with another type converts where it can: 2.75 becomes "2.75" as a string and is cut,
    // not rounded, to 2 as an integer. A string is not converted to data, nor an array to a
    // string.
    EXPECT_EQ(settings.stringValueWithKey("number"), "2.75");
    EXPECT_EQ(settings.integerValueWithKey("number"), 2);
    EXPECT_FALSE(settings.dataValueWithKey("string"));
    EXPECT_FALSE(settings.stringValueWithKey("array"));
}

TEST_F(Settings, ADefaultShowsWhileNoValueIsStored) {
    VXSettingsController settings = start();
    // -99 is the answer for an integer that has neither a value nor a default.
    EXPECT_EQ(settings.integerValueWithKey("key"), -99);
    settings.setDefaultIntegerValue(5, "key");
    EXPECT_EQ(settings.integerValueWithKey("key"), 5);
    settings.setIntegerValue(7, "key");
    EXPECT_EQ(settings.integerValueWithKey("key"), 7);
    // Removing the value uncovers the default again, because the two are kept apart.
    settings.removeValueWithKey("key");
    EXPECT_EQ(settings.integerValueWithKey("key"), 5);

    const QDateTime noon(QDate(2024, 3, 1), QTime(12, 0, 30), Qt::UTC);
    // A null date does not count as a default, so the key still reads as absent.
    settings.setDefaultDateValue({}, "date");
    EXPECT_EQ(settings.dateValueWithKey("date"), std::nullopt);
    settings.setDefaultDateValue(noon, "date");
    EXPECT_EQ(settings.dateValueWithKey("date"), noon);
    // Defaults never become stored settings, so the dictionary stays empty although two are in
    // force.
    EXPECT_TRUE(settings.allSettingsDict().isEmpty());
}

TEST_F(Settings, AbsentValuesAndEmptyKeysAreIgnored) {
    VXSettingsController settings = start();
    const QVariantMap stored{{"key", 7}, {"", 8}};
    // Setting the whole dictionary does accept an empty key, which the single setters and getters
    // below ignore.
    ASSERT_TRUE(settings.setAllSettingsWithDict(stored));
    // -99 means absent, so storing it leaves the 7 in place, just as nullopt and a null date do.
    settings.setIntegerValue(-99, "key");
    settings.setStringValue(std::nullopt, "key");
    settings.setDateValue({}, "key");
    settings.setStringValue("text", "");
    EXPECT_EQ(settings.allSettingsDict(), stored);
    EXPECT_EQ(settings.integerValueWithKey(""), -99);
}

TEST_F(Settings, PreferredLanguagesAreReordered) {
    UserDefaults store = defaults();
    // The chosen language moves to the front and the others keep their order.
    languages::setAppLanguage(store, "ja", {"en", "ja", "fr"});
    EXPECT_EQ(languages::preferredLanguages(store), (QStringList{"ja", "en", "fr"}));
    // Without a list the chosen language stands alone; the list stored before is not merged in.
    languages::setAppLanguage(store, "ko");
    EXPECT_EQ(languages::preferredLanguages(store), QStringList{"ko"});
    // The first language stays in front and the default moves to second place: fr, de, en becomes
    // fr, en, de.
    languages::fixPreferredLanguagesWithDefaultLanguage(store, "en", {"fr", "de", "en"});
    EXPECT_EQ(languages::preferredLanguages(store), (QStringList{"fr", "en", "de"}));
    // With the default already second there is nothing to reorder, and the stored list is removed
    // rather than written.
    languages::fixPreferredLanguagesWithDefaultLanguage(store, "en", {"fr", "en"});
    EXPECT_TRUE(store.persistentDomain().isEmpty());
}

TEST(SystemInfo, NumbersLanguagesAndRegions) {
    using Info = VXSystemInfoController;
    // Language and region are numbered independently: zh_TW and zh_HK share language 1 but differ
    // in region, and bg_BG has a region number although its language gives 0. Chinese for
    // Singapore counts as traditional, as the call with "SG" below repeats.
    const std::tuple<const char*, int, int> cases[] = {{"zh_TW", 1, Info::kRegionTaiwan},
                                                       {"zh_HK", 1, Info::kRegionHongKong},
                                                       {"zh_CN", 8, Info::kRegionChina},
                                                       {"zh_SG", 1, 43},
                                                       {"ja_JP", 3, 178},
                                                       {"nb_NO", 13, 71},
                                                       {"hi_IN", 32, 11},
                                                       {"bg_BG", 0, 248},
                                                       {"C", 0, 45}};
    for (const auto& [name, language, region] : cases) {
        EXPECT_EQ(static_cast<int>(Info::language(QLocale(name))), language) << name;
        EXPECT_EQ(Info::locale(QLocale(name)), region) << name;
    }
    EXPECT_EQ(Info::languageWithCode("zh", "SG"), SystemLanguage::ChineseTraditional);
    EXPECT_EQ(Info::stringWithLanguage(SystemLanguage::Hindi), "hi");
    // 33 follows Hindi's 32 and has no code, so the result is empty.
    EXPECT_FALSE(Info::stringWithLanguage(static_cast<SystemLanguage>(33)));
}

}  // namespace
}  // namespace pg
