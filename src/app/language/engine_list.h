#pragma once

#include <functional>

#include "dictionary/translation_controller.h"

class QWidget;

// The two drop-down lists from which a source of translations is chosen. They change nothing themselves.
namespace pg {

// The items are identified by the engines' name keys.
void showEngineList(QWidget* owner, const VXDictionaryTranslationController& dictionary, const QStringList& engineNames,
                    DictionaryEngineType current, std::function<void(DictionaryEngineType)> onChosen,
                    QWidget* anchor = nullptr);

// The items are identified by the dictionaries' identifiers.
void showImportedDictionaryList(QWidget* owner, const VXSpecialDictionaryPreference& imported, const QString& currentID,
                                std::function<void(const BaseSpecialDictionaryModel&)> onChosen,
                                QWidget* anchor = nullptr);

// The quick switch: offers the sources that can answer in place of `choice`, and answers with the changed choice,
// which keeps its languages.
void showQuickSwitchList(QWidget* owner, const VXDictionaryTranslationController& dictionary, DictionaryChoice choice,
                         std::function<void(const DictionaryChoice&)> onChosen, QWidget* anchor = nullptr);

}  // namespace pg
