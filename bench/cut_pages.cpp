// Entries that the view could not lay out in minutes, as it shows them once they are cut: each should take well under
// a second.

#include <benchmark/benchmark.h>

#include "ui/kit/web_view.h"

namespace pg {
namespace {

QString nested(const QString& opening, const QString& closing, int depth) {
    return opening.repeated(depth) + "word" + closing.repeated(depth);
}

void cutPage(benchmark::State& state, const QString& html) {
    VXWebView view;
    view.resize(1280, 800);
    for (auto _ : state) {
        view.showPage(html);
        benchmark::DoNotOptimize(view.grab());
        state.PauseTiming();
        view.showPage("<p>a short entry</p>");
        state.ResumeTiming();
    }
}

BENCHMARK_CAPTURE(cutPage, nestedBlocks, nested("<div>", "</div>", 200'000))->Iterations(3);
BENCHMARK_CAPTURE(cutPage, nestedWords, nested("<b><i><u>", "</u></i></b>", 2'000'000))->Iterations(3);
BENCHMARK_CAPTURE(cutPage, nestedTables, nested("<table><tr><td>", "</td></tr></table>", 5'000))->Iterations(3);
BENCHMARK_CAPTURE(cutPage, nestedLists, nested("<ul><li>", "</li></ul>", 20'000))->Iterations(3);
BENCHMARK_CAPTURE(cutPage, longText, QString("a word ").repeated(3'000'000))->Iterations(3);
BENCHMARK_CAPTURE(cutPage, manyElements, QString("<b>bold</b> ").repeated(500'000))->Iterations(3);
BENCHMARK_CAPTURE(cutPage, wideTable, "<table><tr>" + QString("<td>cell</td>").repeated(100'000) + "</tr></table>")
    ->Iterations(3);

}  // namespace
}  // namespace pg
