#include "ocr/engine/page_request.h"

#include <algorithm>
#include <deque>
#include <future>
#include <memory>
#include <optional>
#include <vector>

#include "ocr/core/character_classes.h"
#include "ocr/core/image_ops.h"
#include "ocr/core/language_profile.h"
#include "ocr/core/mean.h"
#include "ocr/core/shared_work.h"
#include "ocr/engine/line/line_recognizer.h"
#include "ocr/engine/page/early_region.h"
#include "ocr/engine/page/line_joiner.h"
#include "ocr/engine/page/other_size.h"
#include "ocr/engine/page/page_bands.h"
#include "ocr/engine/page/page_room.h"
#include "ocr/engine/page/parallel_lines.h"
#include "ocr/engine/request_image.h"
#include "ocr/image/picture_scaling.h"
#include "ocr/image/picture_size.h"
#include "ocr/layout/alpha/alpha_page.h"
#include "ocr/layout/analysis/page_analysis.h"
#include "ocr/layout/layout_geometry.h"
#include "ocr/layout/rule_remover.h"

namespace pg::ocr {
namespace {

// These bound the work on a picture that is mostly texture. A record is a block, a line or a character. A page is
// read whole or not at all: one whose text needs more records is too large a picture to read, and is answered so,
// rather than losing its last lines (`PageRoom`). A region may take all the records of its page. A picture larger than
// ordinary may take one record to every kPixelsOfRecord of its pixels where that is more, as much as any print fills it
// with.
constexpr std::size_t kMostRegions = 256;
constexpr std::size_t kMostRecordsInPage = 16384;
constexpr std::int64_t kPixelsOfRecord = 100;

std::size_t most_records(const DibImage& picture) {
    const std::int64_t by_area = std::int64_t{picture.width()} * picture.height() / kPixelsOfRecord;
    return std::max(kMostRecordsInPage, static_cast<std::size_t>(by_area));
}

// Smaller characters are read at twice their size.
constexpr int kComfortableCharSize = 46;
// A Hindi word is one piece of ink, so the size of a Hindi region's characters is that of its words, and small print
// passes for large. The height of its lines tells instead: lower ones are read at twice their size.
constexpr int kComfortableHindiLine = 40;

// Lines lower than this, at the region's own size, read better at one size or the other by their strokes alone.
constexpr int kHindiLineOfEitherSize = 2 * kComfortableHindiLine;

Mean line_thickness(const std::vector<LineBox>& lines) {
    Mean thickness;
    for (const LineBox& line : lines) thickness.add(std::min(line.width(), line.height()));
    return thickness;
}

bool are_low(const std::vector<LineBox>& lines) {
    const Mean thickness = line_thickness(lines);
    return !thickness.empty() && thickness.value() < kComfortableHindiLine;
}

bool may_read_better_at_other_size(const RequestImage& image, Language language) {
    if (!profile_of(language).retries_region_doubled) return false;
    std::vector<LineBox> lines;
    for (const LayoutNode* line : lines_of(image.layout))
        lines.push_back(to_top_down(line->box, image.binary.height()));
    const Mean thickness = line_thickness(lines);
    return !thickness.empty() && thickness.value() < kHindiLineOfEitherSize * image.scale;
}

// The largest box of the page's ink, in pixels, whose region is binarised on a guess while the regions are found.
constexpr std::int64_t kMostGuessedPixels = 1'200'000;

// The page's analysis measures a region by its lines, and a line by the bodies of its letters. Vietnamese stacks two
// marks over a letter, and the acute beside a circumflex may stand above that, as may a tail below. A Vietnamese region
// is read with this share of its characters' size of room above and below. (Elsewhere the room would only take in
// the edges of lines cut off by a crop.)
constexpr int kMarkRoomPercent = 40;

layout::DaBlockRecord with_room_for_marks(layout::DaBlockRecord region, int page_height, Language language) {
    if (region.vertical || !profile_of(language).stacked_marks) return region;
    const int room = region.charSize * kMarkRoomPercent / 100;
    const int above = std::min(room, region.box.top), below = std::min(room, page_height - 1 - region.box.bottom);
    region.box.top -= above;
    region.box.bottom += below;
    for (layout::DaMaskRect& mask : region.masks) {
        mask.box.top += above;
        mask.box.bottom += above;
    }
    return region;
}

// How the region of `box` is binarised: at twice its size when `doubled`.
BinarizeOptions region_options(const LineBox& box, bool doubled, Language language, CancelToken* cancel, int threads) {
    return {.clip = box,
            .interpolate = doubled,
            .copy_black_and_white = profile_of(language).copies_black_and_white,
            .keeps_round_dots = profile_of(language).words_in_one_piece,
            .cancel = cancel,
            .threads = threads};
}

bool is_small(const layout::DaBlockRecord& region) {
    return region.charSize < kComfortableCharSize;
}

class PageRecognizer {
public:
    // `early`, when given, may hold the first region's binarisation. With `other_size`, each region is read at the
    // size at which it would not be: doubled where its print is large, at its own size where it is small.
    PageRecognizer(const LanguageData& data, const DibImage& picture, const PageRequest& request,
                   const ProgressCallback& progress, CancelToken* cancel, int threads, EarlyRegion* early,
                   bool other_size = false)
        : data_(data),
          picture_(picture),
          request_(request),
          language_(request.reading.language),
          progress_(progress),
          cancel_(cancel),
          threads_(threads),
          early_(early),
          other_size_(other_size) {}

