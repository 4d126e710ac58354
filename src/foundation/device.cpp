/*
 * Maps a machine string to a model number and a display name, and answers questions about the
 * hardware from the number. Lookups go through modelOf, which searches a constant table; failing
 * that, the number falls back to the family and the name to the machine string itself. The feature
 * checks compare ranges of numbers, so the numbering carries meaning. Called without arguments,
 * the functions describe the processor that the program runs on.
 */
#include "foundation/device.h"

#include <QStringList>
#include <QSysInfo>
#include <algorithm>

namespace pg::device {
namespace {

constexpr int kUnknown = 0;
// The same number as the first row of kModels, which holds the desktop processors; the two must
// change together.
constexpr int kComputer = 1;

struct Model {
    int number;
    QStringView machines;  // set apart by spaces
    QStringView name;      // empty when the machine string serves as the name
};

// The number of a new row decides what hasHomeIndicator and isSupportSiri answer for it, so choose
// it with their limits in view.
constexpr Model kModels[] = {
    {1, u"i386 x86_64", u"Simulator"},
    {1001, u"iPhone1,1", u"iPhone 1G"},
    {1002, u"iPhone1,2", u"iPhone 3G"},
    {1003, u"iPhone2,1", u"iPhone 3GS"},
    {1004, u"iPhone3,1 iPhone3,3", u"iPhone 4"},
    {1005, u"iPhone4,1", u"iPhone 4S"},
    {1006, u"iPhone5,1 iPhone5,2", u"iPhone 5"},
    {1007, u"iPhone5,3 iPhone5,4", u"iPhone 5c"},
    {1008, u"iPhone6,1 iPhone6,2", u"iPhone 5s"},
    {1009, u"iPhone7,2", u"iPhone 6"},
    {1010, u"iPhone7,1", u"iPhone 6 Plus"},
    {1011, u"iPhone8,1", u"iPhone 6s"},
    {1012, u"iPhone8,2", u"iPhone 6s Plus"},
    {1014, u"iPhone9,1 iPhone9,3", u"iPhone 7"},
    {1015, u"iPhone9,2 iPhone9,4", u"iPhone 7 Plus"},
    {1016, u"iPhone10,1 iPhone10,4", u"iPhone 8"},
    {1017, u"iPhone10,2 iPhone10,5", u"iPhone 8 Plus"},
    {1018, u"iPhone10,3 iPhone10,6", u"iPhone X"},
    {1019, u"iPhone11,8", u"iPhone XR"},
    {1020, u"iPhone11,2", u"iPhone XS"},
    {1021, u"iPhone11,4 iPhone11,6", u"iPhone XS Max"},
    {1022, u"iPhone12,1", u"iPhone 11"},
    {1023, u"iPhone12,3", u"iPhone 11 Pro"},
    {1024, u"iPhone12,5", u"iPhone 11 Pro Max"},
    {2001, u"iPad1,1", u"iPad"},
    {2002, u"iPad2,1 iPad2,2 iPad2,3 iPad2,4", u"iPad 2"},
    {2003, u"iPad3,1 iPad3,2 iPad3,3", u"The new iPad"},
    {2004, u"iPad3,4 iPad3,5 iPad3,6", u"iPad 4"},
    {2005, u"iPad4,1 iPad4,2 iPad4,3", u"iPad Air"},
    {2006, u"iPad5,3 iPad5,4", u"iPad Air 2"},
    {2007, u"iPad2,5 iPad2,6 iPad2,7", u"iPad Mini"},
    {2008, u"iPad4,4 iPad4,5 iPad4,6", u"iPad Mini 2"},
    {2009, u"iPad4,7 iPad4,8 iPad4,9", u"iPad Mini 3"},
    {2010, u"iPad5,1 iPad5,2", u"iPad Mini 4"},
    {2011, u"iPad6,3 iPad6,4 iPad6,7 iPad6,8", u"iPad Pro"},
    {2012, u"iPad6,11 iPad6,12", u"iPad Pro"},
    {2013, u"iPad7,1 iPad7,2 iPad7,4", u"iPad Pro"},
    {2014, u"iPad7,3", u"iPad Pro 10.5 inch"},
    {2015, u"iPad7,5 iPad7,6", u"iPad 6"},
    {2016, u"iPad8,1 iPad8,2 iPad8,3 iPad8,4 iPad8,5 iPad8,6 iPad8,7 iPad8,8 iPad11,4", u"iPad Pro3"},
    {2017, u"iPad11,1 iPad11,2", u"iPad Mini5"},
    {2018, u"iPad11,3", u"iPad Air 3"},
    {2019, u"iPad7,11 iPad7,12", u""},
    {2020, u"iPad8,9 iPad8,10 iPad8,11 iPad8,12", u""},
    {3001, u"iPod1,1", u"iPod Touch 1G"},
    {3002, u"iPod2,1", u"iPod Touch 2G"},
    {3003, u"iPod2,2", u"iPod Touch 2.5G"},
    {3004, u"iPod3,1", u"iPod Touch 3G"},
    {3005, u"iPod4,1", u"iPod Touch 4G"},
    {3006, u"iPod5,1", u"iPod Touch 5G"},
    {3007, u"iPod7,1", u"iPod Touch 6G"},
    {3008, u"iPod9,1", u""},
    {4001, u"AppleTV1,1", u"AppleTV"},
    {4002, u"AppleTV2,1", u"AppleTV 2"},
    {4003, u"AppleTV3,1 AppleTV3,2", u"AppleTV 3"},
    {4004, u"AppleTV5,3", u"AppleTV 4"},
};

// A machine that is not in the table has the round number of its family.
constexpr std::pair<QStringView, int> kFamilies[] = {
    {u"iPhone", 1000}, {u"iPad", 2000}, {u"iPod", 3000}, {u"AppleTV", 4000}};

// Compares whole entries, because a substring search could confuse "iPad7,1" (2013) with
// "iPad7,11" (2019). The pointer leads into the constant table and stays valid; it is null when no
// row matches.
const Model* modelOf(const QString& machine) {
    const Model* found =
        std::ranges::find_if(kModels, [&](const Model& model) { return model.machines.split(u' ').contains(machine); });
    return found == std::end(kModels) ? nullptr : found;
}

bool isBetween(int number, int first, int last) {
    return number >= first && number <= last;
}

}  // namespace

QString deviceModel() {
    // On a 64-bit ARM computer this is "arm64", which has no row and so gives the number 0.
    return QSysInfo::currentCpuArchitecture();
}

int deviceModelID(const QString& machine) {
    if (const Model* model = modelOf(machine)) return model->number;
    // "iPhone12,8" has no row, so it gets 1000, which lies outside the ranges that the feature
    // checks test.
    for (const auto& [family, number] : kFamilies) {
        if (machine.startsWith(family)) return number;
    }
    return kUnknown;
}

QString deviceModelName(const QString& machine) {
    const Model* model = modelOf(machine);
    // "iPad7,11" has a row with an empty name, so it comes back unchanged, as an unknown machine
    // does.
    return model && !model->name.isEmpty() ? model->name.toString() : machine;
}

bool hasHomeIndicator(int modelID) {
    // 1018 is the iPhone X. The range runs on to 1999 to take in phones added later; one known
    // only by its family, 1000, answers false.
    return modelID == kComputer || isBetween(modelID, 1018, 1999);
}

bool isSupportSiri(int modelID) {
    // Lists the models without the feature, so 0, 1 and the round family numbers answer true. Both
    // ends of a range belong to it: 2002 is refused and 2003 accepted.
    return !isBetween(modelID, 1001, 1004) && !isBetween(modelID, 2001, 2002) && !isBetween(modelID, 3002, 3005);
}

}  // namespace pg::device
