#pragma once

#include "platform/camera/frame_source.h"

namespace pg {

class PGBookmarkDataController;
class PGHistoryDataController;
class PreferenceController;
class VXCloudController;
class VXDictionaryTranslationController;
class VXOCRController;
class VXBackgroundTaskController;

// The objects that live as long as the program. Start-up makes them, and they outlive every screen and every worker
// that a screen has started.
struct Services {
    PreferenceController& preferences;
    VXOCRController& ocr;
    VXDictionaryTranslationController& dictionary;
    PGHistoryDataController& history;
    PGBookmarkDataController& bookmarks;
    VXCloudController& cloud;
    // Keeps long work going after the window has been closed; see the window's close guard.
    VXBackgroundTaskController& backgroundTasks;
    FrameSourceFactory makeFrameSource;
};

}  // namespace pg