    // `again` when the page's analysis was reported by an earlier reading of the same request.
    Result<PageResult> run(const layout::DaResult& regions, bool again = false) {
        if (!again) report({PageProgress::Kind::Analysed});
        const std::size_t count = std::min(regions.size(), kMostRegions);
        // With more than one thread, the regions after this one, one for each other thread, are binarised and laid
        // out while this one is, and while its lines are read, and each thread then goes on to read the lines of the
        // region it laid out. Each reads only the picture, into its own memory, and answers as it would have in its
        // turn: it is not stopped by the request's cancellation, which is tested when its turn comes, and before each
        // of its lines is taken, and what it read is dropped if that turn never comes.
        const std::size_t most_ahead = threads_ > 1 ? static_cast<std::size_t>(threads_ - 1) : 0;
        CancelToken dropped;
        std::deque<std::future<LaidOutRegion>> ahead;  // of the regions after this one, in order
        std::vector<std::future<void>> reading_ahead;  // the threads of those regions, which may go on reading
        std::size_t next_ahead = 1;
        for (std::size_t i = 0; i < count && !page_.cancelled && !too_large_; ++i) {
            for (next_ahead = std::max(next_ahead, i + 1); ahead.size() < most_ahead && next_ahead < count;
                 ++next_ahead) {
                auto laid_out = std::make_shared<std::promise<LaidOutRegion>>();
                ahead.push_back(laid_out->get_future());
                reading_ahead.push_back(
                    std::async(std::launch::async, [this, &regions, &dropped, laid_out, region = next_ahead] {
                        LaidOutRegion laid = lay_out_region(regions[region], doubles(regions[region]), &dropped);
                        if (laid.image)
                            laid.lines = std::make_shared<LineReadings>(data_, laid.image->binary, laid.image->layout,
                                                                        at_scale(request_.reading, laid.image->scale));
                        const LaidOutRegion reading = laid;  // holds the image and the readings while it reads
                        laid_out->set_value(std::move(laid));
                        if (reading.lines) reading.lines->read_ahead(&dropped);
                    }));
            }
            std::optional<LaidOutRegion> laid;
            if (next_ahead - ahead.size() == i) {
                laid = ahead.front().get();
                ahead.pop_front();
                if (OcrTestCancel(cancel_)) laid->failure = Error{.code = static_cast<int>(EngineError::Cancelled)};
            } else {
                laid = lay_out_region(regions[i], doubles(regions[i]), cancel_, false, i == 0 ? early_ : nullptr);
            }
            std::vector<PageLine> lines = recognize_region(regions[i], std::move(*laid));
            if (lines.empty()) continue;
            if (request_.join_lines && !page_.cancelled) join_lines(lines, language_);
            page_.blocks.push_back({box_around(lines), std::move(lines)});
        }
        if (!reading_ahead.empty()) dropped.cancel();
        ahead.clear();
        reading_ahead.clear();
        if (too_large_) return picture_too_large();
        if (page_.blocks.empty())
            return engine_failure(page_.cancelled ? EngineError::Cancelled : EngineError::NothingRecognised);
        return std::move(page_);
    }

private:
    bool doubles(const layout::DaBlockRecord& region) const { return is_small(region) != other_size_; }

