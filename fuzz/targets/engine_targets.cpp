/*
 * Feeds the text recognition with damaged print and with damaged data files. Sample texts are
 * rendered once, when a target is made; a run then takes the clean picture that its first byte
 * chooses. Two of the targets stamp and crop a copy of that picture before it is read, while the
 * third leaves the picture alone and patches the files that the engine loads. Choices are reduced
 * by a mask or a modulo, so any byte is valid, and only an input shorter than its fixed head is
 * turned down. A run reports whether anything was read.
 */
#include <QDir>
#include <QPainter>

#include "foundation/engine_image.h"
#include "fuzz/targets/patches.h"
#include "fuzz/targets/target.h"
#include "ocr/controller/ocr_controller.h"
#include "ocr/region/region_request.h"
#include "tests/support/print.h"

namespace pg::fuzz {
namespace {

using ocr::Language;

struct Sample {
    Language language;
    const char* text;
};

using Samples = std::vector<Sample>;

QImage pictureOf(const render::Ink& print) {
    const render::Grey grey = render::scan(print);
    // The first QImage only points into grey's values, with rows of exactly width bytes.
    // Converting the format makes pixels of the picture's own, so it can outlive grey.
    return QImage(grey.values.data(), grey.width, grey.height, grey.width, QImage::Format_Grayscale8)
        .convertToFormat(QImage::Format_RGB32);
}

QImage pictureOf(const Sample& sample) {
    return pictureOf(test::render_page(sample.text, 32));
}

// Reads two bytes as fractions of the width and the height. A byte of 128 is the middle, and 255
// on a width of 1000 gives 996, so the point stays inside a picture that is not empty.
QPoint pointOf(const QImage& picture, const uchar* bytes) {
    return {bytes[0] * picture.width() / 256, bytes[1] * picture.height() / 256};
}

// Six bytes stamp a rectangle of ink, paper or grey on the print, or a copy of another part of it. Random pixels would
// never get past the layout; damaged print reaches every recogniser.
constexpr int kStampSize = 6;

// The low two bits of byte 0 choose ink, paper, grey or a copy. Bytes 1 and 2 place the box, byte
// 3 makes it 1 to 256 wide and byte 4 makes it 1 to 64 high. The seeds' stamp 00 50 50 08 04 00 is
// thus ink, 9 by 5 pixels, 80/256 of the way across and down.
void stamp(QImage& picture, const uchar* bytes) {
    const QRect box(pointOf(picture, bytes + 1), QSize(bytes[3] + 1, bytes[4] % 64 + 1));
    // Byte 5 moves the source by -128 to 127 across, and the upper six bits of byte 0 by -32 to 31
    // down. The copy is taken before anything is painted; where it reaches past the edge, its
    // pixels are 0.
    const QImage elsewhere = picture.copy(box.translated(bytes[5] - 128, bytes[0] / 4 - 32));
    const int shades[] = {0, 255, bytes[5]};
    QPainter painter(&picture);
    // Kinds 0 to 2 index the shades, the third being byte 5 itself; kind 3 has no shade and draws
    // the copy. A box that runs over the edge is clipped by the painter.
    if (const int kind = bytes[0] % 4; kind < std::ssize(shades))
        painter.fillRect(box, qRgb(shades[kind], shades[kind], shades[kind]));
    else
        painter.drawImage(box, elsewhere);
}

// The stamps from `at` on, then the part of the picture between two points: one from its top left corner, the other
// from its bottom right.
QImage damaged(QImage picture, const QByteArray& input, qsizetype at, const uchar* corners) {
    const auto* bytes = reinterpret_cast<const uchar*>(input.constData());
    // Fewer than six bytes left at the end are ignored. The picture came by value, so painting
    // detaches it, and the target's clean one stays as it was for the next run.
    for (; at + kStampSize <= input.size(); at += kStampSize) stamp(picture, bytes + at);
    const QPoint corner = pointOf(picture, corners);
    // Four zero bytes keep the whole picture. The second pair is measured back from the bottom
    // right, so large values can make the corners cross: with 192 in all four, the first lies at
    // three quarters and the other at about one quarter. normalized() then turns them into the
    // part between.
    return picture.copy(QRect(corner, picture.rect().bottomRight() - pointOf(picture, corners + 2)).normalized());
}

// The first bytes choose the language, the request, the part of the picture and a point; stamps follow.
class Pictures : public Target {
public:
    // A picture has the same index as its sample, and run() relies on that to pair the print with
    // its language. The loop reads samples_, as the parameter has been moved from.
    explicit Pictures(Samples samples) : samples_(std::move(samples)) {
        for (const Sample& sample : samples_) pictures_.push_back(pictureOf(sample));
    }

