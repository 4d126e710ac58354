/*
 * Provides a multi-line text field whose context menu can be extended with actions on the selected
 * text, and a one-line search field that can be emptied by a button or by Esc. The text field
 * stores its actions as they are added and builds a new menu from them at each request. The search
 * field ties its clear button's visibility to its own text.
 */
#include "ui/kit/text_inputs.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>

#include "ui/kit/icons.h"
#include "ui/kit/theme.h"

namespace pg {

VXTextView::VXTextView(const QString& placeholder, QWidget* parent) : QPlainTextEdit(parent) {
    setFrameShape(QFrame::NoFrame);
    setFont(theme::font(17));
    setPlaceholderText(placeholder);
    // Tab moves on to the next widget instead of typing a tab character.
    setTabChangesFocus(true);
    document()->setDocumentMargin(theme::kMargin);
}

void VXTextView::addSelectionAction(const QString& text, std::function<void(const QString& selected)> run) {
    selectionActions_.push_back({text, std::move(run)});
}

// The menu does not hold up the event loop: it goes when it is closed.
void VXTextView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu(event->pos());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The selection is a paragraph's text, in which a line feed is a paragraph separator.
    const QString selected = textCursor().selectedText().replace(QChar::ParagraphSeparator, u' ').trimmed();
    if (!selected.isEmpty() && !selectionActions_.empty()) {
        // Each insertion goes directly before the standard menu's first entry, so the actions keep
        // the order in which they were added, with the separator after them.
        QAction* first = menu->actions().value(0);
        for (const SelectionAction& action : selectionActions_) {
            auto* item = new QAction(action.text, menu);
            // popup returns at once, so the lambda holds copies: the selection or the list of
            // actions may change while the menu is open.
            connect(item, &QAction::triggered, this, [run = action.run, selected] { run(selected); });
            menu->insertAction(first, item);
        }
        menu->insertSeparator(first);
    }
    menu->popup(event->globalPos());
}

VXSearchBar::VXSearchBar(const QString& placeholder, QWidget* parent) : QLineEdit(parent) {
    setObjectName("search");
    setPlaceholderText(placeholder);
    setAccessibleName(placeholder);
    addAction(icons::icon("search", theme::kFaintText), LeadingPosition);
    QAction* clearAction = addAction(icons::icon("cancel", theme::kFaintText), TrailingPosition);
    clearAction->setVisible(false);
    connect(clearAction, &QAction::triggered, this, &QLineEdit::clear);
    // Follows textChanged, so text set by code shows the button as well.
    connect(this, &QLineEdit::textChanged, clearAction,
            [clearAction](const QString& text) { clearAction->setVisible(!text.isEmpty()); });
}

// The layout makes the strip the field's parent, and the caller owns the strip, which has no
// parent yet. A second call would take the field out of the first strip.
QWidget* VXSearchBar::inStrip() {
    auto* strip = new QWidget;
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(12, 8, 12, 8);
    row->addWidget(this);
    return strip;
}

void VXSearchBar::keyPressEvent(QKeyEvent* event) {
    // The first Esc is used up by clearing; with the field already empty it goes on to QLineEdit.
    if (event->key() == Qt::Key_Escape && !text().isEmpty())
        clear();
    else
        QLineEdit::keyPressEvent(event);
}

}  // namespace pg
