// What the user waits for: a camera band, a page, a lookup, and the window. Run it on an idle machine.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <fstream>
#include <optional>
#include <string>
#include <utility>

#include "base/allocator.h"
#include "dictionary/offline/stardict/stardict_import.h"
#include "dictionary/translation_controller.h"
#include "ocr/controller/ocr_controller.h"
#include "tests/support/app/program.h"

namespace pg {
namespace {

struct Sample {
    ocr::Language language;
    const char* line;
};

constexpr Sample kEnglish{ocr::Language::English, "Behind the mill an old garden ran down to the river,"};
constexpr Sample kRussian{ocr::Language::Russian, "За мельницей старый сад спускался к самой реке,"};
constexpr Sample kChinese{ocr::Language::ChineseSimplified, "磨坊后面有一座老花园，一直延伸到河边，很少有人去。"};
constexpr Sample kKorean{ocr::Language::Korean, "방앗간 뒤의 오래된 정원은 강가까지 이어져 있었다."};
constexpr Sample kArabic{ocr::Language::Arabic, "كانت خلف الطاحونة حديقة قديمة تمتد حتى النهر"};
constexpr Sample kHindi{ocr::Language::Hindi, "चक्की के पीछे एक पुराना बगीचा नदी तक फैला हुआ था।"};
constexpr Sample kThai{ocr::Language::Thai, "หลังโรงสีมีสวนเก่าแก่ที่ทอดยาวไปจนถึงแม่น้ำ"};

QImage pageOf(const Sample& sample, std::int64_t lines, double em) {
    std::string text;
    while (lines-- > 0) text += std::string(sample.line) + '\n';
    const render::Grey grey = test::photograph(test::render_page(text, em));
    return QImage(grey.values.data(), grey.width, grey.height, grey.width, QImage::Format_Grayscale8)
        .convertToFormat(QImage::Format_RGB32);
}

void band(benchmark::State& state, Sample sample) {
    const QImage picture = pageOf(sample, 5, 48).copy(100, 0, 576, 400);
    VXOCRController controller;
    for (auto _ : state) {
        const auto found = controller.recognizePhraseWithImage(picture, {288, 205}, VXOCRController::kNearestWord,
                                                               sample.language, false);
        if (!found || found->phrases.empty()) return state.SkipWithError("Nothing was read.");
    }
}

// The picture of a page case, made once for all the runs of the case, as a reader reads the same page again. Made
// again for each run, the rendering's own buffers would place it wherever the last run's freed memory left room, the
// engine's buffers would then fit around it otherwise than in the first run, and a later run would peak higher than
// the first for the benchmark's own sake.
const QImage& pictureOfPage(const Sample& sample, std::int64_t lines) {
    static std::optional<std::pair<ocr::Language, std::int64_t>> made_for;
    static QImage picture;
    if (made_for != std::pair{sample.language, lines}) {
        picture = QImage();
        picture = pageOf(sample, lines, 36);
        made_for.emplace(sample.language, lines);
    }
    return picture;
}

// The process's resident memory at its peak since the last call, in megabytes, as the kernel counts it: it lets a
// process start the count again from what it holds now. What the heap keeps of earlier cases counts too.
double peak_megabytes_since_last() {
    std::ifstream status("/proc/self/status");
    double peak = 0;
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) peak = std::stod(line.substr(6)) / 1024;
    std::ofstream("/proc/self/clear_refs") << "5";
    return peak;
}

// The argument is the number of lines; the threads are those that read them. The page's peak memory is a counter.
void pageOnThreads(benchmark::State& state, Sample sample, int threads) {
    const QImage& picture = pictureOfPage(sample, state.range(0));
    VXOCRController controller;
    controller.setPageThreadCount(threads);
    peak_megabytes_since_last();
    for (auto _ : state) {
        const auto model = controller.contextModelWithImage(picture, {sample.language, ocr::ModeMask::kMixedPass});
        if (!model || model->blockModels.empty()) return state.SkipWithError("Nothing was read.");
    }
    state.counters["peak_MB"] = peak_megabytes_since_last();
    state.SetComplexityN(state.range(0));
}

void page(benchmark::State& state, Sample sample) {
    pageOnThreads(state, sample, 1);
}

// The time is that of the clock on the wall, and the CPU time that of all the threads.
void pageOnFourThreads(benchmark::State& state, Sample sample) {
    pageOnThreads(state, sample, 4);
}

void pageOnEightThreads(benchmark::State& state, Sample sample) {
    pageOnThreads(state, sample, 8);
}

// Pages of 10 lines, of twice that, and so on up to 640 lines.
void doublings(benchmark::internal::Benchmark* cases) {
    for (int lines = 10; lines <= 640; lines *= 2) cases->Arg(lines);
}

void lookup(benchmark::State& state) {
    const VXDictionaryTranslationController dictionary;
    for (auto _ : state) {
        const auto found =
            dictionary.translationWithString("garden", "MLS_English", "MLS_German", DictionaryEngineType::Collins);
        if (!found || found->isEmpty()) return state.SkipWithError("Nothing was found.");
    }
}

// The camera screen's lookup of a word, German unless said, alone or in a line.
void lookUpAsTheCamera(benchmark::State& state, const QString& word, const QString& line = {},
                       const QString& language = "MLS_German") {
    VXOCRController ocr;
    VXDictionaryTranslationController dictionary;
    dictionary.setRootFormsOf(ocr);
    for (auto _ : state) {
        const auto found =
            line.isEmpty()
                ? dictionary.translationOfWordForms(word, language, "MLS_English", DictionaryEngineType::Collins)
                : dictionary.translationOfWordInLine(word, line, line.indexOf(word), language, "MLS_English",
                                                     DictionaryEngineType::Collins);
        if (found.translation.isEmpty()) return state.SkipWithError("Nothing was found.");
    }
}

// A word that only its base form finds.
void inflectedLookup(benchmark::State& state) {
    lookUpAsTheCamera(state, "kulturellen");
}

// A word read in a line whose words around it make no headword: every phrase is tried before the word alone.
void lookupInLine(benchmark::State& state) {
    lookUpAsTheCamera(state, "kulturellen", "Die kulturellen Rechte aller Menschen");
}

// A compound that no dictionary lists, shown as its parts.
void compoundLookup(benchmark::State& state) {
    lookUpAsTheCamera(state, "Anwendungsfenster");
}

// Finnish words that the morphology reads: a form, and an inflected compound shown as its parts.
void finnishLookup(benchmark::State& state) {
    lookUpAsTheCamera(state, "tapauksessa", {}, "MLS_Finnish");
}

void finnishCompoundLookup(benchmark::State& state) {
    lookUpAsTheCamera(state, "salasanakentässä", {}, "MLS_Finnish");
}

// A headword of the Czech dictionary that Debian packages, imported as a user would.
void starDictLookup(benchmark::State& state) {
    const test::TempDir home;
    const QString folder = QString::fromStdString(home.path());
    const QString archive = folder + "/czech.tar.bz2";
    if (QProcess::execute("tar", {"-cjf", archive, "-C", "/usr/share/stardict", "dic/czech-cizi.ifo",
                                  "dic/czech-cizi.idx", "dic/czech-cizi.dict.dz"}) != 0)
        return state.SkipWithError("No StarDict dictionary to import.");
    const DictionaryDataSourceRepository repository(folder + "/Dictionarys", folder + "/bundled");
    const auto imported =
        StarDictDataParsingController().phraseModelImportFromTarballBZ2File(archive, repository.starDictFolder());
    if (imported.dictionaries.empty()) return state.SkipWithError("The import failed.");

    VXDictionaryTranslationController dictionary(UserDefaults(folder + "/settings.plist"));
    dictionary.setClassOfDataSourceRepository(repository);
    dictionary.starDictPreference().addDictionaryModel(imported.dictionaries.front());
    dictionary.starDictPreference().setCurrentDictionaryID(imported.dictionaries.front().dictionaryID);
    for (auto _ : state) {
        const auto found = dictionary.translationWithString("a priori", {}, {}, DictionaryEngineType::StarDict);
        if (!found || found->isEmpty()) return state.SkipWithError("Nothing was found.");
    }
}

// From a loaded process to the camera screen, in a home that has been used before.
void startUp(benchmark::State& state) {
    struct Driver : test::Program {
        using Program::restart;
        using Program::start;
        void TestBody() override {}
    } driver;
    driver.start();
    for (auto _ : state) driver.restart();
}

BENCHMARK_CAPTURE(band, english, kEnglish);
BENCHMARK_CAPTURE(band, russian, kRussian);
BENCHMARK_CAPTURE(band, chinese, kChinese);
BENCHMARK_CAPTURE(band, korean, kKorean);
BENCHMARK_CAPTURE(band, arabic, kArabic);
BENCHMARK_CAPTURE(band, hindi, kHindi);
BENCHMARK_CAPTURE(band, thai, kThai);
BENCHMARK_CAPTURE(page, english, kEnglish)->Apply(doublings)->Complexity();
BENCHMARK_CAPTURE(page, chinese, kChinese)->Apply(doublings)->Complexity();
BENCHMARK_CAPTURE(pageOnFourThreads, english, kEnglish)
    ->Arg(10)
    ->Arg(160)
    ->Arg(640)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(pageOnFourThreads, chinese, kChinese)
    ->Arg(10)
    ->Arg(160)
    ->Arg(640)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(pageOnEightThreads, english, kEnglish)->Arg(160)->Arg(640)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(pageOnEightThreads, chinese, kChinese)->Arg(160)->Arg(640)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(lookup);
BENCHMARK(inflectedLookup);
BENCHMARK(lookupInLine);
BENCHMARK(compoundLookup);
BENCHMARK(finnishLookup);
BENCHMARK(finnishCompoundLookup);
BENCHMARK(starDictLookup)->Unit(benchmark::kMicrosecond);
BENCHMARK(startUp)->UseRealTime();

}  // namespace
}  // namespace pg

int main(int argc, char** argv) {
    const pg::test::TempDir home;
    qputenv("POLYGLOSSARIUM_HOME", home.path().c_str());
    qputenv("XDG_RUNTIME_DIR", home.path().c_str());
    qputenv("QT_QPA_PLATFORM", "offscreen");

    benchmark::SetDefaultTimeUnit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    pg::keep_picture_buffers();
    const QApplication application(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
