#include "ui/kit/support_controller.h"

#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QSysInfo>
#include <QUrlQuery>
#include <array>
#include <climits>
#include <csignal>
#include <cstring>

#include "base/signal_stack.h"
#include "foundation/strings.h"
#include "ui/kit/alert_view.h"

namespace pg {
namespace {

// A signal handler takes no argument of ours and may not allocate, so the paths are kept ready here: the report's,
// and the one beside it where the report is written first.
std::array<char, PATH_MAX> crashReportPath;
std::array<char, PATH_MAX> crashReportAside;

// The report is a new file, for the user alone: written beside the path and renamed onto it, it never takes over the
// mode of a report that is already there, nor writes through a link of that name into another file.
void writeCrashReport(int signalNumber) {
    unlink(crashReportAside.data());
    const int file =
        open(crashReportAside.data(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (file >= 0) {
        const char* name = sigdescr_np(signalNumber);
        std::array<void*, 64> frames;
        if (write(file, name, std::strlen(name)) > 0 && write(file, "\n", 1) > 0)
            backtrace_symbols_fd(frames.data(), backtrace(frames.data(), frames.size()), file);
        fsync(file);
        close(file);
        rename(crashReportAside.data(), crashReportPath.data());
    }
    raise(signalNumber);
}

QString supportText(const char* key) {
    return strings::localizedFromTable(key, "VXSupportController");
}

}  // namespace

bool isWebAddress(const QUrl& url) {
    return url.isValid() && (url.scheme() == u"https" || url.scheme() == u"http");
}

bool openWebPage(const QUrl& url) {
    return isWebAddress(url) && QDesktopServices::openUrl(url);
}

bool VXSupportController::reportMail(const QString& address, const QString& license,
                                     const QStringList& attachmentFilePaths, const QStringList& additionalInfos) {
    if (address.isEmpty()) return false;
    const QString product =
        QStringList{QCoreApplication::applicationName(), QCoreApplication::applicationVersion(), license}.join(u' ');
    QStringList lines{supportText("MLS_DescribeProblem"), {}, {}, product, QSysInfo::prettyProductName()};
    lines += additionalInfos;
    if (!attachmentFilePaths.isEmpty()) lines += QStringList{{}, supportText("MLS_PleaseAttach")} + attachmentFilePaths;

    QUrl mail;
    mail.setScheme("mailto");
    mail.setPath(address);
    mail.setQuery("subject=" + QUrl::toPercentEncoding(product) +
                  "&body=" + QUrl::toPercentEncoding(lines.join("\r\n")));
    return QDesktopServices::openUrl(mail);
}

void VXSupportController::startCrashReporter(const QString& reportPath) {
    qstrncpy(crashReportPath.data(), QFile::encodeName(reportPath).constData(), crashReportPath.size());
    qstrncpy(crashReportAside.data(), QFile::encodeName(reportPath + ".new").constData(), crashReportAside.size());
    // The first call loads the unwinder, which must not happen inside the handler.
    void* frame = nullptr;
    backtrace(&frame, 1);

    // A stack that has overflowed has no room left for the handler. Threads of our own queues get such a stack too.
    give_thread_a_signal_stack();

    for (const int signalNumber : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
        struct sigaction action {};
        sigaction(signalNumber, nullptr, &action);
        if (action.sa_handler != SIG_DFL) continue;  // A sanitizer's report says more than ours.
        action.sa_handler = writeCrashReport;
        action.sa_flags = SA_RESETHAND | SA_NODEFER | SA_ONSTACK;
        sigaction(signalNumber, &action, nullptr);
    }
}

void VXPromotionViewController::showPromotionFromViewController(QWidget* owner, QUrl page, const QString& licence,
                                                                Style style, std::function<void(Answer)> completion) {
    QUrlQuery query(page);
    query.addQueryItem("licence", licence);
    page.setQuery(query);

    using Role = VXAlertView::Role;
    auto* alert = new VXAlertView(owner, supportText("MLS_PromotionTitle"), supportText("MLS_PromotionMessage"));
    alert->addAction(supportText("MLS_PromotionClose"), Role::Cancel, [completion] { completion(Answer::Closed); });
    if (style == Style::WithRemindButton)
        alert->addAction(supportText("MLS_RemindLater"), Role::Other,
                         [completion] { completion(Answer::RemindLater); });
    alert->addAction(supportText("MLS_PromotionOpen"), Role::Default, [completion, page] {
        openWebPage(page);
        completion(Answer::Closed);
    });
    alert->present();
}

}  // namespace pg
