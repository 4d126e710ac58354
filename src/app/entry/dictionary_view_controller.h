#pragma once

#include <QTimer>

#include "app/entry/entry_lookup.h"
#include "app/entry/web_search.h"
#include "ui/kit/view_controller.h"

class QLabel;
class QLineEdit;
class QStackedWidget;

namespace pg {

class Navigator;
class VXButton;
class VXTableView;
class VXWebView;

// One dictionary entry, with a field for looking up another word. The engine that is chosen here holds for this screen
// alone; the user's preferences stay as they are. Outside the field the keys act on the page: Ctrl+A selects it, Ctrl+C
// copies it, and a letter starts a new word in the field.
class DictionaryViewController : public VXViewController {
    Q_OBJECT

public:
    enum class Headword { Editable, Fixed };

    // A phrase that brings its page is shown as it is; any other is looked up.
    DictionaryViewController(Navigator& navigator, const PGDictionaryPhraseModel& phrase, Headword headword);

    // Closes the completions first.
    void handleBack() override;
    // Beside the camera in a wide window, so that the next word can be aimed at while this one is read.
    bool standsBesideRoot() const override { return true; }

protected:
    void viewWillAppear() override { updateBars(); }
    void viewDidAppear() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildNavigationBar(Headword headword);
    QWidget* buildEntryPage();
    void buildCompletions();

    void endEditing();
    void searchTranslationOfSearchBarText();
    void showEntry(const Entry& entry);
    void updateBars();
    void findPredictionWordProcess();
    void showCompletions(bool shown);
    void switchDictionarySource();
    void searchTheWeb(AdvanceSearchType type);

    Navigator& navigator_;
    const Services& services_;
    PGDictionaryPhraseModel dictionaryPhrase_;
    DictionaryChoice choice_;
    // What the running lookup and the running completion answer to; a newer one replaces each.
    std::unique_ptr<QObject> lookup_;
    std::unique_ptr<QObject> prediction_;
    QTimer predictionTimer_;

    QLabel* titleLabel_ = nullptr;
    QLineEdit* searchBar_ = nullptr;
    QStackedWidget* pages_;
    QLabel* currentDictionaryLabel_ = nullptr;
    VXButton* vxButtonBookmark_ = nullptr;
    VXButton* buttonDictionarySource_ = nullptr;
    VXWebView* vxWebView_ = nullptr;
    VXTableView* predictionTableView_ = nullptr;
};

}  // namespace pg