    std::vector<QByteArray> seeds() override {
        std::vector<QByteArray> seeds;
        for (char sample = 0; sample < std::ssize(samples_); ++sample)
            for (char request = 0; request < kRequestCount; ++request) {
                // The zeros keep the whole picture, and 100 and 90 put the point about 39% across
                // and 35% down. The request byte has no flags, so the seeds ask for horizontal
                // text without interpolation.
                const char head[kHeadSize] = {sample, request, 0, 0, 0, 0, 100, 90};
                seeds.push_back(QByteArray(head, kHeadSize) + QByteArray::fromHex("00 50 50 08 04 00"));
            }
        return seeds;
    }

    // Bytes 2 to 5 crop the picture, and 6 and 7 place the point. The point is worked out on the
    // cropped picture, so it falls inside what the recogniser is given; stamps start at byte 8.
    bool run(const QByteArray& input) override {
        if (input.size() < kHeadSize) return false;
        const auto* bytes = reinterpret_cast<const uchar*>(input.constData());
        const std::size_t sample = bytes[0] % samples_.size();
        const QImage picture = damaged(pictures_[sample], input, kHeadSize, bytes + 2);
        return ask(picture, samples_[sample].language, bytes[1], pointOf(picture, bytes + 6));
    }

private:
    enum Request { kPage, kWord, kSpan, kLines, kBand, kRequestCount };
    static constexpr int kHeadSize = 8;

    // The top bit of the choice asks for vertical text, the next for interpolation, and the low
    // six pick the request. 0xC1 sets both flags and gives 1 % 5 = 1, kWord. Requests that have no
    // use for a flag ignore it.
    bool ask(const QImage& picture, Language language, int choice, QPointF point) {
        const bool isVertical = choice & 0x80;
        const bool interpolates = choice & 0x40;
        const ocr::ModeMask mode(language, ocr::ModeMask::kMixedPass | (isVertical ? ocr::ModeMask::kVertical : 0));
        switch ((choice & 0x3F) % kRequestCount) {
            case kPage: {
                const auto page = controller_.contextModelWithImage(picture, mode);
                return page && !page->blockModels.empty();
            }
            case kWord:
                return controller_
                    .recognizePhraseWithImage(picture, point, VXOCRController::kNearestWord, mode, interpolates)
                    .has_value();
            case kSpan:
                // The span runs from halfway between the picture's origin and the point to the
                // point itself, so one point is enough to describe it.
                return controller_.recognizePhraseWithImage(picture, point / 2, point, mode, interpolates).has_value();
            case kLines: return controller_.recogPhraseWithImage(picture, mode).has_value();
            // This is kBand. The vertical flag asks for either flow here, not for vertical alone,
            // and the language is passed without the mode.
            default:
                return controller_
                    .recognizeSinglePhraseWithImage(picture, language,
                                                    isVertical ? ocr::TextFlow::Either : ocr::TextFlow::Horizontal)
                    .has_value();
        }
    }

