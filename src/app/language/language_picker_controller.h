#pragma once

#include <QPointer>
#include <QWidget>

#include "app/language/language_wheel.h"

namespace pg {

// The language bar of a screen, "fromLanguage", "swapLanguages" and "toLanguage", with the wheel and the lists that it
// opens. It takes the spare width of a VXBarView, and follows the preference whenever it comes into view.
class LanguagePickerController : public QWidget {
    Q_OBJECT

public:
    LanguagePickerController(VXDictionaryTranslationController& dictionary, LanguagePickType pickType,
                             LanguageEnabledType enabledType = LanguageEnabledType::Both, QWidget* parent = nullptr);

    LanguageChoice& choice() { return choice_; }
    void setTranslateSourceButtonDisabled(bool disabled) { translateSourceButtonDisabled_ = disabled; }

    void launchLanguagePickerView();
    void closeLanguagePickerView();
    void refreshStringLanguagePair();

signals:
    void willShow();
    // After the wheel has closed, and after a swap.
    void dismissed(bool fromLanguageChanged, bool toLanguageChanged);
    // An engine was chosen; for an imported kind, one of its dictionaries.
    void dictionarySourceChosen();

protected:
    void showEvent(QShowEvent*) override { refreshStringLanguagePair(); }
    void resizeEvent(QResizeEvent*) override { fitNames(); }

private:
    void fitNames();
    void switchFromAndToLanguage();
    void launchEngineList();
    void chooseEngine(DictionaryEngineType engine);

    VXDictionaryTranslationController& dictionary_;
    LanguageChoice choice_;
    LanguageEnabledType enabledType_;
    bool translateSourceButtonDisabled_ = false;
    VXButton* fromButton_;
    VXButton* switchButton_;
    VXButton* toButton_;
    QPointer<LanguageWheel> wheel_;
};

}  // namespace pg
