#include <gtest/gtest.h>

#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/install_paths.h"
#include "base/unicode.h"
#include "ocr/engine/phrase_requests.h"
#include "tests/support/engine_pictures.h"
#include "tests/support/print.h"

namespace pg::ocr {
namespace {

// Words of the Vietnamese word list that stack a mark: a tone over a circumflex or a breve, or a dot below a
// circumflex, a breve or a horn. They are every sixth or seventh such word of the list, in its order, and the three
// that were seen to fail at a point.
constexpr std::string_view kStackedMarkWords[] = {
    "bế",    "bồ",    "cồ",    "dề",    "gổ",    "hố",     "kề",     "lố",     "lự",     "mổ",     "nố",     "rế",
    "rỗ",    "sệ",    "sự",    "tố",    "uể",    "vổ",     "xồ",     "đố",     "ấm",     "ầy",     "ậm",     "ặp",
    "ốt",    "ộn",    "bấn",   "bần",   "bẫy",   "bậu",    "bằn",    "bếp",    "bệu",    "bồm",    "bộn",    "bựa",
    "chỗ",   "cấp",   "cầy",   "cẫn",   "cắm",   "cẳn",    "cối",    "cổi",    "cộn",    "cựu",    "dầm",    "dẫy",
    "dắt",   "dặt",   "dồn",   "ghế",   "gấm",   "gầu",    "gật",    "gằn",    "gốc",    "gộp",    "huệ",    "hầu",
    "hận",   "hằm",   "hển",   "hồn",   "hộn",   "hợt",    "khổ",    "lấm",    "lần",    "lẫm",    "lậu",    "lẳm",
    "lết",   "lối",   "lộn",   "lộm",   "lợp",   "mấp",    "mẩm",    "mập",    "mắt",    "mếu",    "mốt",    "mựa",
    "ngự",   "nấm",   "nẩy",   "nắc",   "nặn",   "nền",    "nồm",    "nột",    "oặt",    "quế",    "rầm",    "rẫy",
    "rắn",   "rến",   "rệt",   "rốt",   "rộn",   "rợt",    "sấu",    "sẩn",    "sậu",    "sẵn",    "sếu",    "sồn",
    "thế",   "thổ",   "trồ",   "tuế",   "tấu",   "tẩn",    "tắc",    "tẳn",    "tốc",    "tổn",    "tựa",    "vấn",
    "vầy",   "vậm",   "vắt",   "vết",   "vối",   "vợt",    "xấu",    "xắc",    "xều",    "xốt",    "xộn",    "yết",
    "đấy",   "đẩy",   "đật",   "đắp",   "đặn",   "đều",    "đốn",    "đỗi",    "đợi",    "ếch",    "ồng",    "biền",
    "buồm",  "bầng",  "bệnh",  "chấm",  "chần",  "chậc",   "chắm",   "chặc",   "chềm",   "chốt",   "chội",   "chực",
    "cuội",  "cồng",  "diềm",  "diện",  "dượt",  "dộng",   "giấy",   "giậm",   "giắt",   "giếc",   "giốt",   "guồi",
    "hiến",  "hiển",  "hoắt",  "hẩng",  "hểnh",  "khấc",   "khẩu",   "khắt",   "khối",   "kiếu",   "kiệm",   "kệnh",
    "liều",  "liệt",  "luốc",  "lượm",  "lặng",  "lổng",   "miều",   "muốt",   "mượn",   "mồng",   "ngấc",   "ngầm",
    "ngẫn",  "ngậu",  "ngặt",  "ngồn",  "ngợm",  "nhấc",   "nhầy",   "nhật",   "nhắp",   "nhặn",   "nhốn",   "nhộn",
    "niền",  "nuốm",  "nẫng",  "nống",  "phất",  "phẫn",   "phắp",   "phốc",   "phựa",   "quầy",   "quật",   "quằn",
    "quết",  "riết",  "ruổi",  "rượu",  "rồng",  "siễn",   "sểnh",   "thấm",   "thần",   "thẫn",   "thắm",   "thết",
    "thốn",  "thổn",  "tiếm",  "tiền",  "tiện",  "trầm",   "trẫm",   "trắt",   "trệt",   "trộc",   "trực",   "tuộc",
    "tặng",  "tồng",  "viển",  "vuột",  "vẳng",  "vựng",   "xuẩn",   "xống",   "điếu",   "điện",   "đuỗn",   "đẳng",
    "đống",  "buồng", "chiền", "chuốc", "chuội", "chặng",  "chệnh",  "duyệt",  "ghềnh",  "giồng",  "huyền",  "khiến",
    "khoắn", "khắng", "khựng", "liệng", "lượng", "nghển",  "ngoặt",  "ngẳng",  "nhiều",  "nhuận",  "nhằng",  "niễng",
    "phiệt", "phồng", "quyền", "quẳng", "ruỗng", "sượng",  "thiền",  "thiệt",  "thuật",  "thược",  "thếch",  "triển",
    "trượt", "trổng", "tuệch", "xiểng", "xuổng", "chuyển", "khiễng", "nghiền", "nghếch", "nguyễn", "phượng", "thượng",
    "tiếng", "được",  "việt",
};

// Every third of them with a capital, as a sentence or a name begins, and three names.
constexpr std::string_view kCapitalisedWords[] = {
    "Bế",    "Dề",    "Kề",     "Mổ",     "Rỗ",    "Tố",    "Xồ",    "Ầy",    "Ốt",    "Bần",   "Bằn",   "Bồm",
    "Chỗ",   "Cẫn",   "Cối",    "Cựu",    "Dắt",   "Ghế",   "Gật",   "Gộp",   "Hận",   "Hồn",   "Khổ",   "Lẫm",
    "Lết",   "Lộm",   "Mẩm",    "Mếu",    "Ngự",   "Nắc",   "Nồm",   "Quế",   "Rắn",   "Rốt",   "Sấu",   "Sẵn",
    "Thế",   "Tuế",   "Tắc",    "Tổn",    "Vầy",   "Vết",   "Xấu",   "Xốt",   "Đấy",   "Đắp",   "Đốn",   "Ếch",
    "Buồm",  "Chấm",  "Chắm",   "Chốt",   "Cuội",  "Diện",  "Giấy",  "Giếc",  "Hiến",  "Hẩng",  "Khẩu",  "Kiếu",
    "Liều",  "Lượm",  "Miều",   "Mồng",   "Ngẫn",  "Ngồn",  "Nhầy",  "Nhặn",  "Niền",  "Nống",  "Phắp",  "Quầy",
    "Quết",  "Rượu",  "Sểnh",   "Thẫn",   "Thốn",  "Tiền",  "Trẫm",  "Trộc",  "Tặng",  "Vuột",  "Xuẩn",  "Điện",
    "Đống",  "Chuốc", "Chệnh",  "Giồng",  "Khoắn", "Liệng", "Ngoặt", "Nhuận", "Phiệt", "Quẳng", "Thiền", "Thược",
    "Trượt", "Xiểng", "Khiễng", "Nguyễn", "Tiếng", "Việt",  "Được",  "Tiếng",
};

// Words without stacked marks, that stand on either side of the word at the point.
constexpr std::string_view kNeighbours[] = {"có", "và", "là", "cho", "với", "trong", "của", "mà"};

// The first and the last column of the ink of the characters from `from` up to `to` of a rendered line.
std::pair<int, int> columns_of(const render::RenderedText& line, int from, int to) {
    int left = line.ink.width, right = -1;
    for (int y = 0; y < line.ink.height; ++y)
        for (int x = 0; x < line.ink.width; ++x)
            if (const int cluster = line.clusters.at(x, y); cluster >= from && cluster < to && line.ink.is_ink(x, y))
                left = std::min(left, x), right = std::max(right, x);
    return {left, right};
}

struct Reading {
    int right = 0;
    int total = 0;
    std::vector<std::string> misses;
};

// Each word in a short line of clean print, read by a point request in the middle of its letters' bodies.
Reading read_words_at_a_point(EngineLoader& loader, std::span<const std::string_view> words, test::Typeface typeface,
                              double em) {
    constexpr int kMargin = 30;
    render::Font font = test::open_font(typeface);
    Reading reading;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::u32string before = to_utf32(kNeighbours[i % std::size(kNeighbours)]);
        const std::u32string word = to_utf32(words[i]);
        const std::u32string after = to_utf32(kNeighbours[(i + 3) % std::size(kNeighbours)]);
        const render::RenderedText line = font.render(before + U' ' + word + U' ' + after, {.em = em});
        const int start = static_cast<int>(before.size()) + 1;
        const auto [left, right] = columns_of(line, start, start + static_cast<int>(word.size()));
        const render::Ink page =
            render::crop(line.ink, {-kMargin, -kMargin, line.ink.width + 2 * kMargin, line.ink.height + 2 * kMargin});
        const Point point{kMargin + (left + right) / 2, kMargin + line.origin_y - static_cast<int>(em / 4)};
        const auto answer = OcrRecogPhraseAtPoint(loader, test::grey_dib(render::scan(page)), {.point = point}, false,
                                                  PointRequest::of(Language::Vietnamese));
        const std::string read = answer && !answer->phrases.empty() ? to_utf8(answer->phrases.front().text) : "";
        ++reading.total;
        if (read == words[i])
            ++reading.right;
        else
            reading.misses.push_back(std::string(words[i]) + "→" + read);
    }
    return reading;
}

// The words in each face and size, the misses printed; the share read whole, in percent.
double percent_read_at_a_point(std::span<const std::string_view> words, const char* what) {
    const struct {
        test::Typeface typeface;
        const char* name;
    } faces[] = {{test::Typeface::Sans, "sans"},
                 {test::Typeface::Serif, "serif"},
                 {test::Typeface::SerifBold, "serif bold"},
                 {test::Typeface::SansHumanist, "humanist sans"}};
    EngineLoader loader(ocr_data_directory());
    int right = 0, total = 0;
    for (const auto& [typeface, name] : faces) {
        for (const double em : {20, 26, 32, 40}) {
            const Reading reading = read_words_at_a_point(loader, words, typeface, em);
            right += reading.right;
            total += reading.total;
            std::string misses;
            for (const std::string& miss : reading.misses) misses += " " + miss;
            std::printf("%s at %g px: %d of %d%s\n", name, em, reading.right, reading.total, misses.c_str());
        }
    }
    std::printf("%s: %d of %d, %.2f%%\n", what, right, total, 100.0 * right / total);
    return 100.0 * right / total;
}

// A tone over a circumflex stands higher than any other mark, and a dot below a letter with a mark above it lower
// than any other: both are easily cut off or read as another, and the word under the point must keep them all.
TEST(StackedMarks, AreReadInTheWordAtAPoint) {
    EXPECT_GE(percent_read_at_a_point(kStackedMarkWords, "stacked marks at a point"), 96.8);
}

// Marks make a small letter as tall as a capital, but c, s, v and x bear none: their height tells their case, and
// "Việt" keeps its capital V.
TEST(StackedMarks, KeepTheCapitalOfTheirWord) {
    EXPECT_GE(percent_read_at_a_point(kCapitalisedWords, "capitals before stacked marks at a point"), 95.5);
}

}  // namespace
}  // namespace pg::ocr
