#pragma once

#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace pg {

struct PGDictionaryPhraseModel;

// One thing that a list row's menu offers, among those that the screen already does with the row.
struct RowAction {
    QString identifier;  // "open", "bookmark", "copy"
    QString text;
    QString iconName;
    std::function<void()> run;
};

// The menu of a list row, dropped from the row's view, as a right click brings it on a desktop. It goes, unanswered,
// when `owner` is deleted.
void showRowMenu(QWidget* owner, QWidget* row, std::vector<RowAction> actions);

// The phrase, and under it its translation when it has one, on the clipboard.
void copyPhrase(const PGDictionaryPhraseModel& phrase);

// The usual actions on a looked-up phrase, in their usual order; an empty function leaves its action out.
std::vector<RowAction> phraseActions(std::function<void()> open, std::function<void()> bookmark,
                                     const PGDictionaryPhraseModel& phrase);

}  // namespace pg
