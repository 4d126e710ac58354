// Measures what print did to the strokes of pictures of text, or of the trainer's own impressions, so that the two can
// be compared and the trainer's wear fitted to real print.
//
//     measure-print [--each] PICTURE...
//     measure-print --kind KIND COUNT [--save FOLDER]     also saves each worn word, to look at

#include <QImage>
#include <algorithm>
#include <cmath>
#include <iostream>

#include "tools/render/print_measures.h"
#include "tools/render/real_print.h"
#include "tools/train/common/fonts.h"

namespace pg::train {
namespace {

using render::Grey;
using render::PrintMeasures;

Grey grey_of(const QImage& image) {
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    Grey picture(grey.width(), grey.height());
    // Copied row by row, since QImage pads each row to a multiple of four bytes.
    for (int y = 0; y < grey.height(); ++y) std::copy_n(grey.constScanLine(y), grey.width(), picture.row(y));
    return picture;
}

// Words of all shapes in the training faces, worn as that kind of print at the sizes that the trainer draws.
std::vector<PrintMeasures> kind_measures(const render::PrintKind& kind, int count,
                                         const std::filesystem::path& saved_in) {
    constexpr std::u32string_view kWords[] = {U"Sophocles", U"hätte",  U"TOTAL",  U"modern", U"Chorus", U"quickly",
                                              U"Zeichen",   U"CHANGE", U"answer", U"flight", U"Brunck", U"1876"};
    const auto faces = training_faces(Writing::Latin);
    if (!faces) {
        std::cerr << faces.error().reason << '\n';
        return {};
    }
    // Words that cannot be drawn or measured are skipped and not replaced, so this may end up
    // shorter than `count`.
    std::vector<PrintMeasures> measures;
    for (int i = 0; i < count; ++i) {
        // Seeded by the word's number, so that for a given kind word 5 starts from the same
        // sequence whether the count is 10 or 100.
        render::Random random({7, static_cast<std::uint64_t>(i)});
        auto font = render::Font::open((*faces)[random.below(faces->size())].file);
        if (!font) continue;
        const double smallest = std::max(19.0, kind.smallest_em);
        // Spreads the sizes evenly by ratio: between 19 and 64 a draw of 0.5 gives about 35, not
        // the midpoint 41.5, so more of the words are small.
        const render::TextStyle style{.em = smallest * std::pow(64 / smallest, random.between(0, 1)),
                                      .weight = kind.weight.draw(random)};
        const render::RenderedText drawn = font->render(kWords[random.below(std::size(kWords))], style);
        if (drawn.ink.values.empty()) continue;
        // The shapes as the binariser leaves them, the greys as it is given them.
        const render::Ink impressed = render::impressed_as(drawn.ink, kind, style.em, random);
        // Drawn once and used twice below, so that the shapes and the greys of a word share the
        // same wear.
        const render::Wear wear = render::wear_of(kind, style.em, random);
        const render::Ink framed = render::crop(impressed, render::ink_bounds(impressed).grown(6));
        const render::Ink worn = render::binarise_and_crop(framed, wear, random);
        if (worn.values.empty()) continue;
        // A failed save is reported, but the word still counts. Saving comes before the measures
        // are checked, so the folder may hold words that the median leaves out.
        if (!saved_in.empty())
            if (const Status saved = render::save(render::scan(worn), saved_in / (std::to_string(i) + ".pgm")); !saved)
                std::cerr << saved.error().reason << '\n';
        PrintMeasures shapes =
            render::measure_print(render::scan(render::crop(worn, render::ink_bounds(worn).grown(4))));
        const PrintMeasures greys = render::measure_print(render::worn_grey(framed, wear, random));
        // Both must have succeeded, because the result is put together from the two: five measures
        // of the greys replace those of the shapes.
        if (!shapes.is_measured() || !greys.is_measured()) continue;
        shapes.edge = greys.edge;
        shapes.contrast = greys.contrast;
        shapes.unevenness = greys.unevenness;
        shapes.noise = greys.noise;
        shapes.blockiness = greys.blockiness;
        measures.push_back(shapes);
    }
    return measures;
}

// Returns 0 on success, 1 for an unreadable picture or an unknown kind, and 2 with the usage when
// there is nothing to report.
int run(const std::vector<std::string_view>& arguments) {
    bool each = false;
    std::vector<PrintMeasures> measures;
    std::string_view kind_name;
    int count = 0;
    std::filesystem::path saved_in;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // The bounds in these tests keep an option from reading past the last argument. One that
        // lacks its values falls through and is taken for a picture's name.
        if (arguments[i] == "--each") {
            each = true;
        } else if (arguments[i] == "--save" && i + 1 < arguments.size()) {
            saved_in = arguments[++i];
        } else if (arguments[i] == "--kind" && i + 2 < arguments.size()) {
            kind_name = arguments[i + 1];
            count = std::stoi(std::string(arguments[i + 2]));
            i += 2;
        } else {
            // The size is passed along because a string_view need not end in a zero.
            const QImage image(QString::fromUtf8(arguments[i].data(), static_cast<qsizetype>(arguments[i].size())));
            if (image.isNull()) {
                std::cerr << arguments[i] << ": not a picture\n";
                return 1;
            }
            measures.push_back(render::measure_print(grey_of(image)));
            // Arguments are taken in order, so --each acts on the pictures named after it.
            if (each) std::cout << render::measure_values(measures.back()) << "  " << arguments[i] << '\n';
        }
    }
    if (!kind_name.empty()) {
        const auto kinds = render::print_kinds();
        const auto kind = std::ranges::find(kinds, kind_name, &render::PrintKind::name);
        if (kind == kinds.end()) {
            std::cerr << kind_name << ": no such kind of print\n";
            return 1;
        }
        // Replaces the measures of any pictures named on the same command line.
        measures = kind_measures(*kind, count, saved_in);
    }
    // Also reached when a kind yields no measured word, for instance with a COUNT of 0 or when the
    // training faces cannot be loaded.
    if (measures.empty()) {
        std::cerr << "Usage: measure-print [--each] PICTURE...\n       measure-print --kind KIND COUNT [--save "
                     "FOLDER]\nKinds:";
        for (const render::PrintKind& kind : render::print_kinds()) std::cerr << ' ' << kind.name;
        std::cerr << '\n';
        return 2;
    }
    std::cout << render::measure_names() << '\n' << render::measure_values(render::median_measures(measures)) << '\n';
    return 0;
}

}  // namespace
}  // namespace pg::train

int main(int argc, char** argv) {
    return pg::train::run({argv + 1, argv + argc});
}