    // A region binarised and laid out, or the failure that stopped it.
    struct LaidOutRegion {
        LineBox box;
        std::shared_ptr<RequestImage> image;
        std::optional<Error> failure;
        std::shared_ptr<LineReadings> lines;  // of a region laid out ahead, which its thread may have begun reading
    };

    std::vector<PageLine> recognize_region(const layout::DaBlockRecord& region, LaidOutRegion laid) {
        std::optional<OtherSizeReadings> other_size;
        if (laid.image && may_read_better_at_other_size(*laid.image, language_)) {
            const bool doubled = laid.image->scale == 1;
            other_size.emplace(
                data_, for_line(request_.reading, false),
                [this, &region, doubled] {
                    LaidOutRegion other = lay_out_region(region, doubled, cancel_, true);
                    if (other.failure) keep_cancellation(other.failure->code);
                    // A region too large to be doubled has no other size.
                    const bool at_other_size = other.image && (other.image->scale == 2) == doubled;
                    return at_other_size ? other.image : nullptr;
                },
                cancel_, threads_ > 1);
        }
        std::vector<PageLine> lines = recognize_region(std::move(laid), other_size ? &*other_size : nullptr);
        // Small Hindi print may also lose all its thin strokes, and with them its lines.
        const bool may_be_small = profile_of(language_).retries_region_doubled && !is_small(region);
        if (!lines.empty() || !may_be_small || page_.cancelled || too_large_) return lines;
        return recognize_region(lay_out_region(region, true, cancel_));
    }

    // Reads only the picture and the request, so that it may run beside the reading of another region.
    // At exactly the size asked for when `keep_size`. The region's binarisation is taken from `early` when that is the
    // one it needs; else `early` is dropped.
    LaidOutRegion lay_out_region(const layout::DaBlockRecord& found, bool doubled, CancelToken* cancel,
                                 bool keep_size = false, EarlyRegion* early = nullptr) const {
        const layout::DaBlockRecord region = with_room_for_marks(found, picture_.height(), language_);
        const BinarizeOptions options = region_options(region.box, doubled, language_, cancel, threads_);
        const bool taken_early = early && early->holds() && early->guessed(options);
        if (early && !taken_early) early->drop();
        auto image = taken_early ? early->take(cancel) : RequestImage::binarize(picture_, options);
        if (!image) return {region.box, {}, image.error()};
        layout::DaMaskBlockImage(image->binary, image->scale, region);

        const auto direction = region.vertical ? TextDirection::Vertical : TextDirection::Horizontal;
        // Underlines are cut out of a region's lines as out of the lines at a point, so that both read alike.
        layout::remove_rules(image->binary, language_, direction, &image->labellings);
        const auto boxes = image->lay_out(language_, direction, cancel, layout::kEveryLine);
        if (!boxes) return {region.box, {}, boxes.error()};
        if (!doubled && !keep_size && profile_of(language_).retries_region_doubled && are_low(*boxes))
            return lay_out_region(found, true, cancel);
        return {region.box, std::make_shared<RequestImage>(std::move(*image)), {}, {}};
    }

    std::vector<PageLine> recognize_region(LaidOutRegion laid, OtherSizeReadings* other_size = nullptr) {
        if (laid.failure) return skip_region(*laid.failure);
        report({PageProgress::Kind::RegionBegins, laid.box});
        return recognize_region_lines(*laid.image, laid.lines.get(), other_size);
    }

    // A cancellation that a side reading met stays on the token for the request's next test.
    void keep_cancellation(int code) const {
        if (code == static_cast<int>(EngineError::Cancelled) && cancel_) cancel_->cancel();
    }

    std::vector<PageLine> skip_region(const Error& error) {
        page_.cancelled = error.code == static_cast<int>(EngineError::Cancelled);
        // A region with more pieces of ink than its layout can take cannot be read whole, and so neither can the page.
        too_large_ = too_large_ || error.code == static_cast<int>(EngineError::BadArgument);
        return {};
    }

