// An import and an export of many bookmarks, each with a tag of its own: both should take time in proportion to the
// count.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QUuid>

#include "platform/home_folders.h"
#include "userdata/bookmark_store.h"
#include "userdata/exchange/bookmark_exchange.h"

namespace pg {
namespace {

std::vector<PGBookmarkDataModel> manyBookmarks(std::int64_t count) {
    std::vector<PGBookmarkDataModel> bookmarks(static_cast<std::size_t>(count));
    for (std::int64_t number = 0; number < count; ++number) {
        PGBookmarkDataModel& bookmark = bookmarks[static_cast<std::size_t>(number)];
        bookmark.sourcePhrase = "word" + QString::number(number);
        bookmark.targetPhrase = "Wort" + QString::number(number);
        bookmark.sourceLanguage = "en";
        bookmark.targetLanguage = "de";
    }
    return bookmarks;
}

// A fresh store of its own in the bench's home, so that each round starts empty.
QString freshFolder() {
    const QString folder = home::library() + "/bench-" + QUuid::createUuid().toString(QUuid::Id128);
    QDir().mkpath(folder);
    return folder;
}

// The file that both cases read or write: `count` bookmarks, each with a tag of its own.
QString exportedFile(std::int64_t count) {
    const QString path = home::caches() + "/bench-" + QString::number(count) + ".vxbm";
    if (QFileInfo::exists(path)) return path;
    PGBookmarkDataController store(freshFolder());
    for (const PGBookmarkDataModel& bookmark : manyBookmarks(count)) {
        if (!store.importBookmark(bookmark, {"tag " + bookmark.sourcePhrase})) return {};
    }
    PGBookmarkDataExchangeController format(store);
    return format.exportObject(store.readBookmarkModels(), path).succeeded ? path : QString();
}

void bookmarkImport(benchmark::State& state) {
    const QString file = exportedFile(state.range(0));
    if (file.isEmpty()) return state.SkipWithError("The file to import could not be made.");
    for (auto _ : state) {
        state.PauseTiming();
        PGBookmarkDataController store(freshFolder());
        PGBookmarkDataExchangeController format(store);
        state.ResumeTiming();
        const ExchangeReport report = format.importDataFromFilePath({file});
        if (report.importBookmarkCount != state.range(0)) return state.SkipWithError("Not every bookmark came in.");
    }
    state.SetComplexityN(state.range(0));
}

void bookmarkExport(benchmark::State& state) {
    const QString file = exportedFile(state.range(0));
    if (file.isEmpty()) return state.SkipWithError("The file to import could not be made.");
    PGBookmarkDataController store(freshFolder());
    PGBookmarkDataExchangeController format(store);
    if (format.importDataFromFilePath({file}).importBookmarkCount != state.range(0))
        return state.SkipWithError("Not every bookmark came in.");
    const QString written = home::caches() + "/bench-written.vxbm";
    for (auto _ : state) {
        if (!format.exportObject(store.readBookmarkModels(), written).succeeded)
            return state.SkipWithError("The export failed.");
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(bookmarkImport)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kSecond)->Iterations(1)->Complexity();
BENCHMARK(bookmarkExport)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kSecond)->Iterations(1)->Complexity();

}  // namespace
}  // namespace pg
