/*
 * Formats messages into lines and sends them to the console and to a log file, which is started
 * when the first line needs it and replaced when it has grown too large or has vanished.
 * setFileName() has to come first, because without a name and a folder no file can be made and
 * lines reach the console at most. One recursive mutex guards the names, the file and the timers;
 * it must be recursive, since the methods call one another while they hold it.
 */
#include "foundation/log_controller.h"

#include <unistd.h>

#include <QDir>
#include <QRegularExpression>
#include <cstdio>

#include "base/files.h"
#include "foundation/dates.h"
#include "foundation/files.h"
#include "foundation/strings.h"

namespace pg {
namespace {

constexpr qint64 kLargestFile = 2 * 1024 * 1024;

QString now(const QString& format) {
    return dates::stringWithFormat(QDateTime::currentDateTime(), format);
}

}  // namespace

VXLogController& VXLogController::shareLogController() {
    // Never destroyed: a worker may still log while the program exits.
    static VXLogController& shared = *new VXLogController;
    return shared;
}

void VXLogController::setFileName(const QString& fileName, const QString& atPath) {
    const std::scoped_lock lock(mutex_);
    // A call with an empty part changes nothing and leaves the place free for a later, complete
    // one.
    if (!fileName_.isEmpty() || fileName.isEmpty() || atPath.isEmpty()) return;
    fileName_ = fileName;
    atPath_ = atPath;
}

QString VXLogController::fileName() const {
    const std::scoped_lock lock(mutex_);
    return fileName_;
}

QString VXLogController::atPath() const {
    const std::scoped_lock lock(mutex_);
    return atPath_;
}

QString VXLogController::filePath() const {
    const std::scoped_lock lock(mutex_);
    return file_.fileName();
}

bool VXLogController::isFileExist() const {
    return QFileInfo::exists(filePath());
}

// True means that the mask let the message through, even if neither output took it.
bool VXLogController::logWithMask(quint64 mask, const QString& message) {
    if ((mask & mask_) == 0) return false;
    const std::scoped_lock lock(mutex_);
    // Both values go into one arg() call, so a "%1" inside the message stays as it is. The time is
    // taken under the lock, which keeps the lines in the order of their stamps.
    const QByteArray line = QString("[%1] %2\r\n").arg(now("yy/MM/dd HH:mm:ss:SSS"), message).toUtf8();
    if (toConsole_) {
        std::fwrite(line.constData(), 1, line.size(), stdout);
        std::fflush(stdout);
    }
    if (toFile_) appendToFile(line);
    return true;
}

bool VXLogController::logWithMask(quint64 mask, const QString& dataName, const QByteArray& data) {
    const std::scoped_lock lock(mutex_);
    if ((mask & mask_) == 0 || dataName.isEmpty() || !files::createDirectoryAtPath(atPath_)) return false;
    const QString name = now("HHmmss") + '-' + strings::stringReplacingInvalidFileNameCharacters(dataName);
    // Dump names do not fit the pattern of the log files, so pruning can recognise them only by
    // this set.
    dumpNames_.insert(name);
    return write_file(QDir(atPath_).filePath(name).toStdString(), std::string_view(data.data(), data.size()))
        .has_value();
}

void VXLogController::startLogCostTime(const QString& key) {
    const std::scoped_lock lock(mutex_);
    if (!key.isEmpty()) costTimers_[key].start();
}

bool VXLogController::logWithKey(const QString& key, quint64 mask, const QString& message) {
    const std::scoped_lock lock(mutex_);
    const auto timer = costTimers_.find(key);
    if (timer == costTimers_.end()) return false;
    const std::chrono::duration<double> cost = std::chrono::nanoseconds(timer->nsecsElapsed());
    // The clock starts again even when the mask then keeps the message out, so the next cost
    // counts from here in either case.
    timer->start();
    return logWithMask(mask, message + QString::asprintf(" - (cost: %f s)", cost.count()));
}

void VXLogController::stopLogCostTime(const QString& key) {
    const std::scoped_lock lock(mutex_);
    costTimers_.remove(key);
}

bool VXLogController::createFile() {
    const std::scoped_lock lock(mutex_);
    if (fileName_.isEmpty() || !files::createDirectoryAtPath(atPath_)) return false;
    closeFile();

    // Files started within one second take the following seconds' names, which keeps them apart and in order.
    const QDateTime current = QDateTime::currentDateTime();
    // With a file started at 12:00:05.2 and a new one wanted at 12:00:05.7, the later of 05.7 and
    // 06.2 wins, and the name ends in 120006.
    fileTime_ = fileTime_.isValid() ? std::max(current, fileTime_.addSecs(1)) : current;
    const auto path = [this] {
        return QString("%1/%2-%3.txt").arg(atPath_, dates::stringWithFormat(fileTime_, "yyMMdd_HHmmss"), fileName_);
    };
    while (QFileInfo::exists(path())) fileTime_ = fileTime_.addSecs(1);

    file_.setFileName(path());
    // NewOnly lets the opening fail if someone has taken the name since the loop looked.
    // Unbuffered hands each line to the system at once, so a crash of the program does not lose
    // it.
    if (!file_.open(QIODevice::Append | QIODevice::NewOnly | QIODevice::Unbuffered)) return false;
    pruneOldFiles();
    return true;
}

void VXLogController::closeFile() {
    const std::scoped_lock lock(mutex_);
    if (file_.isOpen()) ::fsync(file_.handle());
    file_.close();
}

void VXLogController::appendToFile(const QByteArray& line) {
    // A file deleted from outside is replaced, as lines written to the open handle could no longer
    // be found under its name.
    if (!(file_.isOpen() && isFileExist()) && !createFile()) return;
    file_.write(line);
    // The size is tested after the write, so the line that passes the limit stays whole in the old
    // file.
    if (file_.pos() > kLargestFile) createFile();
}

void VXLogController::pruneOldFiles() {
    const int remainCount = remainCount_;
    if (remainCount <= 0) return;
    const QRegularExpression logName(R"(\A\d{6}_\d{6}-)" + QRegularExpression::escape(fileName_) + R"(\.txt\z)");
    QDir folder(atPath_);
    QStringList older = folder.entryList(QDir::Files, QDir::Name);
    older.removeIf([&](const QString& name) { return !logName.match(name).hasMatch() && !dumpNames_.contains(name); });
    // The current file is taken out so that it cannot be deleted, yet it counts: with 3 to keep
    // and 4 older files, the loop stops at 2 older ones.
    older.removeOne(QFileInfo(file_).fileName());
    while (older.size() >= remainCount) folder.remove(older.takeFirst());
}

}  // namespace pg
