/*
 * Builds a sheet with two language wheels at the bottom of the owner's window and keeps both in
 * step with one LanguageChoice. A turned wheel writes its language into choice_. After a turn of
 * the first wheel, setSelectRowsOfPicker() corrects the choice, reads both lists again and refills
 * wheels and button text, while a turn of the second one only stores the language. The string
 * lists kept here translate a row number back into a language, so they have to match what the
 * wheels show.
 */
#include "app/language/language_wheel.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QPainter>

#include "foundation/strings.h"
#include "ui/kit/button.h"
#include "ui/kit/picker_view.h"
#include "ui/kit/theme.h"
#include "ui/kit/view_controller.h"

namespace pg {
namespace {

constexpr int kWheelHeight = 216;
constexpr int kSheetRadius = 20;
constexpr QColor kSourceButtonColor{0x62, 0x44, 0x32};

// The wheel gets translated names, while `languages` keeps the keys, so row numbers have to agree
// between the two. A chosen language that is not in the list gives row -1.
void showOnWheel(VXPickerView& wheel, const QStringList& languages, const QString& chosen) {
    QStringList names;
    for (const QString& language : languages) names << strings::localized(language);
    wheel.setRows(names);
    // A wheel that the user has just turned is left to finish its movement.
    const auto row = static_cast<int>(languages.indexOf(chosen));
    if (row != wheel.selectedRow()) wheel.selectRow(row);
}

}  // namespace

LanguageWheel::LanguageWheel(QWidget* owner, LanguageChoice choice, LanguageEnabledType enabledType)
    : Overlay(owner->window(), theme::kScrim),
      choice_(choice),
      enabledType_(enabledType),
      sheet_(new QWidget),
      buttonTranslateSource_(VXButton::withTitle({})),
      fromWheel_(new VXPickerView),
      toWheel_(new VXPickerView) {
    // The overlay is laid over owner->window(), not over the owner itself, so its life has to be
    // tied to the owner separately.
    dieWith(owner);
    buttonTranslateSource_->setObjectName("translateSource");
    buttonTranslateSource_->setBackgroundColors(kSourceButtonColor, theme::kText);
    buttonTranslateSource_->setFixedHeight(theme::kBarHeight);
    auto* close = VXButton::withIcon("check", strings::localized("MLS_Done"), VXButton::Look::Filled);
    close->setObjectName("closeWheel");
    close->setFixedSize(56, theme::kBarHeight);
    connect(close, &VXButton::clicked, this, &Overlay::dismiss);

    auto* accessory = new QHBoxLayout;
    accessory->setContentsMargins(6, 0, 6, 0);
    accessory->setSpacing(10);
    accessory->addWidget(buttonTranslateSource_, 1);
    accessory->addWidget(close);

    auto* wheels = new QHBoxLayout;
    wheels->setSpacing(0);
    fromWheel_->setObjectName("fromWheel");
    toWheel_->setObjectName("toWheel");
    for (VXPickerView* wheel : {fromWheel_, toWheel_}) {
        wheel->setFixedHeight(kWheelHeight);
        // Lets eventFilter() see the pointer and wheel events of both pickers.
        wheel->installEventFilter(this);
        wheels->addWidget(wheel, 1);
    }
    // value() yields an empty string for a row outside the list instead of asserting. The refresh
    // afterwards is needed because correcting the new pair can change what either wheel offers.
    connect(fromWheel_, &VXPickerView::rowSelected, this, [this](int row) {
        choice_.chooseFromLanguage(fromLanguages_.value(row));
        setSelectRowsOfPicker();
    });
    connect(toWheel_, &VXPickerView::rowSelected, this,
            [this](int row) { choice_.chooseToLanguage(toLanguages_.value(row)); });

    auto* column = new QVBoxLayout(sheet_);
    column->setContentsMargins(8, 14, 8, 4);
    column->addLayout(accessory);
    column->addLayout(wheels);
    auto* bottom = new QVBoxLayout(this);
    bottom->setContentsMargins({});
    bottom->addStretch();
    // On a wide window the wheels stay as close together as the languages of the bar.
    bottom->addWidget(VXViewController::inReadableColumn(sheet_));

    setFocusProxy(enabledType == LanguageEnabledType::ToOnly ? toWheel_ : fromWheel_);
    // Comes last, as it fills the wheels and the button that are set up above.
    setSelectRowsOfPicker();
}

void LanguageWheel::setSelectRowsOfPicker() {
    // The correction goes first, so that the lists and the chosen languages read below belong to
    // the same corrected pair.
    choice_.correctLanguages();
    fromLanguages_ = choice_.fromLanguages();
    toLanguages_ = choice_.toLanguages();
    showOnWheel(*fromWheel_, fromLanguages_, choice_.fromLanguage());
    showOnWheel(*toWheel_, toLanguages_, choice_.toLanguage());

    // With an imported dictionary only the first wheel shows, whatever enabledType_ says.
    // Otherwise ToOnly hides the first, FromOnly hides the second and Both shows the two.
    const bool imported = choice_.usesImportedDictionary();
    fromWheel_->setVisible(imported || enabledType_ != LanguageEnabledType::ToOnly);
    toWheel_->setVisible(!imported && enabledType_ != LanguageEnabledType::FromOnly);
    // Both texts go into one arg() call, which fills the places in a single pass, so a percent
    // sign in the first text is not taken for a place.
    buttonTranslateSource_->setText(QStringLiteral("%1 : %2").arg(
        strings::localized("MLS_TranslateSource"), strings::localized(engineNameFromEngineType(choice_.engineType()))));
}

QRect LanguageWheel::sheetRect() const {
    return {sheet_->mapTo(this, QPoint()), sheet_->size()};
}

void LanguageWheel::backgroundClicked(const QPoint& position) {
    if (!sheetRect().contains(position)) dismiss();
}

void LanguageWheel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return dismiss();
    Overlay::keyPressEvent(event);
}

// Gives the keyboard focus to a wheel when the pointer enters it or turns it. A hidden wheel is
// passed over, as is one that has the focus already. The event is not swallowed here: it goes on
// to the base class, whose answer decides.
bool LanguageWheel::eventFilter(QObject* watched, QEvent* event) {
    auto* wheel = qobject_cast<VXPickerView*>(watched);
    const bool pointedAt = event->type() == QEvent::Enter || event->type() == QEvent::Wheel;
    if (wheel && pointedAt && wheel->isVisible() && !wheel->hasFocus()) wheel->setFocus(Qt::MouseFocusReason);
    return Overlay::eventFilter(watched, event);
}

void LanguageWheel::paintEvent(QPaintEvent* event) {
    Overlay::paintEvent(event);
    QPainter painter(this);
    // The card reaches 20 pixels below the sheet, which lies at the lower edge of the overlay. Its
    // lower round corners are thus cut off, and only the upper ones are seen.
    theme::paintCard(painter, sheetRect().adjusted(0, 0, 0, kSheetRadius), theme::kSheet, kSheetRadius);
}

}  // namespace pg
