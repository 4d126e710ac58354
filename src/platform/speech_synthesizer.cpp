/*
 * Turns the speech service's state changes and errors into at most one finished() for each text.
 * speak() begins with stop(), which raises the utterance number; finishLater() defers the signal
 * to the event loop, where a changed number or a cleared flag drops it.
 */
#include "platform/speech_synthesizer.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QTextToSpeech>
#include <QTimer>

#include "platform/qt_error.h"

namespace pg {

SpeechSynthesizer::SpeechSynthesizer(QObject* parent) : QObject(parent), service_(new QTextToSpeech(this)) {
    connect(service_, &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State state) {
        if (state == QTextToSpeech::Ready || state == QTextToSpeech::Error) finishLater();
    });
    connect(service_, &QTextToSpeech::errorOccurred, this, &SpeechSynthesizer::finishLater);
}

QList<QLocale> SpeechSynthesizer::availableLocales() const {
    return service_->availableLocales();
}

Status SpeechSynthesizer::speak(const QString& text, const QLocale& locale) {
    stop();
    // Some services speak into the void without a word of complaint.
    if (QMediaDevices::audioOutputs().isEmpty())
        return failure(kSpeechSynthesizerDomain, kNoSoundOutput, "There is no sound output to speak on.");
    service_->setLocale(locale);
    // Set before say(), since finishLater() ignores what arrives while this is false.
    isSpeaking_ = true;
    service_->say(text);
    if (service_->state() != QTextToSpeech::Error) return {};
    isSpeaking_ = false;
    return failure(kSpeechSynthesizerDomain, service_->errorString());
}

void SpeechSynthesizer::stop() {
    ++utterance_;
    // The flag falls first, so a Ready state raised by this stop is not taken for a finish.
    if (std::exchange(isSpeaking_, false)) service_->stop(QTextToSpeech::BoundaryHint::Immediate);
}

void SpeechSynthesizer::finishLater() {
    if (!isSpeaking_) return;
    QTimer::singleShot(0, this, [this, utterance = utterance_] {
        // Two signals for one text may queue two calls; the exchange lets only the first emit.
        if (utterance == utterance_ && std::exchange(isSpeaking_, false)) emit finished();
    });
}

}  // namespace pg
