/*
 * Builds the pop-up lists for choosing an engine or an imported dictionary and passes the choice
 * to a callback. Items carry string identifiers, which the callbacks turn back into an engine type
 * or a dictionary model. The quick switch chains the two lists: an engine with imported
 * dictionaries opens the second one, and any other engine answers at once.
 */
#include "app/language/engine_list.h"

#include "foundation/strings.h"
#include "ui/kit/select_controller.h"

namespace pg {
namespace {

QString iconOf(DictionaryEngineType engine) {
    using enum DictionaryEngineType;
    // Imported kinds are tested first; of the rest, three engines get the globe and all others the
    // book.
    if (isSpecialDictionaryEngine(engine)) return "library_books";
    return engine == DefaultOnline || engine == Google || engine == Baidu ? "public" : "menu_book";
}

}  // namespace

void showEngineList(QWidget* owner, const VXDictionaryTranslationController& dictionary, const QStringList& engineNames,
                    DictionaryEngineType current, std::function<void(DictionaryEngineType)> onChosen, QWidget* anchor) {
    std::vector<SelectItem> items;
    for (const QString& name : engineNames) {
        const DictionaryEngineType engine = engineTypeFromEngineName(name);
        // A non-null preference marks an engine with a list of its own. It supplies the name of
        // its current dictionary as detail text and sets opensList.
        const VXSpecialDictionaryPreference* imported = dictionary.specialPreference(engine);
        items.push_back({.identifier = name,
                         .text = strings::localized(name),
                         .detailText = imported ? imported->currentDictionaryName() : QString(),
                         .iconName = iconOf(engine),
                         .checked = engine == current,
                         .opensList = imported != nullptr});
    }
    const auto choose = [onChosen = std::move(onChosen)](const QString& name) {
        // The identifier is the untranslated name, so the way back to the engine does not depend
        // on the interface language.
        onChosen(engineTypeFromEngineName(name));
    };
    VXSelectController::showFromViewController(owner, std::move(items), choose, anchor);
}

void showImportedDictionaryList(QWidget* owner, const VXSpecialDictionaryPreference& imported, const QString& currentID,
                                std::function<void(const BaseSpecialDictionaryModel&)> onChosen, QWidget* anchor) {
    // A copy, which the callback below keeps, so a choice does not rely on the preference still
    // holding the same list.
    const std::vector<BaseSpecialDictionaryModel> models = imported.dictionaryModelArray();
    std::vector<SelectItem> items;
    for (const BaseSpecialDictionaryModel& model : models)
        items.push_back({model.dictionaryID, model.displayName, {}, {}, model.dictionaryID == currentID});
    const auto choose = [models, onChosen = std::move(onChosen)](const QString& dictionaryID) {
        // The result is dereferenced directly, which holds because items and models come from the
        // same vector. Filtering the items is fine, but an item without its model would break
        // this.
        onChosen(*std::ranges::find(models, dictionaryID, &BaseSpecialDictionaryModel::dictionaryID));
    };
    VXSelectController::showFromViewController(owner, std::move(items), choose, anchor);
}

void showQuickSwitchList(QWidget* owner, const VXDictionaryTranslationController& dictionary, DictionaryChoice choice,
                         std::function<void(const DictionaryChoice&)> onChosen, QWidget* anchor) {
    // An imported engine is offered alone: a StarDict choice gives one StarDict row, through which
    // another of its dictionaries can be picked. Other engines are offered by what supports the
    // language pair.
    const QStringList names =
        isSpecialDictionaryEngine(choice.engineType)
            ? QStringList{engineNameFromEngineType(choice.engineType)}
            : dictionary.supportedDictionaryEngineNamesWithFromLanguage(choice.fromLanguage, choice.toLanguage);
    const auto chooseDictionary = [choice, onChosen](const BaseSpecialDictionaryModel& model) {
        onChosen({choice.engineType, choice.fromLanguage, choice.toLanguage, model});
    };
    // Everything is captured by value except the controller, which must therefore outlive the open
    // list.
    const auto chooseEngine = [=, &dictionary](DictionaryEngineType engine) {
        if (const VXSpecialDictionaryPreference* imported = dictionary.specialPreference(engine)) {
            showImportedDictionaryList(owner, *imported, choice.dictionary.dictionaryID, chooseDictionary, anchor);
        } else {
            // No dictionary is passed, so the one in the old choice is not carried over to an
            // engine that has none.
            onChosen({engine, choice.fromLanguage, choice.toLanguage});
        }
    };
    showEngineList(owner, dictionary, names, choice.engineType, chooseEngine, anchor);
}

}  // namespace pg
