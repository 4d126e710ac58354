/*
 * Names the cloud classes and writes records out as text, one field to a line.
 */
#include "cloud/records.h"

#include <QJsonDocument>

namespace pg {
namespace {

// An unknown number gives empty text, which keeps it apart from a real 0.
QString textOf(const std::optional<qint64>& number) {
    return number ? QString::number(*number) : QString();
}

QString textOf(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

}  // namespace

QString cloudClassName(CloudClass cloudClass) {
    // No default case, so that compilers can warn when a new class has no name here.
    switch (cloudClass) {
        case CloudClass::Dropbox: return "VXCloud_Dropbox";
        case CloudClass::GoogleDrive: return "VXCloud_GoogleDrive";
        case CloudClass::iCloud: return "VXCloud_iCloud";
        case CloudClass::OneDrive: return "VXCloud_OneDrive";
    }
    return {};
}

// All values go into one arg call, which fills the markers together. Chained calls would also
// replace a "%2" that happens to stand in a file name. This form takes only strings, hence the
// conversions; a flag prints as 0 or 1.
QString VXCloudMetadata::description() const {
    return QString(
               "[VXCloudMetadata]\ncloudClassName:%1\npath:%2\nlastModifiedDate:%3\nuniqueID:%4\ncontents:%5\n"
               "fileHash:%6\nfileName:%7\nfileSize:%8\nthumbnailExists:%9\nisDirectory:%10\nrawData:%11")
        .arg(cloudClassName, path, lastModifiedDate.toString(Qt::ISODate), uniqueID, contents.join(", "), fileHash,
             fileName, textOf(fileSize), QString::number(thumbnailExists), QString::number(isDirectory),
             textOf(rawData));
}

QString VXCloudAccountInfo::description() const {
    return QString(
               "[VXCloudAccountInfo]\ncloudClassName:%1\ndisplayName:%2\nuserID:%3\ntotalBytes:%4\nusedBytes:%5\n"
               "rawData:%6")
        .arg(cloudClassName, displayName, userID, textOf(totalBytes), textOf(usedBytes), textOf(rawData));
}

}  // namespace pg
