#pragma once

#include "base/result.h"
#include "dictionary/phrase_model.h"
#include "platform/operation_queue.h"
#include "ui/kit/busy_view.h"
#include "ui/kit/table_view.h"

namespace pg {

class VXSearchBar;

// A search field over a sectioned list of stored phrases, which is loaded in the background.
class PhraseListView : public QWidget {
    Q_OBJECT

public:
    // Runs on a worker, and gets the search text, which may be empty. A list that cannot be read shows why, never
    // as empty.
    using Loader = std::function<Result<std::vector<VXSectionModel>>(const QString& searchString)>;

    PhraseListView(const QString& emptyIcon, const QString& emptyText, QWidget* parent = nullptr);

    // The row of a phrase: its text, its translation, and the engine and languages that gave it.
    static VXTableViewCell* cellForPhrase(const PGDictionaryPhraseModel& phrase, DictionaryEngineType engine);

    VXTableView* tableView() const { return tableView_; }

    // Loads with this loader from now on. A load that is still running shows nothing. The scroll position stays.
    void load(Loader loader);
    // Empties the search field without loading.
    void setSearchBarNotEditing();
    void scrollToTop();

signals:
    void searchTextChanged();
    void loaded();

private:
    void reload();

    QString emptyIcon_;
    QString emptyText_;
    VXSearchBar* searchBar_;
    VXTableView* tableView_;
    DelayedBusyView busy_;
    Loader loader_;
    std::unique_ptr<QObject> request_;  // what the running load's answer is addressed to
    OperationQueue loadQueue_;
};

}  // namespace pg
