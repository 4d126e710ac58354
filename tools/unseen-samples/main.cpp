// Writes a seeded set of sample pictures with their true text, in the layout that the OCR scorer reads: bands under
// the camera's point, clean scans and hand-held photographs of Arabic and Hindi pages. The fonts are ones that no
// model is trained on, and the text is a Debian package's translated messages, so the set measures how the engine
// reads print that it has never seen. A second set, with other fonts and another catalogue, is held back for a final
// measure: a rule that is mended while its misses are studied on the first set cannot have been fitted to the second.
// A third writes flatbed scans of Hindi and Polish pages in small print, grey and in black and white, a suite for
// each face.
//
//     unseen-samples [--held-back | --scans] FOLDER [SEED]

#include <QCoreApplication>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <span>
#include <string_view>

#include "base/unicode.h"
#include "tools/render/degrade.h"
#include "tools/render/font.h"
#include "tools/unseen-samples/text/running_text.h"

namespace pg::unseen {
namespace {

using render::Ink;
using render::Random;

struct Language {
    const char* code;
    const char* identifier;
    Script script;
    const char* catalogue;           // below /usr/share/locale
    std::vector<const char*> fonts;  // below /usr/share/fonts
};

// The catalogue comes with libgtk-3-common; the fonts with fonts-sil-harmattan, fonts-kacst-one, fonts-sahadeva and
// fonts-nakula, listed in scripts/packages.txt.
const Language kLanguages[] = {
    {"ar",
     "MLS_Arabic",
     Script::Arabic,
     "ar/LC_MESSAGES/gtk30-properties.mo",
     {"truetype/harmattan/Harmattan-Regular.ttf", "truetype/kacst-one/KacstOne.ttf",
      "truetype/harmattan/Harmattan-Bold.ttf", "truetype/kacst-one/KacstOne-Bold.ttf"}},
    {"hi",
     "MLS_Hindi",
     Script::Devanagari,
     "hi/LC_MESSAGES/gtk30-properties.mo",
     {"truetype/Sahadeva/sahadeva.ttf", "truetype/Nakula/nakula.ttf"}},
};

// The held-back set: GTK's own messages rather than its properties', in fonts from fonts-kacst and
// fonts-sil-annapurna.
const Language kHeldBack[] = {
    {"ar",
     "MLS_Arabic",
     Script::Arabic,
     "ar/LC_MESSAGES/gtk30.mo",
     {"truetype/kacst/KacstBook.ttf", "truetype/kacst/KacstNaskh.ttf"}},
    {"hi",
     "MLS_Hindi",
     Script::Devanagari,
     "hi/LC_MESSAGES/gtk30.mo",
     {"truetype/annapurna/AnnapurnaSIL-Regular.ttf", "truetype/annapurna/AnnapurnaSIL-Bold.ttf"}},
};

// The scans: GLib's messages (libglib2.0-data), in faces from fonts-samyak-deva, fonts-aksharyogini2, fonts-cantarell,
// fonts-quattrocento and fonts-adf-accanthis, none of them a trainer's or a test's.
const Language kScans[] = {
    {"hi",
     "MLS_Hindi",
     Script::Devanagari,
     "hi/LC_MESSAGES/glib20.mo",
     {"truetype/samyak/Samyak-Devanagari.ttf", "truetype/fonts-aksharyogini2/Aksharyogini2Normal.ttf"}},
    {"pl",
     "MLS_Polish",
     Script::Latin,
     "pl/LC_MESSAGES/glib20.mo",
     {"opentype/cantarell/Cantarell-Regular.otf", "opentype/quattrocento/Quattrocento-Regular.otf",
      "truetype/adf/AccanthisADFStd-Regular.otf"}},
};

constexpr int kBandCases = 40;
constexpr int kPages = 4;  // of each of scan and photo
constexpr int kBandWidth = 576, kBandHeight = 400;
constexpr int kPageWidth = 1280, kPageHeight = 960;
constexpr int kScansInFace = 4;  // grey and black and white by turns
constexpr int kScanWidth = 1400, kScanHeight = 1000;

// Words in a seeded order of whole sentences, without those the font cannot draw.
class WordStream {
public:
    WordStream(const std::vector<std::u32string>& sentences, const render::Font& font, Script script, Random random)
        : script_(script), random_(random) {
        for (const std::u32string& sentence : sentences) {
            std::vector<std::u32string> words;
            std::u32string word;
            for (const char32_t c : sentence + U' ') {
                if (c != U' ') {
                    word += c;
                } else if (!word.empty()) {
                    if (std::ranges::all_of(word, [&](char32_t d) { return font.has(d); })) words.push_back(word);
                    word.clear();
                }
            }
            if (!words.empty()) sentences_.push_back(std::move(words));
        }
    }

