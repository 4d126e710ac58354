#pragma once

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "ocr/core/cancel_token.h"
#include "ocr/engine/engine_loader.h"
#include "ocr/engine/request_image.h"
#include "ocr/engine/results.h"

// A Hindi word is one piece of ink, so a page cannot tell the size of its print by its characters, only by the height
// of its lines; and words of lines near the size at which a region is doubled read better at one size or the other by
// their own strokes, not by that height. A word of such a region that the word list lacks is read again at the
// region's other size, and the reading that finds a listed word there, and no more unlisted ones, is kept.
namespace pg::ocr {

// The words of a reading that the list lacks, each without the signs around it. Words of signs alone are not counted.
int unlisted_words(std::span<const CharResult> chars, const WordLexicon& lexicon);

// The reading of a line between two columns of the picture, or nothing.
using ReadAcross = std::function<std::optional<std::vector<CharResult>>(int left, int right)>;

// `chars` are a line's reading, boxes on the picture. Each run of words next to one another that the list lacks is
// read again from halfway across the gap before it to halfway across the gap after it (from the line's `ends` at the
// first and the last word), and takes the place of the run where it holds a listed word and no more unlisted words
// than the run. A number is not a listed word. Nothing is read again for a line whose words are all listed.
void read_unlisted_again(std::vector<CharResult>& chars, const WordLexicon& lexicon, std::pair<int, int> ends,
                         const ReadAcross& read_again);

// The lines of one region laid out at its other size, read in pieces when a line of the region asks for it.
// Lives on the thread that takes the region's lines; the data must outlive it.
class OtherSizeReadings {
public:
    // Binarises and lays out the region at the other size, or answers null when it cannot. A cancellation that it
    // meets must stay on the token.
    using LayOut = std::function<std::shared_ptr<RequestImage>()>;

    // With `ahead`, the region is laid out at once on a thread of its own, beside the reading of its lines; else
    // when a line first needs it. `lay_out` must then be safe to run beside that reading.
    OtherSizeReadings(const LanguageData& data, const RecogParams& reading, LayOut lay_out, CancelToken* cancel,
                      bool ahead = false);

    // Reads again, at the other size, the words of a line that the list lacks, as read_unlisted_again() does. A line
    // that the other layout does not hold as one stays as it is.
    void improve(std::vector<CharResult>& chars);

private:
    struct OtherLine {
        LineBox box;  // on the picture
        const LayoutNode* line;
    };
    void lay_out();
    const OtherLine* same_line(const LineBox& box) const;
    std::optional<std::vector<CharResult>> read_across(const OtherLine& other, int left, int right) const;

    const LanguageData& data_;
    const RecogParams reading_;
    LayOut lay_out_;
    CancelToken* const cancel_;
    std::future<std::shared_ptr<RequestImage>> laid_out_ahead_;
    bool laid_out_ = false;
    std::shared_ptr<RequestImage> image_;
    std::vector<OtherLine> lines_;
};

}  // namespace pg::ocr
