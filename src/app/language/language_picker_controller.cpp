/*
 * Shows the current language pair as two buttons with a swap button between them, and opens the
 * wheel and lists that change it. Choices go through choice_, which saves them; the bar then reads
 * the names back and fits them to its width. At most one wheel is open at a time, tracked by
 * wheel_, and the pair from before it opened is compared on closing to tell listeners which side
 * changed.
 */
#include "app/language/language_picker_controller.h"

#include <QHBoxLayout>

#include "app/language/engine_list.h"
#include "foundation/strings.h"
#include "ui/kit/button.h"
#include "ui/kit/theme.h"

namespace pg {

// On a wide window the two languages stay close enough to be read together, on every screen that shows them.
constexpr int kWidestPicker = 560;

LanguagePickerController::LanguagePickerController(VXDictionaryTranslationController& dictionary,
                                                   LanguagePickType pickType, LanguageEnabledType enabledType,
                                                   QWidget* parent)
    : QWidget(parent),
      dictionary_(dictionary),
      choice_(dictionary, pickType),
      enabledType_(enabledType),
      fromButton_(new VXButton),
      switchButton_(VXButton::withIcon("swap_horiz", strings::localized("MLS_SwapLanguages"))),
      toButton_(new VXButton) {
    setMaximumWidth(kWidestPicker);
    fromButton_->setObjectName("fromLanguage");
    switchButton_->setObjectName("swapLanguages");
    toButton_->setObjectName("toLanguage");
    switchButton_->setFixedWidth(40);
    connect(switchButton_, &VXButton::clicked, this, &LanguagePickerController::switchFromAndToLanguage);
    for (VXButton* button : {fromButton_, toButton_}) {
        // Ignored keeps a long name from forcing the bar wider; the width of each button then
        // follows from the stretch factors that fitNames sets.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        connect(button, &VXButton::clicked, this, &LanguagePickerController::launchLanguagePickerView);
    }

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins({});
    row->setSpacing(0);
    row->addWidget(fromButton_, 1);
    row->addWidget(switchButton_);
    row->addWidget(toButton_, 1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Has to come after the layout is in place, because fitNames, which it calls, works on
    // layout().
    refreshStringLanguagePair();
}

void LanguagePickerController::refreshStringLanguagePair() {
    // An imported dictionary names no language of its own: the to-button names its kind, StarDict or Lingoes.
    const QString from = strings::localized(choice_.fromLanguage());
    const QString to = strings::localized(
        choice_.usesImportedDictionary() ? engineNameFromEngineType(choice_.engineType()) : choice_.toLanguage());
    for (const auto& [button, name] : {std::pair{fromButton_, from}, std::pair{toButton_, to}}) {
        button->setText(name);
        button->setToolTip(name);
    }
    // Follows the new texts, since the fit is measured from the buttons' size hints.
    fitNames();
    switchButton_->setEnabled(enabledType_ == LanguageEnabledType::Both &&
                              choice_.isCurrentPreferenceOfLanguagePairSwitchable());
}

// Short names share the bar evenly. A long one takes more than its half, and the type shrinks until both fit, but no
// further than it is still read at a glance: beyond that a name is cut short, and its tooltip has it whole.
void LanguagePickerController::fitNames() {
    constexpr int kLargestSize = 16;
    constexpr int kSmallestSize = 14;
    const int room = width() - switchButton_->width();
    // Tries 16, 15 and 14 in turn and stops at the first size where both names fit; if none does,
    // the buttons are left at 14.
    for (int size = kLargestSize; size >= kSmallestSize; --size) {
        for (VXButton* button : {fromButton_, toButton_}) button->setFont(theme::font(size, QFont::DemiBold));
        if (fromButton_->sizeHint().width() + toButton_->sizeHint().width() <= room) break;
    }
    const int fromWidth = fromButton_->sizeHint().width();
    const int toWidth = toButton_->sizeHint().width();
    auto* row = static_cast<QBoxLayout*>(layout());
    // With room for 400 and names of 100 and 120, both factors are 200. With 100 and 260, the
    // from-side gets min(200, 140) = 140 and the to-side 260, which fills the 400 exactly. With
    // 300 and 250 nothing fits, so the factors stay 300 and 250 and the shortage is shared in
    // proportion. The outer max also keeps a factor from going negative when the bar is narrower
    // than the swap button.
    row->setStretchFactor(fromButton_, std::max(fromWidth, std::min(room / 2, room - toWidth)));
    row->setStretchFactor(toButton_, std::max(toWidth, std::min(room / 2, room - fromWidth)));
}

void LanguagePickerController::switchFromAndToLanguage() {
    choice_.switchFromAndToLanguage();
    refreshStringLanguagePair();
    // Both sides are reported as changed without a comparison, unlike when the wheel closes.
    emit dismissed(true, true);
}

void LanguagePickerController::launchLanguagePickerView() {
    // A second click on either language button does nothing while a wheel is open.
    if (wheel_) return;
    // Taken before the wheel exists, because its choices are saved as they are made and the old
    // pair could not be read afterwards. Opening on A and B and closing on A and C emits
    // dismissed(false, true).
    const QString previousFrom = choice_.fromLanguage();
    const QString previousTo = choice_.toLanguage();
    emit willShow();

    wheel_ = new LanguageWheel(this, choice_, enabledType_);
    wheel_->buttonTranslateSource()->setEnabled(!translateSourceButtonDisabled_);
    connect(wheel_->buttonTranslateSource(), &VXButton::clicked, this, &LanguagePickerController::launchEngineList);
    connect(wheel_, &Overlay::dismissed, this, [this, previousFrom, previousTo] {
        // The wheel still exists while it emits this signal, so the pointer is cleared by hand.
        // Otherwise a listener that reopens the picker from dismissed would be stopped by the
        // check for an open wheel.
        wheel_.clear();
        refreshStringLanguagePair();
        emit dismissed(previousFrom != choice_.fromLanguage(), previousTo != choice_.toLanguage());
    });
    wheel_->present();
}

void LanguagePickerController::closeLanguagePickerView() {
    if (wheel_) wheel_->dismiss();
}

// Needs an open wheel, which serves as the list's owner and holds the button it is anchored to.
void LanguagePickerController::launchEngineList() {
    showEngineList(
        wheel_, dictionary_, choice_.engineNames(), choice_.engineType(),
        [this](DictionaryEngineType engine) { chooseEngine(engine); }, wheel_->buttonTranslateSource());
}

void LanguagePickerController::chooseEngine(DictionaryEngineType engine) {
    choice_.chooseEngine(engine);
    // Choosing an engine may have corrected the languages, so the wheel has to select its rows
    // afresh.
    wheel_->setSelectRowsOfPicker();
    const VXSpecialDictionaryPreference* imported = dictionary_.specialPreference(engine);
    // An ordinary engine completes the choice here. For an imported one the signal waits until a
    // dictionary is picked, although the engine itself has already been saved.
    if (!imported) return emit dictionarySourceChosen();

    const auto chooseDictionary = [this](const BaseSpecialDictionaryModel& model) {
        choice_.chooseImportedDictionary(model.dictionaryID);
        emit dictionarySourceChosen();
    };
    showImportedDictionaryList(wheel_, *imported, imported->currentDictionaryID(), chooseDictionary,
                               wheel_->buttonTranslateSource());
}

}  // namespace pg