    std::u32string next() {
        while (position_ >= current_.size()) {
            current_ = sentences_[random_.below(sentences_.size())];
            position_ = 0;
        }
        return current_[position_++];
    }

    // A word of letters alone, at least two of them, for a point to fall on.
    std::u32string next_plain() {
        for (;;) {
            std::u32string word = next();
            if (word.size() >= 2 && std::ranges::all_of(word, [&](char32_t c) { return is_letter(c, script_); }))
                return word;
        }
    }

private:
    Script script_;
    Random random_;
    std::vector<std::vector<std::u32string>> sentences_;
    std::vector<std::u32string> current_;
    std::size_t position_ = 0;
};

std::u32string joined(const std::vector<std::u32string>& words) {
    std::u32string line;
    for (const auto& word : words) line += (line.empty() ? U"" : U" ") + word;
    return line;
}

// Lays a shaped line with its pen's start or, for right-to-left text, its right end at `edge` on `baseline`.
void lay(Ink& page, const render::RenderedText& line, Script script, int edge, int baseline) {
    const int x = script == Script::Arabic ? edge - line.ink.width : edge - line.origin_x;
    render::stamp(page, line.ink, x, baseline - line.origin_y);
}

// The middle of the pixels drawn for the text from `first` up to `end`.
std::pair<double, double> middle_of(const render::RenderedText& line, int first, int end) {
    int left = line.ink.width, right = -1, top = line.ink.height, bottom = -1;
    for (int y = 0; y < line.ink.height; ++y)
        for (int x = 0; x < line.ink.width; ++x) {
            const int cluster = line.clusters.at(x, y);
            if (cluster < first || cluster >= end || line.ink.at(x, y) < 128) continue;
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
    return {(left + right) / 2.0, (top + bottom) / 2.0};
}

// The em at which the script's tallest plain letter, alef or ka below its headline, or the Latin x, is `height` pixels
// tall, so that every font is read at the same size whatever its proportions.
double em_for_height(render::Font& font, Script script, double height) {
    constexpr double kProbe = 100;
    const char32_t* probe = script == Script::Arabic ? U"ا" : script == Script::Latin ? U"x" : U"क";
    const render::RenderedText letter = font.render(probe, {.em = kProbe});
    return kProbe * height / std::max(1, render::ink_bounds(letter.ink).height);
}

render::Camera random_camera(Random& random, double most_blur) {
    return {.paper = static_cast<int>(random.between(190, 235)),
            .ink = static_cast<int>(random.between(25, 70)),
            .shade = random.between(0.1, 0.45),
            .blur = random.between(0.7, most_blur),
            .noise = random.between(2, 5)};
}

Ink centre_crop(const Ink& ink, int width, int height) {
    return render::crop(ink, {(ink.width - width) / 2, (ink.height - height) / 2, width, height});
}

// Print's own faults: ink that spreads or thins, and ragged edges.
Ink worn(const Ink& ink, Random& random) {
    const render::Wear wear{
        .blur = random.between(0.5, 1), .noise = random.between(0.03, 0.1), .threshold = random.between(0.42, 0.58)};
    return render::binarise(ink, wear, random);
}

Status save_picture(const render::Grey& grey, const std::filesystem::path& path) {
    QImage image(grey.width, grey.height, QImage::Format_Grayscale8);
    for (int y = 0; y < grey.height; ++y) std::copy_n(grey.row(y), grey.width, image.scanLine(y));
    const bool jpeg = path.extension() == ".jpg";
    if (!image.save(QString::fromStdString(path.string()), jpeg ? "JPG" : "PNG", jpeg ? 88 : -1))
        return fail("UnseenSamples", kOperationFailed, "Cannot write " + path.string());
    return {};
}

std::string json_string(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            quoted += {'\\', c};
        else if (c == '\n')
            quoted += "\\n";
        else
            quoted += c;
    }
    return quoted + '"';
}

struct Case {
    std::string suite, picture, text;
    bool has_point = false;
};

class Writer {
public:
    Writer(std::filesystem::path folder, std::uint64_t seed, std::span<const Language> languages, bool scans)
        : folder_(std::move(folder)), seed_(seed), languages_(languages), scans_(scans) {
        std::filesystem::create_directories(folder_);
    }

