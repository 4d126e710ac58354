#include "ocr/engine/page/other_size.h"

#include <algorithm>
#include <string_view>

#include "ocr/core/character_classes.h"
#include "ocr/engine/line/line_recognizer.h"

namespace pg::ocr {
namespace {

bool is_sign(char16_t code) {
    return is_ascii_punct(code) || code == u'।' || code == u'॥';
}

// The pixels that two spans share.
int shared(int first_a, int last_a, int first_b, int last_b) {
    return std::max(0, std::min(last_a, last_b) - std::max(first_a, first_b) + 1);
}

// Two boxes hold one line when each holds more than half of the other, across and along.
bool hold_one_line(const LineBox& a, const LineBox& b) {
    const int across = shared(a.top, a.bottom, b.top, b.bottom);
    const int along = shared(a.left, a.right, b.left, b.right);
    return 2 * across > a.height() && 2 * across > b.height() && 2 * along > a.width() && 2 * along > b.width();
}

// A word of a reading: a run of characters between spaces, and the columns that it spans.
struct Word {
    std::size_t first, end;  // of the characters
    int left, right;
};

std::vector<Word> words_of(std::span<const CharResult> chars) {
    std::vector<Word> words;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (chars[i].code() == u' ') continue;
        if (i == 0 || chars[i - 1].code() == u' ') words.push_back({i, i, chars[i].box.left, chars[i].box.right});
        Word& word = words.back();
        word.end = i + 1;
        word.left = std::min(word.left, chars[i].box.left);
        word.right = std::max(word.right, chars[i].box.right);
    }
    return words;
}

void trim_spaces(std::vector<CharResult>& chars) {
    while (!chars.empty() && chars.back().code() == u' ') chars.pop_back();
    const auto first = std::ranges::find_if(chars, [](const CharResult& one) { return one.code() != u' '; });
    chars.erase(chars.begin(), first);
}

}  // namespace

namespace {

// The words of a reading that the list holds, and those that it lacks, each without the signs around it. Words of
// signs alone count as neither, and a number is not a listed word.
struct WordCounts {
    int listed = 0;
    int unlisted = 0;
};

bool is_number(std::u16string_view word) {
    return std::ranges::all_of(word, [](char16_t code) { return is_digit(code) || (code >= u'०' && code <= u'९'); });
}

WordCounts count_words(std::span<const CharResult> chars, const WordLexicon& lexicon) {
    const std::u16string text = text_of(chars);
    WordCounts counts;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find(u' ', start);
        if (end == std::u16string::npos) end = text.size();
        std::u16string_view word = std::u16string_view(text).substr(start, end - start);
        while (!word.empty() && is_sign(word.front())) word.remove_prefix(1);
        while (!word.empty() && is_sign(word.back())) word.remove_suffix(1);
        if (!word.empty()) {
            if (!lexicon.check_word(word))
                ++counts.unlisted;
            else if (!is_number(word))
                ++counts.listed;
        }
        start = end + 1;
    }
    return counts;
}

// A second reading of a run of unlisted words is better only when it finds a listed word there and brings no more
// unlisted ones. Fewer unlisted words alone is no gain: two words read as one joined word, or as a sign or a number,
// would lose what the run held.
bool reads_better(const WordCounts& again, int run_words) {
    return again.listed > 0 && again.unlisted <= run_words;
}

}  // namespace

int unlisted_words(std::span<const CharResult> chars, const WordLexicon& lexicon) {
    return count_words(chars, lexicon).unlisted;
}

