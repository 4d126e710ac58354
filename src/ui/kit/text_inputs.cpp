#include "ui/kit/text_inputs.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>

#include "ui/kit/icons.h"
#include "ui/kit/theme.h"

namespace pg {

VXTextView::VXTextView(const QString& placeholder, QWidget* parent) : QPlainTextEdit(parent) {
    setFrameShape(QFrame::NoFrame);
    setFont(theme::font(17));
    setPlaceholderText(placeholder);
    setTabChangesFocus(true);
    document()->setDocumentMargin(theme::kMargin);
}

VXSearchBar::VXSearchBar(const QString& placeholder, QWidget* parent) : QLineEdit(parent) {
    setObjectName("search");
    setPlaceholderText(placeholder);
    setAccessibleName(placeholder);
    addAction(icons::icon("search", theme::kFaintText), LeadingPosition);
    QAction* clearAction = addAction(icons::icon("cancel", theme::kFaintText), TrailingPosition);
    clearAction->setVisible(false);
    connect(clearAction, &QAction::triggered, this, &QLineEdit::clear);
    connect(this, &QLineEdit::textChanged, clearAction,
            [clearAction](const QString& text) { clearAction->setVisible(!text.isEmpty()); });
}

QWidget* VXSearchBar::inStrip() {
    auto* strip = new QWidget;
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(12, 8, 12, 8);
    row->addWidget(this);
    return strip;
}

void VXSearchBar::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && !text().isEmpty())
        clear();
    else
        QLineEdit::keyPressEvent(event);
}

}  // namespace pg
