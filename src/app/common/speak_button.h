#pragma once

#include "ui/kit/button.h"

namespace pg {

class VXDictionaryTranslationController;

// Reads a text aloud and ripples meanwhile; a second click, or leaving the screen, stops it. It is named "speak".
class SpeakButton : public VXButton {
    Q_OBJECT

public:
    struct Speech {
        QString text;
        QString language;  // an identifier
    };

    // `whatToSay` is asked at every click. A toast tells when there is nothing to say, or no voice to say it.
    SpeakButton(VXDictionaryTranslationController& dictionary, std::function<Speech()> whatToSay, Look look,
                QWidget* parent = nullptr);
    ~SpeakButton() override;

    bool canSpeak(const QString& language) const;
    void stopTTSPlay();

protected:
    void hideEvent(QHideEvent*) override { stopTTSPlay(); }

private:
    void launchTTSPlay();

    VXDictionaryTranslationController& dictionary_;
    std::function<Speech()> whatToSay_;
};

}  // namespace pg
