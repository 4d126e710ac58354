// Starts the crash reporter, then crashes in the way its second argument names:
//
//   test_crashing_program REPORT_PATH KIND
//
// KIND is overflow, overflow-in-queue, overflow-in-background, overflow-in-engine-helper, bad-write, divide or abort.
//
// It ends by the crash's signal, or with status 2 when it was asked for something else.

#include <QString>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "ocr/core/shared_work.h"
#include "platform/dispatch.h"
#include "platform/operation_queue.h"
#include "ui/kit/support_controller.h"

namespace {

volatile bool isEndless = true;

// Each call keeps a frame that the compiler cannot fold away, until the stack has no room left.
int deeper(int depth) {
    volatile char frame[512];
    frame[0] = static_cast<char>(depth);
    if (!isEndless) return 0;
    return deeper(depth + 1) + frame[0];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    pg::VXSupportController::startCrashReporter(QString::fromLocal8Bit(argv[1]));
    const char* kind = argv[2];
    if (std::strcmp(kind, "overflow") == 0) return deeper(0);
    // The crash on the other thread ends the program long before this one wakes.
    const auto waitForTheCrash = [] { std::this_thread::sleep_for(std::chrono::seconds(20)); };
    if (std::strcmp(kind, "overflow-in-queue") == 0) {
        pg::OperationQueue queue;
        queue.addOperation([](const pg::Operation&) { deeper(0); });
        waitForTheCrash();
    }
    if (std::strcmp(kind, "overflow-in-background") == 0) {
        pg::dispatch::inBackground([] { deeper(0); });
        waitForTheCrash();
    }
    if (std::strcmp(kind, "overflow-in-engine-helper") == 0) {
        pg::ocr::Errand errand([] { deeper(0); });
        waitForTheCrash();
    }
    if (std::strcmp(kind, "bad-write") == 0) {
        int* volatile nowhere = nullptr;
        *nowhere = 1;
    }
    if (std::strcmp(kind, "divide") == 0) {
        volatile int dividend = 7;
        volatile int zero = 0;
        return dividend / zero;
    }
    if (std::strcmp(kind, "abort") == 0) std::abort();
    return 2;
}