    std::vector<PageLine> recognize_region_lines(RequestImage& image, LineReadings* read_ahead,
                                                 OtherSizeReadings* other_size) {
        std::vector<PageLine> lines;
        const TakeLine take = [&](LineReading& chars) {
            page_.cancelled = !chars && chars.error() == EngineError::Cancelled;
            if (page_.cancelled) return false;
            if (!chars || chars->empty()) return true;

            for (CharResult& one : *chars) one.box = image.to_picture(one.box);
            if (other_size) other_size->improve(*chars);
            PageLine line{box_around(*chars), std::move(*chars)};
            const PageRoom::Verdict verdict = room_.take(line, lines);
            too_large_ = verdict == PageRoom::Verdict::TooLarge;
            if (too_large_) return false;
            if (verdict == PageRoom::Verdict::ReadAgain) return true;
            lines.push_back(std::move(line));
            report({PageProgress::Kind::LineRead, lines.back().box, lines.back().chars});
            return true;
        };
        if (read_ahead)
            read_lines(*read_ahead, cancel_, threads_, take);
        else
            read_lines(data_, image.binary, image.layout, at_scale(request_.reading, image.scale), cancel_, threads_,
                       take);
        return lines;
    }

    void report(const PageProgress& step) const {
        if (progress_) progress_(step);
    }

