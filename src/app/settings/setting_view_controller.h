#pragma once

#include <QUrl>

#include "foundation/system_info_controller.h"
#include "ui/kit/section_controller.h"
#include "ui/kit/view_controller.h"

namespace pg {

class Navigator;
class PreferenceController;

// The help page for a language on the help site that begins at `baseAddress`.
QUrl helpPageAddress(const QString& baseAddress, SystemLanguage language);

// The help site's page for the user's language, in the browser; the bundled help page, over `from`, without a site.
void showHelp(VXViewController& from, const PreferenceController& preferences);

// Switches, which write their preference at once, and the rows that lead to help and information.
class SettingViewController : public VXViewController {
    Q_OBJECT

public:
    explicit SettingViewController(Navigator& navigator);

private:
    std::vector<VXSectionModel> sections();

    void showAbout();
    void writeToSupport();

    Navigator& navigator_;
    PreferenceController& preferences_;
};

}  // namespace pg
