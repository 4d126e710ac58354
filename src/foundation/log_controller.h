#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QSet>
#include <atomic>
#include <mutex>

namespace pg {

// Writes time-stamped lines to the console, to files named "<yyMMdd_HHmmss>-<name>.txt", or both. A message is written
// when its mask shares a bit with the logger's. A file that has passed 2 MiB is followed by a new one.
// A file that cannot be written is passed over in silence. Any thread may log.
class VXLogController {
public:
    // The logger that the whole program shares; a component that wants a file of its own makes another.
    static VXLogController& shareLogController();

    void setMask(quint32 mask) { mask_ = mask; }
    quint32 mask() const { return mask_; }
    void setToConsole(bool toConsole) { toConsole_ = toConsole; }
    bool toConsole() const { return toConsole_; }
    void setToFile(bool toFile) { toFile_ = toFile; }
    bool toFile() const { return toFile_; }

    // How many of its own files the logger keeps when it starts a new one; 0 keeps all.
    void setRemainCount(int count) { remainCount_ = count; }
    int remainCount() const { return remainCount_; }

    // Only the first call counts.
    void setFileName(const QString& fileName, const QString& atPath);
    QString fileName() const;
    QString atPath() const;

    // The current log file; empty until the first has been started.
    QString filePath() const;
    bool isFileExist() const;

    // False when the mask kept the message out.
    bool logWithMask(quint64 mask, const QString& message);

    // Puts the bytes into a file of their own, "<HHmmss>-<dataName>", beside the logs.
    bool logWithMask(quint64 mask, const QString& dataName, const QByteArray& data);

    // Timing: logWithKey adds the seconds since the key was started or last reported, and fails for an unknown key.
    void startLogCostTime(const QString& key);
    bool logWithKey(const QString& key, quint64 mask, const QString& message);
    void stopLogCostTime(const QString& key);

    bool createFile();
    void closeFile();
    bool renewLogFile() { return createFile(); }

private:
    void appendToFile(const QByteArray& line);
    void pruneOldFiles();

    std::atomic<quint32> mask_ = 1;
    std::atomic<bool> toConsole_ = true;
    std::atomic<bool> toFile_ = true;
    std::atomic<int> remainCount_ = 0;

    mutable std::recursive_mutex mutex_;
    QString fileName_;
    QString atPath_;
    QFile file_;
    QDateTime fileTime_;  // the time in the current file's name
    QSet<QString> dumpNames_;
    QHash<QString, QElapsedTimer> costTimers_;
};

}  // namespace pg
