#pragma once

#include <QStringList>
#include <QUrl>
#include <functional>

class QWidget;

namespace pg {

bool isWebAddress(const QUrl& url);

// Opens an http or https address in the system's browser. False for any other address, or when there is no browser.
bool openWebPage(const QUrl& url);

// Support mail and crash reports.
namespace VXSupportController {

// Opens a draft to `address` in the system's mail program. A draft cannot carry attachments, so its text lists the
// files for the user to attach. False when there is no address or no mail program.
bool reportMail(const QString& address, const QString& license, const QStringList& attachmentFilePaths = {},
                const QStringList& additionalInfos = {});

// From now on a crash leaves its signal and call stack in the file at `reportPath`, readable by the user alone, and the
// program then ends as the signal would have ended it. Nothing is sent anywhere. Call it once, from the main thread.
// An overflow of the stack of the main thread, of an operation queue, of a background block or of one of the OCR
// engine's helpers is reported as well, since the report is written on a stack of the thread's own
// (`give_thread_a_signal_stack`). Qt's own threads have none.
void startCrashReporter(const QString& reportPath);

}  // namespace VXSupportController

// The offer to visit the maker's promotion page.
namespace VXPromotionViewController {

enum class Style { WithRemindButton, WithoutRemindButton };
enum class Answer { Closed, RemindLater };

void showPromotionFromViewController(QWidget* owner, QUrl page, const QString& licence, Style style,
                                     std::function<void(Answer)> completion);

}  // namespace VXPromotionViewController

}  // namespace pg
