#pragma once

#include "ocr/core/cancel_token.h"
#include "ocr/core/dib_image.h"
#include "ocr/core/node_pool.h"
#include "ocr/engine/engine_loader.h"
#include "ocr/engine/results.h"

namespace pg::ocr {

// A copy of a line under a new first block of the pool, for as long as this object lives.
class LineCopy {
public:
    LineCopy(NodePool& pool, const LayoutNode& line);
    LineCopy(const LineCopy&) = delete;
    LineCopy& operator=(const LineCopy&) = delete;
    ~LineCopy() { pool_.freeBlock(block_); }

    LayoutNode& line() const { return *block_->firstChild; }

private:
    NodePool& pool_;
    LayoutNode* block_;
};

// Reads the lines of one laid-out 1-bit image, each with the recogniser that its language calls for.
// The data, the image and the pool must outlive it.
class LineRecognizer {
public:
    static constexpr int kMostCharacters = 511;

    LineRecognizer(const LanguageData& data, const DibImage& image, NodePool& pool, const RecogParams& params,
                   CancelToken* cancel = nullptr)
        : data_(data), image_(image), pool_(pool), params_(params), cancel_(cancel) {}

    // The corrected characters in reading order; the line itself is not changed. Fails with Cancelled, or with
    // NothingRecognised for a line that cannot be read or is too long.
    EngineResult<std::vector<CharResult>> recognize_line(const LayoutNode& line) const;

    // These replace a line's components by its characters, in the language's own codes, and answer whether they could.
    bool read_in_place(LayoutNode& line) const;  // by whichever of the following the request asks for
    bool recognize_cjk_line(LayoutNode& line) const;
    bool recognize_cjk_with_alpha(LayoutNode& line) const;
    bool recognize_alpha_line(LayoutNode& line, script::CharacterSets sets) const;

    // Corrects a line that has been read.
    void post_process(LayoutNode& line) const;

    // The characters of a line that has been read, in Unicode and on the page.
    std::vector<CharResult> write_char_results(LayoutNode& line) const;

    const LanguageData& data() const { return data_; }
    const DibImage& image() const { return image_; }
    NodePool& pool() const { return pool_; }
    const RecogParams& params() const { return params_; }
    OutputCodeSet output_code_set() const;

private:
    bool recognize_mixed_line(LayoutNode& line, bool read_as_cjk) const;
    bool read_script_line(LayoutNode& line, const script::ScriptRecognizer& recognizer,
                          script::CharacterSets sets) const;
    void finish_right_to_left(LayoutNode& line) const;
    DibImage cut_line_image(const LayoutNode& line) const;
    void store_script_result(LayoutNode& line, const script::ScriptLineResult& records, Language read_as) const;
    bool is_upside_down(const LayoutNode& line) const { return !line.vertical && params_.passOption >= 2; }

    const LanguageData& data_;
    const DibImage& image_;
    NodePool& pool_;
    const RecogParams params_;
    CancelToken* const cancel_;
};

// A mark no larger than a fifth of the line's letters, where no word ends, is a speck of the paper and is dropped;
// a speck in a word gap gives its place back to the space. The records stand from left to right. A line needs a few
// letters to say how tall they are.
inline constexpr int kSpeckShare = 5;
// So is an apostrophe no taller than a third of the letters, before a letter.
inline constexpr int kSquatApostropheShare = 3;
inline constexpr std::size_t kFewestLettersToJudgeSpecks = 3;
void drop_specks(script::ScriptLineResult& records);

// The lines of all blocks, in the order of the tree.
std::vector<const LayoutNode*> lines_of(const NodePool& pool);

// The sets of characters that the recogniser word asks the alphabetic recognisers for.
script::CharacterSets character_sets_of(const RecogniserWord& word);

}  // namespace pg::ocr
