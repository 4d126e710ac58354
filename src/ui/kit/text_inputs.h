#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>

namespace pg {

// Plain text over several lines, on white, with a placeholder while it is empty.
class VXTextView : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit VXTextView(const QString& placeholder = {}, QWidget* parent = nullptr);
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
