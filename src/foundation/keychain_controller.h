#pragma once

#include "platform/keychain.h"

namespace pg {

// Items of data in the keychain, each under a tag. For the main thread; answers come as they do from Keychain, which
// must outlive the requests.
class VXKeychainController {
public:
    explicit VXKeychainController(Keychain& keychain) : keychain_(keychain) {}

    // Replaces the data of an item that exists.
    void addData(const QByteArray& data, const QString& keyTag, QObject* receiver = nullptr, Keychain::Done done = {});

    // An item without data is a failure.
    void getData(const QString& keyTag, QObject* receiver, Keychain::DataRead done);

    // Both answer NotFound when there is no such item.
    void updateData(const QByteArray& data, const QString& keyTag, QObject* receiver = nullptr,
                    Keychain::Done done = {});
    void removeKeyTag(const QString& keyTag, QObject* receiver = nullptr, Keychain::Done done = {});

private:
    Keychain& keychain_;
};

}  // namespace pg
