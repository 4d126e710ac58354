/*
 * Speaks a text on a click and stops on the next one. The button's animation is also its record of
 * whether it is speaking, so the two have to start and stop together.
 */
#include "app/common/speak_button.h"

#include "dictionary/translation_controller.h"
#include "foundation/strings.h"
#include "platform/speech_synthesizer.h"
#include "ui/kit/toast.h"

namespace pg {

SpeakButton::SpeakButton(VXDictionaryTranslationController& dictionary, std::function<Speech()> whatToSay, Look look,
                         QWidget* parent)
    : VXButton(look, parent), dictionary_(dictionary), whatToSay_(std::move(whatToSay)) {
    setObjectName("speak");
    setImageWithName("volume_up");
    setDescription(strings::localized("MLS_Speak"));
    connect(this, &VXButton::clicked, this, [this] { isAnimating() ? stopTTSPlay() : launchTTSPlay(); });
}

SpeakButton::~SpeakButton() {
    stopTTSPlay();
}

bool SpeakButton::canSpeak(const QString& language) const {
    return dictionary_.supportTextToSpeechLanguageWithEngineType(DictionaryEngineType::TextToSpeech).contains(language);
}

void SpeakButton::launchTTSPlay() {
    const auto tell = [this](const char* key) {
        PGToastController::showMessageToastFromSuperView(window(), strings::localized(key));
    };
    const Speech speech = whatToSay_();
    if (speech.text.trimmed().isEmpty()) return tell("MLS_TextViewNoContent");

    // Starts before the speech, so that an end reported at once still finds an animation to stop.
    startAnimating({"volume_mute", "volume_down", "volume_up"}, 500);
    const Status started =
        dictionary_.textToSpeechWithString(speech.text, speech.language, this, [this](auto) { stopAnimating(); });
    if (started) return;
    stopAnimating();
    const Error& error = started.error();
    // Codes count only within their domain, so both are compared.
    const bool unheard = error.domain == kSpeechSynthesizerDomain && error.code == kNoSoundOutput;
    tell(unheard ? "MLS_NoSoundOutput" : "MLS_CannotSpeak");
}

void SpeakButton::stopTTSPlay() {
    // A button that is not speaking leaves the dictionary alone, or hiding it could silence speech
    // that another button had started there.
    if (!isAnimating()) return;
    stopAnimating();
    dictionary_.textToSpeechStop();
}

}  // namespace pg
