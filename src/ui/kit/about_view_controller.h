#pragma once

#include <QIcon>
#include <QUrl>

#include "ui/kit/view_controller.h"

namespace pg {

// What the about page says; empty fields are left out.
struct AboutInfo {
    QIcon icon = {};
    QString applicationName = {};
    QString version = {};
    QString kernelCustom = {};  // A line about the recognition engine.
    QString companyName = {};
    QString year = {};
    QString hyperLinkDisplayString = {};
    QUrl hyperLinkURL = {};
};

class VXAboutViewController : public VXViewController {
    Q_OBJECT
public:
    explicit VXAboutViewController(const AboutInfo& info);
};

}  // namespace pg
