#pragma once

#include <QString>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "dictionary/engine_type.h"

namespace pg {

class KeyedArchive;

// The chosen engine, and the pair of language identifiers last used with each engine.
// Any thread may use it; a copy is a snapshot.
class VXLanguagePreference {
public:
    VXLanguagePreference() = default;
    VXLanguagePreference(const VXLanguagePreference& other) : state_(other.state()) {}
    VXLanguagePreference& operator=(const VXLanguagePreference& other);

    DictionaryEngineType engineType() const;
    void setEngineType(DictionaryEngineType type);

    // The pair of the chosen engine; empty where none has been set.
    QString fromLanguage() const;
    QString toLanguage() const;
    void setFromLanguage(const QString& language) { setFromLanguage(language, engineType()); }
    void setToLanguage(const QString& language) { setToLanguage(language, engineType()); }

    // The pair of any engine. An empty language and the type None are ignored.
    QString fromLanguage(DictionaryEngineType type) const;
    QString toLanguage(DictionaryEngineType type) const;
    void setFromLanguage(const QString& language, DictionaryEngineType type);
    void setToLanguage(const QString& language, DictionaryEngineType type);

    void encode(KeyedArchive& archive) const;
    static VXLanguagePreference decode(const KeyedArchive& archive);

private:
    struct Pair {
        QString from;
        QString to;
    };
    struct State {
        DictionaryEngineType engineType = DictionaryEngineType::None;
        std::map<DictionaryEngineType, Pair> pairs;
    };

    State state() const;

    mutable std::mutex mutex_;
    State state_;
};

// The record of an imported dictionary.
struct BaseSpecialDictionaryModel {
    static constexpr char kDefaultFileName[] = "dict";

    QString displayName;
    QString dictionaryID;                     // a GUID, the name of its folder
    QString dictFileName = kDefaultFileName;  // the base name of a StarDict dictionary's files

    static BaseSpecialDictionaryModel modelWithDisplayName(const QString& displayName, const QString& dictionaryID) {
        return {displayName, dictionaryID};
    }

    void encode(KeyedArchive& archive) const;
    static BaseSpecialDictionaryModel decode(const KeyedArchive& archive);

    bool operator==(const BaseSpecialDictionaryModel&) const = default;
};

using StarDictDictionaryModel = BaseSpecialDictionaryModel;
using LingoesDictionaryModel = BaseSpecialDictionaryModel;

// The imported dictionaries of one format, and the one that is chosen. Any thread may use it; a copy is a snapshot.
class VXSpecialDictionaryPreference {
public:
    VXSpecialDictionaryPreference() = default;
    VXSpecialDictionaryPreference(const VXSpecialDictionaryPreference& other) : state_(other.state()) {}
    VXSpecialDictionaryPreference& operator=(const VXSpecialDictionaryPreference& other);

    std::vector<BaseSpecialDictionaryModel> dictionaryModelArray() const { return state().models; }
    void setDictionaryModelArray(std::vector<BaseSpecialDictionaryModel> models);
    void addDictionaryModel(const BaseSpecialDictionaryModel& model);
    void removeDictionaryModelWithID(const QString& dictionaryID);
    // Names are compared without case: files from older versions keep them in lower case.
    bool isDictionaryNameExisted(const QString& displayName) const;

    QString currentDictionaryID() const { return state().currentID; }
    void setCurrentDictionaryID(const QString& dictionaryID);

    // Nothing, and an empty name, when no record has the current identifier.
    std::optional<BaseSpecialDictionaryModel> currentDictionaryModel() const;
    QString currentDictionaryName() const;
    // Chooses the first dictionary of that name (or, failing that, of that name in another case), and says whether
    // there is one.
    bool setCurrentDictionaryName(const QString& displayName);

    void encode(KeyedArchive& archive) const;
    static VXSpecialDictionaryPreference decode(const KeyedArchive& archive);

private:
    struct State {
        std::vector<BaseSpecialDictionaryModel> models;
        QString currentID;
    };

    State state() const;

    mutable std::mutex mutex_;
    State state_;
};

}  // namespace pg
