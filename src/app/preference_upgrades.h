#pragma once

// Older versions kept the languages and the imported dictionaries under keys of their own. These functions carry such
// values over into the dictionary framework's preferences and save them. What is missing or unreadable changes nothing,
// and the old keys stay.
//
// The old archives are keyed archives: languages under the numbers of their engines, dictionaries as a list under
// "models".
namespace pg {

class VXDictionaryTranslationController;
class VXSettingsController;

void upgradePreferenceFromV475(const VXSettingsController& settings, VXDictionaryTranslationController& dictionary);
void upgradePreferenceFromV503(const VXSettingsController& settings, VXDictionaryTranslationController& dictionary);

}  // namespace pg
