#pragma once

#include <QLocale>
#include <QObject>

#include "base/result.h"

class QTextToSpeech;

namespace pg {

inline constexpr char kSpeechSynthesizerDomain[] = "SpeechSynthesizer";
// The code of the failure to speak where nothing could be heard: the computer has no sound output.
inline constexpr int kNoSoundOutput = 4;

// The desktop's speech service. Where there is none, no language is available. For the main thread.
class SpeechSynthesizer : public QObject {
    Q_OBJECT

public:
    explicit SpeechSynthesizer(QObject* parent = nullptr);

    QList<QLocale> availableLocales() const;

    // Begins the text in place of any other. Fails, with kNoSoundOutput, where there is nothing to play it on.
    Status speak(const QString& text, const QLocale& locale);
    void stop();

signals:
    // The text has been spoken, or the service has given up on it. Never from inside speak(), and not after stop().
    void finished();

private:
    void finishLater();

    QTextToSpeech* service_;
    unsigned utterance_ = 0;  // counts the texts, so that the end of one is not taken for that of the next
    bool isSpeaking_ = false;
};

}  // namespace pg
