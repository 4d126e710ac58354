/*
 * Runs a data migration behind an overlay and reports its end through one completion. start()
 * plans the work, startConvertFlow() runs it in the background, and showResult() turns the status
 * into a message or a choice. The migration is shared with the worker, while the overlay and its
 * alerts are driven from the result handler.
 */
#include "app/migration/convert_flow.h"

#include "app/preference_controller.h"
#include "app/utilities.h"
#include "platform/dispatch.h"
#include "platform/qt_error.h"
#include "ui/kit/alert_view.h"
#include "ui/kit/busy_view.h"
#include "ui/kit/support_controller.h"

namespace pg {

using Flow = VXDataConvertFlowController;

void Flow::start(QWidget& window, std::vector<std::unique_ptr<VXDataConverter>> converters, Completion completion) {
    auto migration = std::make_shared<DataMigration>(std::move(converters));
    // This test comes before the window is shown and the overlay is made, so a plan with nothing
    // to do leaves no trace on screen.
    if (!migration->plan()) return completion(true);
    window.show();
    (new Flow(window, std::move(migration), std::move(completion)))->startConvertFlow();
}

Flow::VXDataConvertFlowController(QWidget& window, std::shared_ptr<DataMigration> migration, Completion completion)
    : Overlay(&window, Qt::black), migration_(std::move(migration)), completionBlock_(std::move(completion)) {}

void Flow::startConvertFlow() {
    present();
    auto* busyView = new VXBusyView(this, migrationText("MLS_BackingUpData"));
    // Idling stays off only while the work runs; the result handler turns it on again before any
    // alert waits for the user.
    idleSwitch_.enableIdle(false);
    dispatch::inBackground(
        this, [migration = migration_] { return migration->run(VXBusyView::postMessage); },
        [this, busyView](const Status& result) {
            idleSwitch_.enableIdle(true);
            busyView->dismiss();
            showResult(result);
        });
}

// Only a failed conversion lets the user choose how to go on. Any other error ends in closing the
// window, without a call of completionBlock_.
void Flow::showResult(const Status& result) {
    if (result) {
        VXAlertView::showWithMessage(this, {}, migrationText("MLS_ConvertSuccess"),
                                     [this] { finishConvertFlowWithSuccess(true); });
    } else if (result.error().code == DataMigration::kConvertFailed) {
        showFailureAlert();
    } else {
        VXAlertView::showWithMessage(this, {}, failureReason(result.error()), [this] { window()->close(); });
    }
}

void Flow::showFailureAlert() {
    auto* alert = new VXAlertView(this, migrationText("MLS_ConvertFailed"), migrationText("MLS_ConvertFailedMessage"));
    alert->addAction(migrationText("MLS_ReportError"), VXAlertView::Role::Cancel, [this] { reportErrorLog(); });
    alert->addAction(migrationText("MLS_AbortConvert"), VXAlertView::Role::Destructive,
                     [this] { finishConvertFlowWithSuccess(false); });
    alert->present();
}

void Flow::reportErrorLog() {
    // Logged before the logs are packed, so that the entry can be part of the archive.
    migration_->addMainLog("Report error");
    const QString address = PreferenceController().address(PreferenceController::kSupportMailAddress);
    const Result<QString> archive = migration_->archiveLogs();
    // The failure alert comes back on each path, since reporting does not settle the migration;
    // only aborting there leads on to the completion.
    if (!archive || VXSupportController::reportMail(address, utilities::licenseString(), {*archive}))
        return showFailureAlert();
    VXAlertView::showWithMessage(this, {}, migrationText("MLS_NotSettingEmail"), [this] { showFailureAlert(); });
}

void Flow::finishConvertFlowWithSuccess(bool success) {
    migration_->finishConvertFlowWithSuccess(success);
    dismiss();
    // The completion is a member read after dismiss(), so the overlay must not be destroyed within
    // that call.
    completionBlock_(success);
}

}  // namespace pg
