#pragma once

#include "platform/operation.h"

namespace pg {

// The base of the program's long tasks. A subclass does its work in main(). One that goes on after main() has
// returned answers true from isConcurrent(), and calls completion() when its work has ended.
class VXOperation : public Operation {
public:
    // Ends the operation, which lets its queue go on. Calling it again changes nothing.
    void completion() {
        setExecuting(false);
        setFinished(true);
    }
};

}  // namespace pg