void read_unlisted_again(std::vector<CharResult>& chars, const WordLexicon& lexicon, std::pair<int, int> ends,
                         const ReadAcross& read_again) {
    const std::vector<Word> words = words_of(chars);
    std::vector<bool> unlisted(words.size());
    for (std::size_t i = 0; i < words.size(); ++i)
        unlisted[i] =
            unlisted_words(std::span(chars).subspan(words[i].first, words[i].end - words[i].first), lexicon) > 0;
    // From the last run to the first, so that the characters of the runs before stay where they are.
    for (std::size_t end = words.size(); end > 0; --end) {
        if (!unlisted[end - 1]) continue;
        std::size_t first = end - 1;
        while (first > 0 && unlisted[first - 1]) --first;
        const int left = first == 0 ? ends.first : (words[first - 1].right + words[first].left + 1) / 2;
        const int right = end == words.size() ? ends.second : (words[end - 1].right + words[end].left) / 2;
        if (auto again = read_again(left, right)) {
            trim_spaces(*again);
            if (reads_better(count_words(*again, lexicon), static_cast<int>(end - first))) {
                const auto from = chars.begin() + static_cast<std::ptrdiff_t>(words[first].first);
                const auto to = chars.begin() + static_cast<std::ptrdiff_t>(words[end - 1].end);
                chars.insert(chars.erase(from, to), again->begin(), again->end());
            }
        }
        end = first + 1;
    }
}

OtherSizeReadings::OtherSizeReadings(const LanguageData& data, const RecogParams& reading, LayOut lay_out,
                                     CancelToken* cancel, bool ahead)
    : data_(data), reading_(reading), lay_out_(std::move(lay_out)), cancel_(cancel) {
    if (ahead) laid_out_ahead_ = std::async(std::launch::async, lay_out_);
}

void OtherSizeReadings::lay_out() {
    laid_out_ = true;
    image_ = laid_out_ahead_.valid() ? laid_out_ahead_.get() : lay_out_();
    if (!image_) return;
    const int height = image_->binary.height();
    for (const LayoutNode* line : lines_of(image_->layout))
        if (!line->vertical) lines_.push_back({image_->to_picture(to_top_down(line->box, height)), line});
}

const OtherSizeReadings::OtherLine* OtherSizeReadings::same_line(const LineBox& box) const {
    const auto found =
        std::ranges::find_if(lines_, [&](const OtherLine& other) { return hold_one_line(box, other.box); });
    return found == lines_.end() ? nullptr : &*found;
}

// The line's image is cut to its box, so a copy of the line narrowed to the columns reads just those.
std::optional<std::vector<CharResult>> OtherSizeReadings::read_across(const OtherLine& other, int left,
                                                                      int right) const {
    const LineCopy piece(image_->layout, *other.line);
    LayoutRect& box = piece.line().box;
    box.left = std::max(box.left, image_->from_picture({left, 0}).x);
    box.right = std::min(box.right, image_->from_picture({right + 1, 0}).x - 1);
    if (box.right <= box.left) return std::nullopt;
    auto read = LineRecognizer(data_, image_->binary, image_->layout, at_scale(reading_, image_->scale), cancel_)
                    .recognize_line(piece.line());
    if (!read) {
        // A cancellation stays on the token for the request's next test.
        if (read.error() == EngineError::Cancelled && cancel_) cancel_->cancel();
        return std::nullopt;
    }
    for (CharResult& one : *read) one.box = image_->to_picture(one.box);
    return std::move(*read);
}

void OtherSizeReadings::improve(std::vector<CharResult>& chars) {
    // Without a list, no word can be told better than another.
    if (chars.empty() || !data_.words.lexicon().is_loaded()) return;
    const LineBox line = box_around(chars);
    const OtherLine* other = nullptr;
    const auto read_again = [&](int left, int right) -> std::optional<std::vector<CharResult>> {
        if (!laid_out_) lay_out();
        if (!other) other = same_line(line);
        if (!other) return std::nullopt;
        return read_across(*other, left, right);
    };
    // The first and the last word are read from a line's height beyond them, as far as the other line reaches.
    const int room = line.height();
    read_unlisted_again(chars, data_.words.lexicon(), {line.left - room, line.right + room}, read_again);
}

}  // namespace pg::ocr