    Status write_language(const Language& language) {
        const auto sentences =
            catalogue_sentences(std::filesystem::path("/usr/share/locale") / language.catalogue, language.script);
        if (!sentences) return fail(sentences.error());
        std::vector<render::Font> fonts;
        for (const char* file : language.fonts) {
            auto font = render::Font::open({std::filesystem::path("/usr/share/fonts") / file});
            if (!font) return fail(font.error());
            fonts.push_back(std::move(*font));
        }
        std::vector<WordStream> streams;
        for (std::size_t i = 0; i < fonts.size(); ++i)
            streams.emplace_back(*sentences, fonts[i], language.script, Random({seed_, language_number(language), i}));

        if (scans_) {
            for (std::size_t face = 0; face < fonts.size(); ++face) {
                for (int i = 0; i < kScansInFace; ++i) {
                    Random random({seed_, language_number(language), 4, face, static_cast<std::uint64_t>(i)});
                    if (const Status status =
                            scan_page(language, face, fonts[face], streams[face], random, i % 2 == 1, i);
                        !status)
                        return status;
                }
            }
            return {};
        }

        for (int i = 0; i < kBandCases; ++i) {
            const std::size_t face = i % fonts.size();
            Random random({seed_, language_number(language), 1, static_cast<std::uint64_t>(i)});
            if (const Status status = band(language, fonts[face], streams[face], random, i); !status) return status;
        }
        for (const bool photo : {false, true}) {
            for (int i = 0; i < kPages; ++i) {
                const std::size_t face = i % fonts.size();
                Random random({seed_, language_number(language), photo ? 3U : 2U, static_cast<std::uint64_t>(i)});
                if (const Status status = page(language, fonts[face], streams[face], random, photo, i); !status)
                    return status;
            }
        }
        return {};
    }

    Status write_cases() const {
        std::ofstream file(folder_ / "cases.jsonl");
        for (const auto& [language, c] : cases_) {
            file << "{\"suite\": " << json_string(c.suite) << ", \"language\": " << json_string(language->code)
                 << ", \"identifier\": " << json_string(language->identifier)
                 << ", \"picture\": " << json_string(c.picture);
            if (c.has_point) file << ", \"point\": [" << kBandWidth / 2 << ", " << kBandHeight / 2 << "]";
            file << ", \"text\": " << json_string(c.text) << "}\n";
        }
        if (!file) return fail("UnseenSamples", kOperationFailed, "Cannot write the cases");
        return {};
    }

private:
    std::uint64_t language_number(const Language& language) const { return &language - languages_.data(); }

    std::string picture_name(const char* suite, const Language& language, int number, const char* extension) {
        std::filesystem::create_directories(folder_ / suite);
        char name[64];
        std::snprintf(name, sizeof name, "%s/%s-%02d.%s", suite, language.code, number, extension);
        return name;
    }

    // As many words as fit in `room` pixels, from `pending`, the word that the line before had no room for; the word
    // that does not fit is left in `pending` for the next line. The line's words go in `line`.
    static render::RenderedText filled_line(render::Font& font, const render::TextStyle& style, WordStream& words,
                                            std::u32string& pending, int room, std::vector<std::u32string>& line) {
        line = {pending};
        render::RenderedText drawn = font.render(joined(line), style);
        for (;;) {
            pending = words.next();
            line.push_back(pending);
            render::RenderedText longer = font.render(joined(line), style);
            if (longer.ink.width > room) {
                line.pop_back();
                return drawn;
            }
            drawn = std::move(longer);
        }
    }

