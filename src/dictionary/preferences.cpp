/*
 * Keeps the user's dictionary choices in memory and converts them to and from a keyed archive.
 * Both preference classes hold their data in one State behind a mutex: small reads and changes
 * lock it directly, while copying and encoding first take a snapshot through state(). The mutex is
 * not recursive, so a method that holds it must not call another that locks. Decoding fills a new
 * object through the ordinary setters, whose rules therefore apply to archived data too.
 */
#include "dictionary/preferences.h"

#include <algorithm>

#include "platform/keyed_archive.h"

namespace pg {

VXLanguagePreference& VXLanguagePreference::operator=(const VXLanguagePreference& other) {
    // Takes the other object's lock and releases it before locking this one. Holding both could
    // deadlock when two threads assign in opposite directions, and assigning an object to itself
    // would lock one mutex twice.
    State copy = other.state();
    const std::lock_guard lock(mutex_);
    state_ = std::move(copy);
    return *this;
}

VXLanguagePreference::State VXLanguagePreference::state() const {
    const std::lock_guard lock(mutex_);
    return state_;
}

DictionaryEngineType VXLanguagePreference::engineType() const {
    const std::lock_guard lock(mutex_);
    return state_.engineType;
}

void VXLanguagePreference::setEngineType(DictionaryEngineType type) {
    const std::lock_guard lock(mutex_);
    state_.engineType = type;
}

QString VXLanguagePreference::fromLanguage() const {
    // Both steps lock the mutex in turn, so the caller must not hold it.
    return fromLanguage(engineType());
}

QString VXLanguagePreference::toLanguage() const {
    return toLanguage(engineType());
}

QString VXLanguagePreference::fromLanguage(DictionaryEngineType type) const {
    // The subscript works on a temporary copy: for an engine without a pair it adds an empty one
    // there, and the preference itself stays as it was.
    return state().pairs[type].from;
}

QString VXLanguagePreference::toLanguage(DictionaryEngineType type) const {
    return state().pairs[type].to;
}

void VXLanguagePreference::setFromLanguage(const QString& language, DictionaryEngineType type) {
    // An empty language leaves the earlier one in place, so a pair cannot be cleared this way.
    // Decoding relies on this for missing entries.
    if (language.isEmpty() || type == DictionaryEngineType::None) return;
    const std::lock_guard lock(mutex_);
    state_.pairs[type].from = language;
}

void VXLanguagePreference::setToLanguage(const QString& language, DictionaryEngineType type) {
    if (language.isEmpty() || type == DictionaryEngineType::None) return;
    const std::lock_guard lock(mutex_);
    state_.pairs[type].to = language;
}

void VXLanguagePreference::encode(KeyedArchive& archive) const {
    // One snapshot keeps the engine and both maps consistent, and the lock is not held while the
    // archive is written.
    const State snapshot = state();
    QVariantMap fromLanguages;
    QVariantMap toLanguages;
    for (const auto& [type, pair] : snapshot.pairs) {
        // The enumerator's number is the key, so renumbering the engine types would give saved
        // pairs to other engines. A type numbered 3 with the pair "en" and "ja" is stored as 3 to
        // "en" in one map and 3 to "ja" in the other.
        const QString key = QString::number(static_cast<int>(type));
        fromLanguages.insert(key, pair.from);
        toLanguages.insert(key, pair.to);
    }
    archive.encode("engineType", static_cast<int>(snapshot.engineType));
    archive.encode("fromLanguages", fromLanguages);
    archive.encode("toLanguages", toLanguages);
}

VXLanguagePreference VXLanguagePreference::decode(const KeyedArchive& archive) {
    VXLanguagePreference preference;
    preference.setEngineType(static_cast<DictionaryEngineType>(archive.decodeInt("engineType")));
    const QVariantMap fromLanguages = archive.decode("fromLanguages").toMap();
    const QVariantMap toLanguages = archive.decode("toLanguages").toMap();
    // Goes through the keys of both maps, since an engine may have only one language set. A key
    // found in both is handled twice with the same result; a side that is missing reads as empty
    // and is ignored by the setter.
    for (const QString& key : fromLanguages.keys() + toLanguages.keys()) {
        const auto type = static_cast<DictionaryEngineType>(key.toInt());
        preference.setFromLanguage(fromLanguages[key].toString(), type);
        preference.setToLanguage(toLanguages[key].toString(), type);
    }
    return preference;
}

void BaseSpecialDictionaryModel::encode(KeyedArchive& archive) const {
    archive.encode("displayName", displayName);
    archive.encode("dictionaryID", dictionaryID);
    archive.encode("dictFileName", dictFileName);
}

BaseSpecialDictionaryModel BaseSpecialDictionaryModel::decode(const KeyedArchive& archive) {
    BaseSpecialDictionaryModel model{archive.decodeString("displayName"), archive.decodeString("dictionaryID")};
    // An archive without a file name keeps the default from the member's initializer.
    if (const QString name = archive.decodeString("dictFileName"); !name.isEmpty()) model.dictFileName = name;
    return model;
}

VXSpecialDictionaryPreference& VXSpecialDictionaryPreference::operator=(const VXSpecialDictionaryPreference& other) {
    // Copies before locking, for the same reasons as the language preference.
    State copy = other.state();
    const std::lock_guard lock(mutex_);
    state_ = std::move(copy);
    return *this;
}

VXSpecialDictionaryPreference::State VXSpecialDictionaryPreference::state() const {
    const std::lock_guard lock(mutex_);
    return state_;
}

void VXSpecialDictionaryPreference::setDictionaryModelArray(std::vector<BaseSpecialDictionaryModel> models) {
    const std::lock_guard lock(mutex_);
    // The current identifier is left alone, even if no record in the new list has it.
    state_.models = std::move(models);
}

void VXSpecialDictionaryPreference::addDictionaryModel(const BaseSpecialDictionaryModel& model) {
    const std::lock_guard lock(mutex_);
    // Duplicates are not looked for here; a caller that wants unique names asks
    // isDictionaryNameExisted first.
    state_.models.push_back(model);
}

void VXSpecialDictionaryPreference::removeDictionaryModelWithID(const QString& dictionaryID) {
    const std::lock_guard lock(mutex_);
    // Removes every record with the identifier. If it was the current one, currentID stays, and
    // currentDictionaryModel finds nothing until another is chosen.
    std::erase_if(state_.models, [&](const auto& model) { return model.dictionaryID == dictionaryID; });
}

bool VXSpecialDictionaryPreference::isDictionaryNameExisted(const QString& displayName) const {
    const std::lock_guard lock(mutex_);
    return std::ranges::any_of(state_.models, [&](const BaseSpecialDictionaryModel& model) {
        return model.displayName.compare(displayName, Qt::CaseInsensitive) == 0;
    });
}

void VXSpecialDictionaryPreference::setCurrentDictionaryID(const QString& dictionaryID) {
    const std::lock_guard lock(mutex_);
    // Not checked against the list, so the identifier may be set before its record is added.
    state_.currentID = dictionaryID;
}

std::optional<BaseSpecialDictionaryModel> VXSpecialDictionaryPreference::currentDictionaryModel() const {
    const std::lock_guard lock(mutex_);
    const auto model = std::ranges::find(state_.models, state_.currentID, &BaseSpecialDictionaryModel::dictionaryID);
    if (model == state_.models.end()) return std::nullopt;
    // Returns a copy, because a reference into the list could dangle once the lock is released.
    return *model;
}

QString VXSpecialDictionaryPreference::currentDictionaryName() const {
    return currentDictionaryModel().value_or(BaseSpecialDictionaryModel{}).displayName;
}

bool VXSpecialDictionaryPreference::setCurrentDictionaryName(const QString& displayName) {
    // One lock covers both searches and the change, so the iterator stays valid and the chosen
    // record cannot vanish in between. With "Birds" and "birds" in the list, "birds" picks the
    // second by its exact spelling, while "BIRDS" picks the first.
    const std::lock_guard lock(mutex_);
    // A name as it is written first; then, since older files keep names in lower case, one that differs only in case.
    auto model = std::ranges::find(state_.models, displayName, &BaseSpecialDictionaryModel::displayName);
    if (model == state_.models.end()) {
        model = std::ranges::find_if(state_.models, [&](const BaseSpecialDictionaryModel& each) {
            return each.displayName.compare(displayName, Qt::CaseInsensitive) == 0;
        });
    }
    // An unknown name leaves the current choice unchanged.
    if (model == state_.models.end()) return false;
    state_.currentID = model->dictionaryID;
    return true;
}

void VXSpecialDictionaryPreference::encode(KeyedArchive& archive) const {
    // The list and the current identifier come from the same moment.
    const State snapshot = state();
    archive.encodeObjects("dictionaryModelArray", snapshot.models);
    archive.encode("currentDictionaryID", snapshot.currentID);
}

VXSpecialDictionaryPreference VXSpecialDictionaryPreference::decode(const KeyedArchive& archive) {
    VXSpecialDictionaryPreference preference;
    preference.setDictionaryModelArray(archive.decodeObjects<BaseSpecialDictionaryModel>("dictionaryModelArray"));
    preference.setCurrentDictionaryID(archive.decodeString("currentDictionaryID"));
    return preference;
}

}  // namespace pg
