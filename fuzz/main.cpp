// libFuzzer's way into the targets; see scripts/fuzz. FUZZ_TARGET names one, and FUZZ_SEEDS a folder for its seeds.
// Without a target, the program lists them.

#include <QGuiApplication>
#include <iostream>

#include "fuzz/targets/target.h"
#include "tests/support/dictionary_files/imported_files.h"

namespace {

// Both last as long as the process: libFuzzer ends it without unwinding.
QGuiApplication* application = nullptr;
pg::fuzz::Target* target = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    const pg::fuzz::Targets targets = pg::fuzz::allTargets();
    const auto chosen = targets.find(qEnvironmentVariable("FUZZ_TARGET"));
    if (chosen == targets.end()) {
        for (const auto& [name, make] : targets) std::cout << name.toStdString() << '\n';
        std::exit(0);
    }

    qputenv("QT_QPA_PLATFORM", "offscreen");
    application = new QGuiApplication(*argc, *argv);
    target = chosen->second().release();
    if (const QString folder = qEnvironmentVariable("FUZZ_SEEDS"); !folder.isEmpty())
        for (int number = 0; const QByteArray& seed : target->seeds())
            pg::test::writeBytes(QString("%1/seed-%2").arg(folder).arg(number++), seed);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    target->run(QByteArray(data, static_cast<qsizetype>(size)));
    return 0;
}
