#pragma once

#include "app/language/language_choice.h"
#include "ui/kit/overlay.h"

namespace pg {

class VXButton;
class VXPickerView;

// Which languages of the pair the user may change.
enum class LanguageEnabledType { Both, FromOnly, ToOnly };

// The sheet at the bottom of the window on which languages are chosen: the wheels "fromWheel" and "toWheel" under the
// buttons "translateSource" and "closeWheel". A click above it closes it.
class LanguageWheel : public Overlay {
    Q_OBJECT

public:
    LanguageWheel(QWidget* owner, LanguageChoice choice, LanguageEnabledType enabledType);

    VXButton* buttonTranslateSource() const { return buttonTranslateSource_; }

    // Shows the choice as it is now.
    void setSelectRowsOfPicker();

    void cancel() override { dismiss(); }

protected:
    void backgroundClicked(const QPoint& position) override;
    // Enter closes the sheet, as its check button does.
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // The column under the pointer, or the one turned last, takes what is typed.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Where the sheet lies in this overlay.
    QRect sheetRect() const;

    LanguageChoice choice_;
    LanguageEnabledType enabledType_;
    QStringList fromLanguages_;
    QStringList toLanguages_;
    QWidget* sheet_;
    VXButton* buttonTranslateSource_;
    VXPickerView* fromWheel_;
    VXPickerView* toWheel_;
};

}  // namespace pg