    Samples samples_;
    std::vector<QImage> pictures_;
    VXOCRController controller_;
};

// The first byte of an input is an index into such a list, modulo its size: 9 % 7 = 2 is Czech
// here. Adding or moving an entry changes what stored inputs mean.
const Samples kAlphabetic = {
    {Language::English, "The miller's \"garden\" (1987)\nran down: www.river.org, 5%"},
    {Language::German, "Größere Mühlen stehen\nam Fluß, nicht wahr?"},
    {Language::Czech, "Příliš žluťoučký kůň\nběžel přes louku."},
    {Language::Turkish, "Değirmenin arkasında\neski bir bahçe vardı."},
    {Language::Russian, "За мельницей старый\nсад спускался к реке."},
    {Language::Greek, "Πίσω από τον μύλο\nήταν ένας κήπος."},
    {Language::Vietnamese, "Phía sau cối xay là\nmột khu vườn cũ."},
};
// Some of these lines mix in Latin letters or digits, so a line can call for more than one kind of
// character.
const Samples kIdeographic = {
    {Language::ChineseSimplified, "磨坊后面有一座 old 花园，\n一直延伸到12号河边。"},
    {Language::ChineseTraditional, "磨坊後面有一座「花園」，\n一直延伸到河邊。"},
    {Language::Japanese, "水車の裏にはガーデンが、\n川までずっと続いていた。"},
};
const Samples kKorean = {{Language::Korean, "방앗간 뒤의 old 정원은\n강가까지 이어져 있었다."}};
const Samples kArabic = {{Language::Arabic, "كانت خلف الطاحونة حديقة\nقديمة تمتد حتى النهر 12"}};
const Samples kHindi = {{Language::Hindi, "चक्की के पीछे एक पुराना\nबगीचा पूर्व तक फैला था।"}};
const Samples kThai = {{Language::Thai, "หลังโรงสีมีสวนเก่าแก่\nที่ทอดยาวไปจนถึงแม่น้ำ"}};

struct BandSample {
    Language language;
    const char* text;
    bool isVertical = false;
};

constexpr BandSample kBandSamples[] = {
    {Language::English, "Nobody had seen the\ngarden behind the mill\nsince the long winter"},
    {Language::ChineseSimplified, "我们今天去图书馆", true},
    {Language::Japanese, "図書館で本を読みます", true},
    {Language::ChineseTraditional, "磨坊後面有一座花園"},
    {Language::Korean, "학교에서 책을 읽는다"},
};

// A camera band, upright or turned by quarters, with print that runs across or down. The first byte chooses the print,
// the second how it is turned (its two low bits), the flow that is asked for (the next two) and whether the camera is
// in the right hand (the fifth); four bytes choose the part of the picture, and stamps follow.
class Bands : public Target {
public:
    Bands() {
        for (const BandSample& sample : kBandSamples) {
            // The typeface is chosen by the text, as the samples are in different scripts.
            const test::Print print{.typeface = test::typeface_for(sample.text),
                                    .style = {.vertical = sample.isVertical}};
            pictures_.push_back(pictureOf(test::render_page(sample.text, print)));
        }
    }

    std::vector<QByteArray> seeds() override {
        std::vector<QByteArray> seeds;
        for (char sample = 0; sample < std::ssize(kBandSamples); ++sample)
            for (char turn = 0; turn < 4; ++turn)
                for (char flow = 0; flow < std::ssize(kFlows); ++flow) {
                    // The second byte packs the turn, the flow and the hand: turn 1 with flow 2
                    // gives 1 | 8 | 16 = 25. The right hand is set for turn 1 only. The crop bytes
                    // that are not listed are zero, so the whole picture is used.
                    const char head[kHeadSize] = {sample, static_cast<char>(turn | flow << 2 | (turn == 1) << 4)};
                    seeds.push_back(QByteArray(head, kHeadSize) + QByteArray::fromHex("00 50 50 08 04 00"));
                }
        return seeds;
    }

    bool run(const QByteArray& input) override {
        if (input.size() < kHeadSize) return false;
        const auto* bytes = reinterpret_cast<const uchar*>(input.constData());
        const std::size_t sample = bytes[0] % std::size(kBandSamples);
        // Stamps and crop are applied to the upright print and the result is turned after, so the
        // same bytes damage the same letters at each turn.
        const QImage picture = damaged(pictures_[sample], input, kHeadSize, bytes + 2)
                                   .transformed(QTransform().rotate(90 * (bytes[1] & 3)));
        // Two bits give 0 to 3 for three flows, so 3 wraps round to Horizontal.
        const ocr::TextFlow flow = kFlows[(bytes[1] >> 2 & 3) % std::size(kFlows)];
        const bool rightHand = bytes[1] & 0x10;
        // Calls the band recogniser directly, with a loader of the target's own, where Pictures
        // goes through the controller. That lets the input set the flow and the hand.
        const auto band =
            ocr::OcrRecogRegionPhrases(loader_, images::createBitmapPTR(picture, 32),
                                       ocr::BandRequest::of(kBandSamples[sample].language), flow, rightHand);
        return band && !band->chars.empty();
    }

private:
    static constexpr int kHeadSize = 6;
    static constexpr ocr::TextFlow kFlows[] = {ocr::TextFlow::Horizontal, ocr::TextFlow::Either,
                                               ocr::TextFlow::Vertical};

