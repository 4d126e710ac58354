#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <functional>
#include <vector>

namespace pg {

// Plain text over several lines, on white, with a placeholder while it is empty. Its right-click menu is the usual one
// of a text field, with the selection actions before it while text is selected.
class VXTextView : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit VXTextView(const QString& placeholder = {}, QWidget* parent = nullptr);

    // Offers to do this with the selected text, which it is given trimmed.
    void addSelectionAction(const QString& text, std::function<void(const QString& selected)> run);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    struct SelectionAction {
        QString text;
        std::function<void(const QString&)> run;
    };
    std::vector<SelectionAction> selectionActions_;
};

// A search field, named "search". Its clear button empties it, and so does Esc, which only then goes back.
class VXSearchBar : public QLineEdit {
    Q_OBJECT
public:
    explicit VXSearchBar(const QString& placeholder, QWidget* parent = nullptr);

    // A new strip that holds the field with the usual margins, to put above a list.
    QWidget* inStrip();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace pg
