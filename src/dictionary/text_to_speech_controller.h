#pragma once

#include <QMap>
#include <QPointer>

#include "dictionary/translation_controller.h"
#include "platform/speech_synthesizer.h"

namespace pg {

// Speech by language identifier, one text at a time. For the main thread.
class TextToSpeechController {
public:
    TextToSpeechController();

    QStringList languages() const { return voices_.keys(); }

    Status speak(const QString& text, const QString& language, QObject* receiver,
                 std::function<void(TextToSpeechAction)> onAction);
    void stop();

private:
    void report(TextToSpeechAction action);

    QMap<QString, QLocale> voices_;
    QPointer<QObject> receiver_;
    std::function<void(TextToSpeechAction)> onAction_;
    SpeechSynthesizer synthesizer_;
};

}  // namespace pg
