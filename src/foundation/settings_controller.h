#pragma once

#include <QDateTime>
#include <optional>

#include "platform/user_defaults.h"

namespace pg {

// The typed store of all preferences. Keys are named after their owner: "PreferenceController_ShowPromotion".
//
// Every write is on disk when it returns. An empty key or an absent value is ignored. A registered default is
// answered while its key holds no value, and is never written. Objects over the same file share everything, so one
// may be copied or made afresh at little cost. Any thread may call it.
class VXSettingsController {
public:
    // What an integer reads as when there is none; it is never stored.
    static constexpr qint64 kMissingInteger = -99;

    explicit VXSettingsController(UserDefaults settings = {}) : settings_(std::move(settings)) {}

    void setArrayValue(const QVariantList& value, const QString& key) { store(value, key); }
    std::optional<QVariantList> arrayValueWithKey(const QString& key) const;

    void setDictionaryValue(const QVariantMap& value, const QString& key) { store(value, key); }
    std::optional<QVariantMap> dictionaryValueWithKey(const QString& key) const;

    void setDataValue(const QByteArray& value, const QString& key) { store(value, key); }
    std::optional<QByteArray> dataValueWithKey(const QString& key) const;

    void setDefaultIntegerValue(qint64 value, const QString& key) { registerDefault(value, key); }
    void setIntegerValue(qint64 value, const QString& key);
    qint64 integerValueWithKey(const QString& key) const;

    // A stored number reads as its text.
    void setDefaultStringValue(const QString& value, const QString& key) { registerDefault(value, key); }
    void setStringValue(const std::optional<QString>& value, const QString& key);
    std::optional<QString> stringValueWithKey(const QString& key) const;

    // Dates keep whole seconds; an invalid one counts as absent.
    void setDefaultDateValue(const QDateTime& value, const QString& key);
    void setDateValue(const QDateTime& value, const QString& key);
    std::optional<QDateTime> dateValueWithKey(const QString& key) const;

    void setNumberValue(double value, const QString& key) { store(value, key); }
    std::optional<double> numberValueWithKey(const QString& key) const;

    // A registered default shows through again.
    void removeValueWithKey(const QString& key);

    // All stored values at once, without the registered defaults.
    QVariantMap allSettingsDict() const { return settings_.persistentDomain(); }
    Status setAllSettingsWithDict(const QVariantMap& values) { return settings_.setPersistentDomain(values); }

private:
    void registerDefault(const QVariant& value, const QString& key);
    void store(const QVariant& value, const QString& key);
    QVariant read(const QString& key) const;

    UserDefaults settings_;
};

}  // namespace pg
