#include <gtest/gtest.h>

#include <QDir>

#include "fuzz/targets/target.h"
#include "tests/support/dictionary_files/imported_files.h"

namespace pg::fuzz {
namespace {

// What a fuzzer once found is kept in findings/, under a name that begins with its target's.
TEST(FuzzTargets, AcceptWhatIsSoundAndSurviveWhatWasFound) {
    for (const auto& [name, make] : allTargets()) {
        SCOPED_TRACE(name.toStdString());
        const auto target = make();
        const std::vector<QByteArray> seeds = target->seeds();
        EXPECT_TRUE(target->run(seeds.at(0)));
        for (const QByteArray& seed : seeds) target->run(seed);
        for (const QFileInfo& found : QDir(FINDINGS).entryInfoList({name + "-*"}))
            target->run(test::readBytes(found.filePath()));
    }
}

}  // namespace
}  // namespace pg::fuzz
