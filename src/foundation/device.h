#pragma once

#include <QString>

// The device's model as a number, by which screens adapt to small or old hardware. The thousands give the family:
// 1 phones, 2 tablets, 3 media players, 4 television boxes. A desktop computer is 1, or 0 when its processor is not in
// the table, and so falls under none of the exceptions.
namespace pg::device {

// The machine string, such as "x86_64".
QString deviceModel();

int deviceModelID(const QString& machine = deviceModel());
QString deviceModelName(const QString& machine = deviceModel());

bool hasHomeIndicator(int modelID = deviceModelID());
bool isSupportSiri(int modelID = deviceModelID());

}  // namespace pg::device
