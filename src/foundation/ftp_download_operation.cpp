#include "foundation/ftp_download_operation.h"

#include <curl/curl.h>

#include <QFileInfo>
#include <QUrl>
#include <algorithm>
#include <array>

#include "foundation/files.h"
#include "foundation/path_controller.h"
#include "foundation/zip_controller.h"
#include "platform/qt_error.h"

namespace pg {
namespace {

constexpr long kChunkSize = 32768;
constexpr char kPartialExtension[] = ".tmp";

QUrl urlOf(const QString& serverPath) {
    const QString text = serverPath.trimmed();
    const QUrl url(text.contains("://") ? text : "ftp://" + text);
    return url.isValid() && url.scheme() == "ftp" && !url.host().isEmpty() ? url : QUrl();
}

// The URL's last component, when it is the plain name of a file.
QString fileNameOf(const QUrl& url) {
    const QString name = QUrl::fromPercentEncoding(url.path(QUrl::FullyEncoded).section(u'/', -1).toLatin1());
    const bool isPlain = name != "." && name != ".." && std::ranges::none_of(name, [](QChar character) {
                             return character == u'/' || character.category() == QChar::Other_Control;
                         });
    return isPlain ? name : QString();
}

// A connection to the server for one file.
class FtpConnection {
public:
    using Sink = std::function<bool(QByteArrayView)>;

    FtpConnection(const QUrl& url, std::chrono::seconds stallTimeout, const Operation& operation) {
        const long seconds = stallTimeout.count();
        set(CURLOPT_URL, url.toEncoded().constData());
        set(CURLOPT_PROTOCOLS_STR, "ftp");
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_BUFFERSIZE, kChunkSize);
        set(CURLOPT_ERRORBUFFER, errorText_.data());
        set(CURLOPT_CONNECTTIMEOUT, seconds);
        set(CURLOPT_SERVER_RESPONSE_TIMEOUT, seconds);
        set(CURLOPT_ACCEPTTIMEOUT_MS, 1000 * seconds);
        set(CURLOPT_LOW_SPEED_LIMIT, 1L);
        set(CURLOPT_LOW_SPEED_TIME, seconds);
        // Asked about once a second even while no data comes, so that a stalled download can be cancelled too.
        set(CURLOPT_NOPROGRESS, 0L);
        set(CURLOPT_XFERINFOFUNCTION, shouldAbort);
        set(CURLOPT_XFERINFODATA, &operation);
        set(CURLOPT_WRITEFUNCTION, receive);
        set(CURLOPT_WRITEDATA, &sink_);
    }

    void setAccount(const QString& userName, const QString& passWord) {
        set(CURLOPT_USERNAME, qUtf8Printable(userName));
        set(CURLOPT_PASSWORD, qUtf8Printable(passWord));
    }

