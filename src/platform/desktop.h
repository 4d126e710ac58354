#pragma once

#include <QObject>
#include <optional>

// What the desktop around the program can do for it. For the main thread.
namespace pg::desktop {

// Whether some installed application opens files of a MIME type, or URLs of a scheme.
bool canOpenMimeType(const QString& mimeType);
bool canOpenScheme(const QString& scheme);

// Keeps the screen from blanking and locking while it is disabled. Without a screen-saver service it does nothing.
class IdleTimer : public QObject {
public:
    ~IdleTimer() override { setDisabled(false); }

    void setDisabled(bool disabled);
    bool isDisabled() const { return disabled_; }

private:
    void tellScreenSaver();

    bool disabled_ = false;
    bool awaitsCookie_ = false;
    std::optional<uint> cookie_;  // the service's name for our request
};

}  // namespace pg::desktop
