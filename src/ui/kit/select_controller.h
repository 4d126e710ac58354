#pragma once

#include <functional>
#include <vector>

#include "ui/kit/overlay.h"

namespace pg {

class VXTableView;

struct SelectItem {
    QString identifier;  // How code and tests know the row, whatever its text.
    QString text;
    QString detailText = {};
    QString iconName = {};
    bool checked = false;
    bool opensList = false;  // Shows a chevron: another choice follows.
};

// A list of choices over the whole window. A click outside it, or Esc, closes it without a choice. `dismissed` is sent
// either way, before the choice is reported.
class VXSelectController : public Overlay {
    Q_OBJECT
public:
    using Handler = std::function<void(const QString& identifier)>;

    // The list drops from `anchor` (or rises from it, near the bottom); without one it is centred.
    // It goes, unanswered, when `owner` is deleted.
    static VXSelectController* showFromViewController(QWidget* owner, std::vector<SelectItem> items, Handler onChosen,
                                                      QWidget* anchor = nullptr);

    const std::vector<SelectItem>& items() const { return items_; }
    VXTableView* tableView() const { return table_; }

    void cancel() override { dismiss(); }

protected:
    void backgroundClicked(const QPoint&) override { dismiss(); }
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent*) override;

private:
    VXSelectController(QWidget* owner, std::vector<SelectItem> items, Handler onChosen, QWidget* anchor);

    std::vector<SelectItem> items_;
    QPointer<QWidget> anchor_;
    VXTableView* table_;
};

}  // namespace pg
