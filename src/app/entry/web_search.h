#pragma once

#include <QLocale>
#include <QUrl>

namespace pg {

enum class AdvanceSearchType { Web = 1, Encyclopedia = 2, Video = 3 };

// Where a user of this language and country searches the web for a text.
QUrl urlWithSearchString(const QString& text, AdvanceSearchType type, const QLocale& locale = {});

}  // namespace pg