    // A strip of a page with the word to read at its middle, a little turned, as the camera's magnifier shows it.
    Status band(const Language& language, render::Font& font, WordStream& words, Random& random, int number) {
        const double height = random.between(24, 32);
        const render::TextStyle style{.em = em_for_height(font, language.script, height)};
        const int pitch = static_cast<int>(height * random.between(2.4, 2.8));
        Ink canvas(900, 700);
        const int centre_x = canvas.width / 2, centre_y = canvas.height / 2;

        std::vector<std::u32string> before, after;
        for (int i = 0; i < 6; ++i) before.push_back(words.next());
        const std::u32string target = words.next_plain();
        for (int i = 0; i < 6; ++i) after.push_back(words.next());
        const std::u32string prefix = joined(before) + U' ';
        std::vector<std::u32string> all = before;
        all.push_back(target);
        all.insert(all.end(), after.begin(), after.end());
        const render::RenderedText middle = font.render(joined(all), style);
        const auto [word_x, word_y] =
            middle_of(middle, static_cast<int>(prefix.size()), static_cast<int>(prefix.size() + target.size()));
        const int left = centre_x - static_cast<int>(std::lround(word_x));
        const int top = centre_y - static_cast<int>(std::lround(word_y));
        render::stamp(canvas, middle.ink, left, top);
        const int baseline = top + middle.origin_y;
        const int edge = language.script == Script::Arabic ? left + middle.ink.width : left + middle.origin_x;

        for (const int row : {-3, -2, -1, 1, 2, 3}) {
            std::vector<std::u32string> line;
            for (int i = 0; i < 14; ++i) line.push_back(words.next());
            lay(canvas, font.render(joined(line), style), language.script, edge, baseline + row * pitch);
        }

        const Ink turned = render::distort(canvas, {.degrees = random.within(3)});
        const Ink strip = centre_crop(turned, kBandWidth, kBandHeight);
        const std::string picture = picture_name("band", language, number, "jpg");
        if (const Status status =
                save_picture(render::photograph(strip, random_camera(random, 1.6), random), folder_ / picture);
            !status)
            return status;
        cases_.push_back({&language, {"band", picture, to_utf8(target), true}});
        return {};
    }

    // A page of lines filled to the margins: clean from a scanner, or turned and shaded from a hand-held camera.
    Status page(const Language& language, render::Font& font, WordStream& words, Random& random, bool photo,
                int number) {
        const double height = random.between(22, 30);
        const render::TextStyle style{.em = em_for_height(font, language.script, height)};
        const int pitch = static_cast<int>(height * random.between(3.1, 3.6));
        const int margin = static_cast<int>(random.between(50, 80));
        const int room = kPageWidth - 2 * margin;
        Ink canvas(kPageWidth + 200, kPageHeight + 200);
        const int left = 100 + margin, right = 100 + kPageWidth - margin;

        std::string truth;
        std::u32string pending = words.next();
        for (int baseline = 100 + margin + static_cast<int>(2 * height);
             baseline + pitch / 2 < 100 + kPageHeight - margin; baseline += pitch) {
            std::vector<std::u32string> line;
            const render::RenderedText drawn = filled_line(font, style, words, pending, room, line);
            lay(canvas, drawn, language.script, language.script == Script::Arabic ? right : left, baseline);
            truth += (truth.empty() ? "" : "\n") + to_utf8(joined(line));
        }

        const std::string picture = picture_name(photo ? "photo" : "scan", language, number, photo ? "jpg" : "png");
        const Ink printed = worn(canvas, random);
        const render::Grey grey =
            photo ? render::photograph(
                        centre_crop(render::distort(printed, {.degrees = random.within(1.5)}), kPageWidth, kPageHeight),
                        random_camera(random, 1.3), random)
                  : render::scan(centre_crop(printed, kPageWidth, kPageHeight));
        if (const Status status = save_picture(grey, folder_ / picture); !status) return status;
        cases_.push_back({&language, {photo ? "photo" : "scan", picture, truth, false}});
        return {};
    }

