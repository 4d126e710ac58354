#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace pg {

class PGBookmarkDataController;

// Asks for the name of a new tag or, given an old name, for a new name. Only a name that the store accepts, or the old
// one, can be confirmed.
void askForTagName(QWidget* owner, PGBookmarkDataController& store, const QString& oldName,
                   std::function<void(const QString&)> onNamed);

}  // namespace pg
