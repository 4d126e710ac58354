#pragma once

#include <QWidget>

class QHBoxLayout;
class QStackedWidget;

namespace pg {

class VXButton;

// Pages under a row of tabs, which are named "tab0", "tab1" and so on.
class VXScrollTabController : public QWidget {
    Q_OBJECT
public:
    explicit VXScrollTabController(QWidget* parent = nullptr);

    // Takes the page. The first one added is current.
    void addPage(const QString& title, QWidget* page);
    QList<QWidget*> viewControllers() const;

    int currentTabIndex() const;
    void setCurrentTabIndex(int index);

signals:
    // Before and after every change of page.
    void willShowPageAtIndex(int index);
    void didShowPageAtIndex(int index);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void markCurrentTab();

    QHBoxLayout* tabRow_;
    QStackedWidget* pages_;
    QList<VXButton*> tabs_;
};

}  // namespace pg