    const LanguageData& data_;
    const DibImage& picture_;
    const PageRequest& request_;
    const Language language_;
    const ProgressCallback& progress_;
    CancelToken* const cancel_;
    const int threads_;
    EarlyRegion* const early_;
    const bool other_size_;
    PageResult page_;
    PageRoom room_{most_records(picture_)};
    bool too_large_ = false;  // a line did not fit
};

// A small picture is binarised by the rules of a band, which take the thin strokes of small, crisp Hindi for faint
// ink, so that whole lines or the whole page may go. For finding its regions, such a page keeps its faint ink.
BandMode analysis_band_mode(const DibImage& picture, Language language) {
    const bool is_small = std::int64_t{picture.width()} * picture.height() <= kLargestBand;
    return profile_of(language).faint_strokes && is_small ? BandMode::KeepFaint : BandMode::None;
}

// The tail of a comma reaches below the body of its letters by no more than this share of their size.
constexpr int kMostTailPercent = 40;

// A crop of one row, as of a number, may have its first or last word left out of the one region that the analysis
// finds in it, where a space wider than its digits parts that word from the rest, as in "5, 4, 9" in a typewriter's
// face. When all of the picture's ink lies on the region's rows, the region takes in the ink to either side of it,
// and the tails of the commas that hang below its digits, which the analysis leaves out of a line without descenders.
void widen_lone_row(layout::DaResult& regions, const DibImage& picture, const DibImage& binary) {
    if (regions.size() != 1 || regions.front().vertical) return;
    if (std::int64_t{picture.width()} * picture.height() > kLargestBand) return;
    const std::optional<LineBox> ink = ink_box(binary);
    LineBox& box = regions.front().box;
    const int reach = regions.front().charSize / 2;
    if (!ink || ink->top < box.top - reach || ink->bottom > box.bottom + reach) return;
    box.left = std::min(box.left, ink->left);
    box.right = std::max(box.right, ink->right);
    const int tails = regions.front().charSize * kMostTailPercent / 100;
    const LineBox lowered =
        to_top_down(lowered_over_hanging_tails(binary, to_bottom_up(box, binary.height()), tails), binary.height());
    // With a row of paper under the tails, as the region's edges are taken for paper.
    if (lowered.bottom > box.bottom) box.bottom = std::min(picture.height() - 1, lowered.bottom + 1);
}

// `binary` is the page binarised for its analysis.
Result<layout::DaResult> find_regions(const DibImage& picture, const DibImage& binary, Language language,
                                      CancelToken* cancel) {
    auto regions = layout::DaAnalysis_Conn(binary, language, layout::LayoutDirection::Automatic, cancel);
    // A page too full of small print for its analysis is as too large as one whose region is.
    if (!regions && regions.error() == EngineError::BadArgument) return picture_too_large();
    if (!regions) return engine_failure(regions.error());
    // A Hindi word is one piece of ink, which the analysis takes for a stray mark when it stands alone: then the
    // picture is read as one region, as a point request would read it.
    if (regions->empty() && profile_of(language).words_in_one_piece)
        regions->push_back({.box = {0, 0, picture.width() - 1, picture.height() - 1}, .charSize = picture.height()});
    widen_lone_row(*regions, picture, binary);
    return std::move(*regions);
}

// Below this share of the box around it, the ink is the specks and shade of a photograph of blank paper, not print.
constexpr std::int64_t kLeastInkPercentOfACrop = 5;

// A picture no larger than a band that reads as nothing is most often a crop of a few words or a number, whose pieces
// are too few for the page's analysis to take for a line of text, or which it cut too tight to be read again at twice
// its size. It is read once more as one region over the whole picture, sized by the height of its ink, as a line of
// print would be read.
std::optional<layout::DaBlockRecord> whole_crop_region(const DibImage& picture, const DibImage& binary) {
    if (std::int64_t{picture.width()} * picture.height() > kLargestBand) return std::nullopt;
    const std::optional<LineBox> ink = ink_box(binary);
    if (!ink) return std::nullopt;
    const std::int64_t pixels = count_ink(binary, to_bottom_up(*ink, binary.height()));
    if (100 * pixels < kLeastInkPercentOfACrop * ink->width() * ink->height()) return std::nullopt;
    return layout::DaBlockRecord{.box = {0, 0, picture.width() - 1, picture.height() - 1}, .charSize = ink->height()};
}

// Digits parted by single points or commas, and perhaps one mark after them, as a list's comma. Of several marks, all
// but the last group thousands, with three digits after each; the last does too where it is the same mark as the
// others, and is else the decimal mark. So "68.991.10" is no number, though "68,991.10" and "68.991,10" are.
bool is_number(std::u16string_view word) {
    if (!word.empty() && (word.back() == u'.' || word.back() == u',')) word.remove_suffix(1);
    if (word.empty() || !is_digit(word.front())) return false;
    std::vector<std::size_t> marks;
    for (std::size_t i = 1; i < word.size(); ++i) {
        if (is_digit(word[i])) continue;
        if ((word[i] != u'.' && word[i] != u',') || !is_digit(word[i - 1])) return false;
        marks.push_back(i);
    }
    if (!marks.empty() && marks.back() + 1 == word.size()) return false;
    const auto groups_thousands = [&](std::size_t k) {
        const std::size_t end = k + 1 < marks.size() ? marks[k + 1] : word.size();
        return end - marks[k] - 1 == 3;
    };
    if (marks.size() < 2) return true;
    const bool all_alike = std::ranges::all_of(marks, [&](std::size_t at) { return word[at] == word[marks.front()]; });
    for (std::size_t k = 0; k < marks.size(); ++k) {
        const bool last = k + 1 == marks.size();
        if ((!last || all_alike) && !groups_thousands(k)) return false;
        if (!last && word[marks[k]] != word[marks.front()]) return false;
    }
    return true;
}

// Whether each word of each line is a number.
bool spells_numbers(const PageResult& page) {
    for (const PageBlock& block : page.blocks) {
        for (const PageLine& line : block.lines) {
            const std::u16string text = text_of(line.chars);
            for (std::size_t start = 0; start < text.size();) {
                const std::size_t end = std::min(text.find(u' ', start), text.size());
                if (end > start && !is_number(std::u16string_view(text).substr(start, end - start))) return false;
                start = end + 1;
            }
        }
    }
    return true;
}

// A crop of a number, as a reader cuts it out of a page, reads as digits for the most part and still holds a sign or
// a letter: then a digit broke into pieces that the reading could not put together, or the tops of its digits were
// lost at the region's edge. Such a crop is read again at the region's other size, and as one row over the whole
// picture at either size, and the first of those readings that is all numbers is taken; where none is, the first
// reading stands. A reading of words is never taken for one of numbers, nor the other way.
bool may_be_misread_number(const DibImage& picture, const PageResult& page) {
    if (std::int64_t{picture.width()} * picture.height() > kLargestBand) return false;
    // Marks and the letters that take the shape of a nought or a one are neither.
    constexpr std::u16string_view kNeither = u" .,lIoO";
    int digits = 0, others = 0;
    for (const PageBlock& block : page.blocks)
        for (const PageLine& line : block.lines)
            for (const CharResult& one : line.chars) {
                if (kNeither.find(one.code()) != std::u16string_view::npos) continue;
                (is_digit(one.code()) ? digits : others) += 1;
            }
    return digits > 0 && digits >= others && !spells_numbers(page);
}

// The way from a box of the shrunk picture to the picture itself. The squares of the shrunk picture are laid from
// the bottom left corner, so where a side is not a multiple of the factor, the squares of the rightmost column and of
// the top row are cut short: a box counts its rows from the picture's bottom, and ends at the picture's edges.
struct Growth {
    int factor = 1;
    int width = 0;   // of the picture
    int height = 0;  // of the picture

