/*
 * Passes tagged items on to the keychain and adds two rules of its own: an empty item reads as a
 * failure, and an update writes only over an item that a read has just found.
 */
#include "foundation/keychain_controller.h"

#include <QPointer>

namespace pg {

void VXKeychainController::addData(const QByteArray& data, const QString& keyTag, QObject* receiver,
                                   Keychain::Done done) {
    keychain_.write(keyTag, data, receiver, std::move(done));
}

void VXKeychainController::getData(const QString& keyTag, QObject* receiver, Keychain::DataRead done) {
    keychain_.read(keyTag, receiver, [done = std::move(done)](KeychainResult result, const QByteArray& data) {
        // `done` is called without a test, so it must hold a function.
        done(result == KeychainResult::Success && data.isEmpty() ? KeychainResult::Failure : result, data);
    });
}

void VXKeychainController::updateData(const QByteArray& data, const QString& keyTag, QObject* receiver,
                                      Keychain::Done done) {
    // The read names the keychain as its receiver, so the write does not hang on the caller's
    // object. The QPointer turns null once that object is destroyed, and a failed read is then
    // reported to nobody.
    keychain_.read(keyTag, &keychain_,
                   [&keychain = keychain_, data, keyTag, guard = QPointer(receiver), done](KeychainResult found,
                                                                                           const QByteArray&) {
                       if (found == KeychainResult::Success)
                           keychain.write(keyTag, data, guard, done);
                       else if (guard && done)
                           done(found);
                   });
}

void VXKeychainController::removeKeyTag(const QString& keyTag, QObject* receiver, Keychain::Done done) {
    keychain_.remove(keyTag, receiver, std::move(done));
}

}  // namespace pg