    std::vector<QImage> pictures_;
    ocr::EngineLoader loader_{ocr_data_directory()};
};

// A copy of the engine's files is damaged, and a line is read with it. The first byte chooses the language.
class EngineData : public Target {
public:
    EngineData() {
        const QDir sound(QString::fromStdString(ocr_data_directory()));
        for (const Case& each : kCases) {
            const QString folder = folderOf(each);
            QDir().mkpath(folder);
            // The files to damage are copied before the rest are linked. QFile::link does not
            // replace a file that exists, so these stay real copies; patching through a link would
            // write to the engine's sound data.
            for (const QString& name : each.damaged) QFile::copy(sound.filePath(name), folder + '/' + name);
            // At this point the links have not been made yet, so the patched folder is set up
            // before they join the copies.
            folders_.emplace_back(folder);
            for (const QString& name : sound.entryList(QDir::Files))
                QFile::link(sound.filePath(name), folder + '/' + name);
            pictures_.push_back(pictureOf(each.sample));
        }
    }

    std::vector<QByteArray> seeds() override {
        std::vector<QByteArray> seeds;
        for (char index = 0; index < std::ssize(kCases); ++index)
            for (const QByteArray& patches : patchSeeds()) seeds.push_back(index + patches);
        return seeds;
    }

    bool run(const QByteArray& input) override {
        if (input.isEmpty()) return false;
        const std::size_t index = static_cast<uchar>(input[0]) % kCases.size();
        const Case& chosen = kCases[index];
        // The patches go in before the controller is made. It is a new one for each run, so
        // nothing that an earlier controller loaded stands in for the damaged files.
        folders_[index].apply(input.mid(1));
        VXOCRController controller(folderOf(chosen).toStdString());
        // The word is the text up to its first space: "gardens" from "gardens ran", and then "gar"
        // as the prefix. A text without a space, such as the Japanese one, is used whole. The
        // results of both word calls are dropped; they are made only to read the damaged
        // dictionaries.
        const QString word = QString(chosen.sample.text).section(' ', 0, 0);
        controller.prototypeWordFromString(word, chosen.sample.language);
        controller.prefixStringWithString(word.left(3), chosen.sample.language, 5);
        return controller.recogPhraseWithImage(pictures_[index], chosen.sample.language).has_value();
    }

private:
    // The names in damaged are relative to the engine's data directory. Files that are not named
    // there are linked and stay sound.
    struct Case {
        Sample sample;
        QStringList damaged;
    };

    inline static const std::vector<Case> kCases = {
        {{Language::English, "gardens ran"}, {"english.model", "english_second.model", "dict_eng.dat"}},
        {{Language::German, "Gärten am"}, {"west_european.model", "rootword_ger.dat"}},
        {{Language::ChineseSimplified, "磨坊后面 有"},
         {"cocr_sim", "tab_gb.dat", "phgbk30.dat", "bphrase1.gbk", "fphrase1.gbk"}},
        {{Language::Japanese, "水車の裏"}, {"jocr", "tab_jp.dat", "phjis30.dat", "bphrase1.jap"}},
        {{Language::Korean, "정원은 강"}, {"kocr", "tab_ks.dat", "phksc30.dat", "ksc_rootword.dat", "ksc_grammar.dat"}},
        {{Language::Arabic, "حديقة خلف"}, {"arabic.model", "arabic_ligatures.model", "dict_ar.dat"}},
        {{Language::Hindi, "पुराना एक"}, {"devanagari.model", "dict_in.dat"}},
        {{Language::Thai, "สวนเก่า"}, {"thai.model", "thai_marks.model", "dict_th.dat"}},
    };

    // The folder is named after the language's number alone, so there can be only one case for
    // each language; two would share a folder and its damage.
    QString folderOf(const Case& each) const { return path(QString::number(static_cast<int>(each.sample.language))); }

    // Both lists run parallel to kCases, and run() uses one index for all three.
    std::vector<PatchedFolder> folders_;
    std::vector<QImage> pictures_;
};

}  // namespace

// The script targets share one class and differ only in their samples, which keeps each of them to
// its own group of languages.
Targets engineTargets() {
    return {
        {"alphabetic", maker<Pictures>(kAlphabetic)},
        {"ideographic", maker<Pictures>(kIdeographic)},
        {"korean", maker<Pictures>(kKorean)},
        {"arabic", maker<Pictures>(kArabic)},
        {"hindi", maker<Pictures>(kHindi)},
        {"thai", maker<Pictures>(kThai)},
        {"band", maker<Bands>()},
        {"engine_data", maker<EngineData>()},
    };
}

}  // namespace pg::fuzz