    // A page of small print from a flatbed scanner: laid a little askew, with the scanner's light noise, in grey or
    // thresholded to black and white as a fax-grade scan keeps it. Its suite is named for the face and the kind.
    Status scan_page(const Language& language, std::size_t face, render::Font& font, WordStream& words, Random& random,
                     bool bilevel, int number) {
        const double height = random.between(8, 16);
        const render::TextStyle style{.em = em_for_height(font, language.script, height)};
        const int pitch = static_cast<int>(std::lround(style.em * random.between(1.3, 1.6)));
        const int margin = static_cast<int>(random.between(60, 100));
        const int room = kScanWidth - 2 * margin;
        Ink canvas(kScanWidth + 200, kScanHeight + 200);
        const int left = 100 + margin;

        std::string truth;
        std::u32string pending = words.next();
        for (int baseline = 100 + margin + pitch; baseline + pitch / 2 < 100 + kScanHeight - margin;
             baseline += pitch) {
            std::vector<std::u32string> line;
            const render::RenderedText drawn = filled_line(font, style, words, pending, room, line);
            lay(canvas, drawn, language.script, left, baseline);
            truth += (truth.empty() ? "" : "\n") + to_utf8(joined(line));
        }

        // Laser print is crisp: the scanner's optics alone soften it.
        const Ink askew =
            centre_crop(render::distort(canvas, {.degrees = random.within(0.8)}), kScanWidth, kScanHeight);
        const render::Camera scanner{.paper = static_cast<int>(random.between(232, 248)),
                                     .ink = static_cast<int>(random.between(15, 45)),
                                     .shade = random.between(0, 0.04),
                                     .blur = random.between(0.3, 0.6),
                                     .noise = random.between(1.5, 3.5)};
        render::Grey grey = render::photograph(askew, scanner, random);
        if (bilevel) {
            // A scanner's black and white keeps a pixel as ink up to six tenths of the way to paper, so that thin
            // strokes stay whole.
            const int threshold = scanner.ink + 6 * (scanner.paper - scanner.ink) / 10;
            for (std::uint8_t& level : grey.values) level = level < threshold ? 0 : 255;
        }

        std::string name = std::filesystem::path(language.fonts[face]).stem().string();
        name = name.substr(0, name.find('-'));
        const std::string suite = name + (bilevel ? "-bilevel" : "-grey");
        const std::string picture = picture_name(suite.c_str(), language, number, "png");
        if (const Status status = save_picture(grey, folder_ / picture); !status) return status;
        cases_.push_back({&language, {suite, picture, truth, false}});
        return {};
    }

    std::filesystem::path folder_;
    std::uint64_t seed_;
    std::span<const Language> languages_;
    bool scans_;
    std::vector<std::pair<const Language*, Case>> cases_;
};

}  // namespace
}  // namespace pg::unseen

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const std::string_view flag = argc > 1 ? argv[1] : "";
    const bool held_back = flag == "--held-back", scans = flag == "--scans";
    const int first = held_back || scans ? 2 : 1;
    // A folder is never named like a flag: "--help" or a misspelt flag asks for the usage, and writes nothing.
    const bool unknown_flag = argc > first && std::string_view(argv[first]).starts_with("-");
    if (argc < first + 1 || argc > first + 2 || unknown_flag) {
        std::cerr << "Usage: unseen-samples [--held-back | --scans] FOLDER [SEED]\n";
        return 2;
    }
    const std::span<const pg::unseen::Language> languages = held_back ? std::span(pg::unseen::kHeldBack)
                                                            : scans   ? std::span(pg::unseen::kScans)
                                                                      : std::span(pg::unseen::kLanguages);
    pg::unseen::Writer writer(argv[first], argc == first + 2 ? std::stoull(argv[first + 1]) : 1, languages, scans);
    for (const auto& language : languages) {
        if (const pg::Status status = writer.write_language(language); !status) {
            std::cerr << status.error().reason << '\n';
            return 1;
        }
    }
    const pg::Status status = writer.write_cases();
    if (!status) std::cerr << status.error().reason << '\n';
    return status ? 0 : 1;
}
