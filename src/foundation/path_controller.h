#pragma once

#include "platform/home_folders.h"

namespace pg {

// The program's standard folders. Each exists once it has been asked for; none ends with a separator.
class VXPathController {
public:
    static QString documentsDirectory() { return home::documents(); }
    static QString libraryDirectory() { return home::library(); }
    static QString cachesDirectory() { return home::caches(); }
    static QString tempDirectory() { return home::temporary(); }
};

}  // namespace pg
