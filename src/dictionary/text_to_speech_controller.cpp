/*
 * Speaks a text in the voice chosen for its language identifier. The constructor fills the map of
 * voices, speak() looks the language up in it, and the callback of each speech is reported to at
 * most once, with Finished or Stopped.
 */
#include "dictionary/text_to_speech_controller.h"

#include "dictionary/language_identifiers.h"
#include "platform/qt_error.h"

namespace pg {
namespace {

constexpr char kDomain[] = "TextToSpeechController";

// The voice of the language's home country, else any voice of the language.
std::optional<QLocale> voiceFor(const QLocale& wanted, const QList<QLocale>& voices) {
    if (voices.contains(wanted)) return wanted;
    for (const QLocale& voice : voices)
        if (voice.language() == wanted.language() && wanted.language() != QLocale::C) return voice;
    return std::nullopt;
}

}  // namespace

TextToSpeechController::TextToSpeechController() {
    const QList<QLocale> available = synthesizer_.availableLocales();
    for (const QString& language : LanguageIDs::protoLanguages()) {
        const auto voice = voiceFor(QLocale(LanguageIDs::languageIDbyLanguageID(language)), available);
        if (!voice) continue;
        // One voice serves the plain identifier and its landscape and portrait forms, so speak()
        // can look up either form directly.
        voices_.insert(language, *voice);
        voices_.insert(LanguageIDs::landscapeMLSLanguageIDFromProtoLanguage(language), *voice);
        voices_.insert(LanguageIDs::portraitMLSLanguageIDFromProtoLanguage(language), *voice);
    }
    QObject::connect(&synthesizer_, &SpeechSynthesizer::finished, &synthesizer_,
                     [this] { report(TextToSpeechAction::Finished); });
}

Status TextToSpeechController::speak(const QString& text, const QString& language, QObject* receiver,
                                     std::function<void(TextToSpeechAction)> onAction) {
    if (text.trimmed().isEmpty() || !voices_.contains(language)) return parameterInvalidity(kDomain);
    // This must come before the new callback is stored, or the new receiver would be told Stopped
    // for the previous text.
    stop();
    if (auto started = synthesizer_.speak(text, voices_[language]); !started) return started;
    receiver_ = receiver;
    onAction_ = std::move(onAction);
    return {};
}

void TextToSpeechController::stop() {
    synthesizer_.stop();
    report(TextToSpeechAction::Stopped);
}

void TextToSpeechController::report(TextToSpeechAction action) {
    // The callback is taken out before it runs, so it may itself start another speech. A destroyed
    // receiver leaves the QPointer null, and nothing is called.
    if (const auto onAction = std::exchange(onAction_, nullptr); onAction && receiver_) onAction(action);
}

}  // namespace pg