    // Logs in and asks for the file's size, which a server need not give.
    CURLcode open(std::optional<qint64>& size) {
        set(CURLOPT_NOBODY, 1L);
        const CURLcode result = curl_easy_perform(handle_.get());
        curl_off_t length = -1;
        curl_easy_getinfo(handle_.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        if (length >= 0) size = length;
        return result;
    }

    // A sink that answers false ends the transfer.
    CURLcode fetch(qint64 offset, Sink sink) {
        sink_ = std::move(sink);
        set(CURLOPT_NOBODY, 0L);
        set(CURLOPT_RESUME_FROM_LARGE, static_cast<curl_off_t>(offset));
        return curl_easy_perform(handle_.get());
    }

    QString describe(CURLcode result) const {
        return QString("ftp:") + (errorText_.front() != '\0' ? errorText_.data() : curl_easy_strerror(result));
    }

private:
    template <typename Value>
    void set(CURLoption option, Value value) {
        curl_easy_setopt(handle_.get(), option, value);
    }

    static int shouldAbort(void* operation, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        return static_cast<const Operation*>(operation)->isCancelled() ? 1 : 0;
    }

    static std::size_t receive(char* bytes, std::size_t, std::size_t size, void* context) {
        const Sink& sink = *static_cast<Sink*>(context);
        return !sink || sink({bytes, static_cast<qsizetype>(size)}) ? size : 0;
    }

    std::array<char, CURL_ERROR_SIZE> errorText_{};
    Sink sink_;
    std::unique_ptr<CURL, void (*)(CURL*)> handle_{curl_easy_init(), curl_easy_cleanup};
};

}  // namespace

VXFTPDownloadOperation::VXFTPDownloadOperation(QString serverPath, QString userName, QString passWord)
    : serverPath_(std::move(serverPath)),
      userName_(std::move(userName)),
      passWord_(std::move(passWord)),
      localFileName_(fileNameOf(urlOf(serverPath_))),
      localPath_(VXPathController::tempDirectory() + '/' + localFileName_ + kPartialExtension) {}

void VXFTPDownloadOperation::setDelegate(VXFTPDownloadDelegate* delegate) {
    const std::scoped_lock lock(delegateMutex_);
    delegate_ = delegate;
}

template <typename... Arguments>
void VXFTPDownloadOperation::tell(void (VXFTPDownloadDelegate::*message)(const VXFTPDownloadOperation&, Arguments...),
                                  Arguments... arguments) {
    const std::scoped_lock lock(delegateMutex_);
    if (delegate_) (delegate_->*message)(*this, arguments...);
}

void VXFTPDownloadOperation::main() {
    const FTPError error = download();
    tell(&VXFTPDownloadDelegate::downloadOperationDidStop, error == FTPError::None ? deliver() : error);
}

FTPError VXFTPDownloadOperation::download() {
    if (localFileName_.isEmpty()) return FTPError::UnusableURL;
    FtpConnection connection(urlOf(serverPath_), stallTimeout_, *this);
    if (!userName_.isEmpty()) connection.setAccount(userName_, passWord_);

    tell(&VXFTPDownloadDelegate::downloadOperationWillStart);
    const CURLcode opened = connection.open(serverSize_);
    if (isCancelled()) return FTPError::Cancelled;
    if (opened != CURLE_OK) return stopWith(FTPError::ConnectionFailed, connection.describe(opened));
    tell(&VXFTPDownloadDelegate::downloadOperationDidStart);
    if (!serverSize_) return FTPError::SizeUnknown;

    // A partial file that is larger than the server's was part of another file.
    QFile partial(localPath_);
    if (!partial.open(QIODevice::Append | QIODevice::Unbuffered) ||
        (partial.size() > *serverSize_ && !partial.resize(0)))
        return stopWith(FTPError::StoringFailed, "file:" + partial.errorString());
    localSize_ = partial.size();
    if (localSize_ == *serverSize_) return FTPError::None;

    const CURLcode fetched = connection.fetch(localSize_, [&](QByteArrayView chunk) { return append(partial, chunk); });
    if (isCancelled()) return FTPError::Cancelled;
    if (fetched == CURLE_WRITE_ERROR) return stopWith(FTPError::StoringFailed, "file:" + partial.errorString());
    if (fetched != CURLE_OK)
        return stopWith(fetched == CURLE_PARTIAL_FILE ? FTPError::EndedEarly : FTPError::ReadFailed,
                        connection.describe(fetched));
    if (localSize_ != *serverSize_) return stopWith(FTPError::EndedEarly, "ftp:The file is not of the announced size");
    return FTPError::None;
}

bool VXFTPDownloadOperation::append(QFile& partial, QByteArrayView chunk) {
    // Refusing the chunk would make the library wait for the server's farewell; dropping it lets it abort at once.
    if (isCancelled()) return true;
    if (partial.write(chunk.data(), chunk.size()) != chunk.size()) return false;
    tell(&VXFTPDownloadDelegate::downloadOperationDidProgress, localSize_, *serverSize_);
    localSize_ += chunk.size();
    return true;
}

FTPError VXFTPDownloadOperation::deliver() {
    // Without its extension, a file that cannot be delivered is not taken for a partial one by the next attempt.
    const QString complete = localPath_.chopped(qstrlen(kPartialExtension));
    const QString documents = VXPathController::documentsDirectory();
    QFile::remove(complete);
    const Status status = files::moveItemAtPath(localPath_, complete).and_then([&] {
        if (QFileInfo(complete).suffix() != "zip")
            return files::moveItemAtPath(complete, documents + '/' + localFileName_);
        return VXZipController::unzipWithSrcFile(complete, documents).map([&] { QFile::remove(complete); });
    });
    return status ? FTPError::None : stopWith(FTPError::StoringFailed, "file:" + failureReason(status.error()));
}

FTPError VXFTPDownloadOperation::stopWith(FTPError error, const QString& detail) {
    errorMessage_ += '\n' + detail;
    return error;
}

}  // namespace pg
