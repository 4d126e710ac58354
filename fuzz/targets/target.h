#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace pg::fuzz {

// One way in which outside bytes enter the program. Any answer is right; a crash, a hang or a sanitizer's report is
// not.
class Target {
public:
    virtual ~Target() = default;

    // Inputs to start from. Whatever else there is, the first is sound.
    virtual std::vector<QByteArray> seeds() = 0;
    // Whether the input was accepted, which shows that a sound one gets past the first check.
    virtual bool run(const QByteArray& input) = 0;

protected:
    QString path(const QString& name) const { return folder_.filePath(name); }

private:
    QTemporaryDir folder_;
};

using Targets = std::map<QString, std::function<std::unique_ptr<Target>()>>;

Targets engineTargets();
Targets fileTargets();
Targets cloudTargets();

inline Targets allTargets() {
    Targets all = engineTargets();
    all.merge(fileTargets());
    all.merge(cloudTargets());
    return all;
}

template <typename T, typename... Arguments>
Targets::mapped_type maker(Arguments... arguments) {
    return [=] { return std::make_unique<T>(arguments...); };
}

}  // namespace pg::fuzz
