#include "ui/kit/about_view_controller.h"

#include <QLabel>
#include <QVBoxLayout>

#include "foundation/colors.h"
#include "foundation/strings.h"
#include "ui/kit/button.h"
#include "ui/kit/support_controller.h"
#include "ui/kit/theme.h"

namespace pg {

VXAboutViewController::VXAboutViewController(const AboutInfo& info) {
    const auto text = [](const char* key) { return strings::localizedFromTable(key, "VXAboutViewController"); };
    addNavigationBar(text("MLS_About"));
    auto* page = new QWidget;
    addContent(page);

    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(32, 32, 32, 24);
    column->setSpacing(6);
    const auto addLine = [column](const QString& line, const QFont& font, const QColor& color) {
        QLabel* label = theme::label(line, font, color);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        column->addWidget(label);
        // Comes after addWidget(), which gives the label its parent; showing it earlier would open
        // it as a window of its own.
        label->setVisible(!line.isEmpty());
    };

    // Spare height is shared 2 to 3 with the stretch below: of 100 pixels, 40 go above the icon.
    column->addStretch(2);
    auto* icon = new QLabel;
    icon->setPixmap(info.icon.pixmap(112));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addSpacing(14);
    addLine(info.applicationName, theme::font(26, QFont::Bold), theme::kText);
    // Checked here because the prefix would keep addLine from seeing an empty text.
    if (!info.version.isEmpty())
        addLine(text("MLS_Version") + u' ' + info.version, theme::font(15), theme::kSecondaryText);
    addLine(info.kernelCustom, theme::font(15), theme::kSecondaryText);
    if (isWebAddress(info.hyperLinkURL)) {
        auto* link = VXButton::withTitle(info.hyperLinkDisplayString, VXButton::Look::OnLight);
        link->setObjectName("link");
        link->setForegroundColor(colors::colorForKey(colors::kHyperLinkKey));
        // The address is copied, as the click may come after info is gone.
        connect(link, &VXButton::clicked, this, [url = info.hyperLinkURL] { openWebPage(url); });
        column->addSpacing(10);
        column->addWidget(link, 0, Qt::AlignHCenter);
    }
    column->addStretch(3);
    if (!info.companyName.isEmpty())
        addLine(QStringLiteral("© %1 %2").arg(info.year, info.companyName), theme::font(12), theme::kSecondaryText);
}

}  // namespace pg
