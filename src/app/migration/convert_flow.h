#pragma once

#include "foundation/idle_switch.h"
#include "ui/kit/overlay.h"
#include "userdata/migration/data_migration.h"

namespace pg {

// The migration as the user sees it: it covers the still empty window, shows how the work goes, and asks what to do
// when a step fails.
class VXDataConvertFlowController : public Overlay {
public:
    // True when the data is up to date, false when the user went on after a failure.
    using Completion = std::function<void(bool success)>;

    // With nothing to do, the completion runs at once and the window is not touched. When no backup can be made it
    // never runs: the user is told why, and the window closes.
    static void start(QWidget& window, std::vector<std::unique_ptr<VXDataConverter>> converters, Completion completion);

private:
    VXDataConvertFlowController(QWidget& window, std::shared_ptr<DataMigration> migration, Completion completion);

    void startConvertFlow();
    void showResult(const Status& result);
    void showFailureAlert();
    void reportErrorLog();
    void finishConvertFlowWithSuccess(bool success);

    std::shared_ptr<DataMigration> migration_;  // shared with the worker
    Completion completionBlock_;
    IdleSwitch idleSwitch_;
};

}  // namespace pg