    LineBox operator()(const LineBox& box) const {
        const int shrunk_height = (height + factor - 1) / factor;
        const auto first_row = [&](int top_down) { return height - (shrunk_height - top_down) * factor; };
        return {box.left * factor, std::max(0, first_row(box.top)),
                std::min(width - 1, box.right * factor + factor - 1),
                std::min(height - 1, first_row(box.bottom) + factor - 1)};
    }
};

void grow_boxes(PageResult& page, const Growth& grown) {
    for (PageBlock& block : page.blocks) {
        block.box = grown(block.box);
        for (PageLine& line : block.lines) {
            line.box = grown(line.box);
            for (CharResult& one : line.chars) one.box = grown(one.box);
        }
    }
}

Result<PageResult> read_page(EngineLoader& loader, const DibImage& picture, const PageRequest& request,
                             const ProgressCallback& progress, CancelToken* cancel, int threads) {
    const Language language = request.reading.language;
    const auto analysed = RequestImage::binarize(
        picture, {.band_mode = analysis_band_mode(picture, language), .cancel = cancel, .threads = threads});
    if (!analysed) return fail(analysed.error());
    // With threads to spare, the first region is binarised while the regions are found, on the guess that the page is
    // one region of small print over all its ink. The region is binarised on this thread, whose heap keeps the memory
    // of the pictures that it binarises, and the regions are found on another, which stops the binarisation as soon as
    // they show that the guess does not hold, at its next stage. A region of Vietnamese gets room for its marks by the
    // size of its characters, which is not known yet, so it is not guessed; nor is a box of more than
    // kMostGuessedPixels, whose stages take longer than finding the regions, so that a wrong guess would hold this
    // thread up. Such large pages are mostly old book pages, whose stains and specks outside the text the analysis
    // leaves out.
    const auto guessed_box = [&]() -> std::optional<LineBox> {
        const auto ink = ink_box(analysed->binary);
        if (threads == 1 || !ink || profile_of(language).stacked_marks) return std::nullopt;
        if (std::int64_t{ink->width()} * ink->height() > kMostGuessedPixels) return std::nullopt;
        return ink;
    }();
    std::optional<EarlyRegion> early;
    if (guessed_box) early.emplace(picture, region_options(*guessed_box, true, language, cancel, threads));
    std::optional<Result<layout::DaResult>> found;
    const auto find = [&] {
        found = find_regions(picture, analysed->binary, language, cancel);
        const auto guessed = [&](const layout::DaBlockRecord& first) {
            const LineBox box = with_room_for_marks(first, picture.height(), language).box;
            return early->guessed(region_options(box, is_small(first), language, cancel, threads));
        };
        if (early && !(*found && !(*found)->empty() && guessed((*found)->front()))) early->drop();
    };
    if (early) {
        Errand finding(find);
        early->binarize();
    } else {
        find();
    }
    const Result<layout::DaResult>& regions = *found;
    if (!regions) return fail(regions.error());
    const auto data = loader.load_language(language);
    if (!data) return fail(data.error());
    auto page =
        PageRecognizer(**data, picture, request, progress, cancel, threads, early ? &*early : nullptr).run(*regions);
    if (page && may_be_misread_number(picture, *page)) {
        // Read without notices: the first reading has told the lines it found.
        const ProgressCallback unheard;
        const std::optional<layout::DaBlockRecord> whole = whole_crop_region(picture, analysed->binary);
        std::vector<std::pair<layout::DaResult, bool>> readings{{*regions, true}};  // the regions, other size
        if (whole) readings.insert(readings.end(), {{{*whole}, false}, {{*whole}, true}});
        for (const auto& [again, other_size] : readings) {
            auto other = PageRecognizer(**data, picture, request, unheard, cancel, threads, nullptr, other_size)
                             .run(again, /*again=*/true);
            if (!other && other.error().code == static_cast<int>(EngineError::Cancelled)) return other;
            if (other && spells_numbers(*other)) return other;
        }
    }
    if (page || page.error().code != static_cast<int>(EngineError::NothingRecognised)) return page;
    const std::optional<layout::DaBlockRecord> whole = whole_crop_region(picture, analysed->binary);
    if (!whole) return page;
    return PageRecognizer(**data, picture, request, progress, cancel, threads, nullptr).run({*whole}, /*again=*/true);
}

// Read brought down by `factor`, at a size that the rules suit, and answered on the picture itself.
Result<PageResult> read_brought_down(EngineLoader& loader, const DibImage& picture, int factor,
                                     const PageRequest& request, const ProgressCallback& progress, CancelToken* cancel,
                                     int threads) {
    const DibImage shrunk = shrunk_to_grey(picture, factor);
    if (shrunk.empty()) return engine_failure(EngineError::BadArgument, "The picture cannot be read.");
    const Growth grown{factor, picture.width(), picture.height()};
    // A line's characters are answered on the picture as its box is.
    std::vector<CharResult> chars;
    const ProgressCallback on_picture = [&](const PageProgress& step) {
        if (!progress) return;
        chars.assign(step.chars.begin(), step.chars.end());
        for (CharResult& one : chars) one.box = grown(one.box);
        progress({step.kind, grown(step.box), chars});
    };
    auto page = read_page(loader, shrunk, request, on_picture, cancel, threads);
    if (page) grow_boxes(*page, grown);
    return page;
}

// Print is measured on a copy brought down this far, where letters too tall for the rules stay over 20 pixels high,
// and the copy is quick to label.
constexpr int kHugeLetterMeasureFactor = 4;

// A picture within the sides that the rules were made for is read at its own size without its print being measured,
// for ordinary print is by far the commonest there. Letters taller than any rule expects fall apart, though, and a
// page of nothing but such print reads as nothing: then its print is measured, and the page is read again brought
// down to a size that its letters suit.
Result<PageResult> read_within_tuned_sides(EngineLoader& loader, const DibImage& picture, const PageRequest& request,
                                           const ProgressCallback& progress, CancelToken* cancel, int threads) {
    auto page = read_page(loader, picture, request, progress, cancel, threads);
    if (page || page.error().code != static_cast<int>(EngineError::NothingRecognised)) return page;
    const std::optional<int> letter = estimated_letter_height(picture, kHugeLetterMeasureFactor);
    if (!letter || *letter <= layout::kHugeLetter) return page;
    const int factor = (*letter + layout::kHugeLetter - 1) / layout::kHugeLetter;
    auto brought_down = read_brought_down(loader, picture, factor, request, progress, cancel, threads);
    // A second reading that was cancelled says so; one that failed otherwise leaves the first answer.
    const bool cancelled = !brought_down && brought_down.error().code == static_cast<int>(EngineError::Cancelled);
    return brought_down || cancelled ? std::move(brought_down) : std::move(page);
}

}  // namespace

Result<PageResult> OcrRecogPage(EngineLoader& loader, const DibImage& picture, const PageRequest& request,
                                const ProgressCallback& progress, CancelToken* cancel, int threads) {
    if (std::max(picture.width(), picture.height()) <= kLargestTunedSide)
        return read_within_tuned_sides(loader, picture, request, progress, cancel, threads);
    // Brought down by the size of its print, not of its sides: a long page of ordinary print is read at its own size,
    // in bands of the height of a page that the rules were made for, one after another or beside each other, so that
    // its reading takes no more memory, nor more of the layout's counts, than such a page does.
    const int for_print = print_shrink_factor(picture, layout::kHugeLetter);
    if (const std::vector<int> cuts = band_cuts(picture, band_rows(picture, for_print), threads); !cuts.empty()) {
        // The bands read beside each other find the language loaded, and only look at it.
        if (const auto data = loader.load_language(request.reading.language); !data) return fail(data.error());
        const ReadBand read = [&](const DibImage& band, const ProgressCallback& on_band, CancelToken* stop,
                                  int shared) { return OcrRecogPage(loader, band, request, on_band, stop, shared); };
        return read_in_bands(picture, cuts, read, progress, cancel, threads);
    }
    const int factor = std::max(for_print, size_shrink_factor(picture));
    if (factor == 1) return read_page(loader, picture, request, progress, cancel, threads);
    // A picture larger than the rules were made for is read at a size that they suit, and answered in its own.
    auto page = read_brought_down(loader, picture, factor, request, progress, cancel, threads);
    // Brought down further than its print asks, by its size alone, a picture whose print was measured and then reads
    // as nothing has lost that print to its size: it is too large to be read, not blank. Blank paper measures no
    // print, and is brought down by its sides, which is never less than by its size.
    const bool print_lost =
        factor > for_print && !page && page.error().code == static_cast<int>(EngineError::NothingRecognised);
    return print_lost ? picture_too_large() : std::move(page);
}

}  // namespace pg::ocr
