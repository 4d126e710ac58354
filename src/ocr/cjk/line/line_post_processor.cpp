/*
 * Carries a line from layout segments to recognised characters. The children of the line are
 * copied into a LineSource, the language's own steps read and correct them, and the result
 * replaces those children. The language's hooks run in a fixed order: prepare, read, correct in
 * reading order, then finish from left to right. The line's nodes are not written until the last
 * step, so an early refusal leaves them as they were.
 */
#include "ocr/cjk/line/line_post_processor.h"

#include <limits>
#include <utility>

namespace pg::ocr::cjk {
namespace {

// For Korean, hanFlag alone switches both the second level and the extension; the other languages
// take the second level from japaneseMark.
CjkCharRequest request_for(const RecogParams& params) {
    return {.native = params.recogniserWord.ideographs,
            .letters = params.recogniserWord.letters,
            .digits = params.recogniserWord.digits,
            .second_level = params.language == Language::Korean ? params.hanFlag : params.japaneseMark,
            .extension = params.hanFlag};
}

LineSource source_of(const DibImage& page, const LayoutNode& line, const RecogParams& params) {
    const int block_tag = line.parent ? line.parent->tag : 0;
    LineSource source{.image = LineImage(page, {line.vertical, params.passOption}),
                      .box = line.box,
                      .segments = {},
                      .in_vertical_text = block_tag == kVerticalBlockTag,
                      .in_horizontal_text = block_tag == kHorizontalBlockTag,
                      .admits_letters = request_for(params).letters};
    for (const LayoutNode& segment : children(line))
        if (segment.box.width() > 0 && segment.box.height() > 0) source.segments.push_back(segment.box);
    return source;
}

void write_characters(const LineCharacters& characters, NodePool& pool, LayoutNode& line) {
    // The old segment nodes go first; their boxes live on only in what was copied from them.
    pool.free_children(&line);
    LayoutNode* node = nullptr;
    for (const auto& [box, candidates] : characters) {
        node = pool.addChar(&line, node, nullptr, box);
        node->count = candidates.count;
        node->codes = candidates.codes;
        node->reject = candidates.reject;
        // Distances outside 16 bits are clamped, not wrapped: -5 is stored as 0 and 70000 as
        // 65535.
        std::ranges::transform(candidates.distances, node->scores.begin(), [](int distance) {
            return static_cast<std::uint16_t>(std::clamp<int>(distance, 0, std::numeric_limits<std::uint16_t>::max()));
        });
        line.box = united(line.box, box);
    }
}

}  // namespace

Result<CjkLinePostProcessor::LanguageData> CjkLinePostProcessor::LanguageData::load(
    const std::filesystem::path& data_directory, CharacterSet set, PhraseDictionary phrases, CodePageTables tables) {
    auto classifier = CjkCharClassifier::open(data_directory, set);
    if (!classifier) return fail(classifier.error());
    auto followers = PhraseTableFB::load(data_directory, set, PhraseTableFB::Side::Back);
    if (!followers) return fail(followers.error());
    return LanguageData{std::move(*classifier), std::move(*followers), std::move(phrases), std::move(tables)};
}

bool CjkLinePostProcessor::post_line(const DibImage& page, NodePool& pool, LayoutNode& line,
                                     const RecogParams& params) const {
    LineSource source = source_of(page, line, params);
    prepare(source);
    // Tested after prepare(), which may change the segments.
    if (source.segments.empty() || std::ssize(source.segments) > kMaxSegmentsPerLine) return false;
    // Taken now because `source` is moved into read_characters below.
    const bool backwards = source.image.orientation().runs_backwards();
    const ClassifyingReader reader(source.image, data_.classifier, request_for(params), data_.followers);

    LineCharacters characters = read_characters(std::move(source), reader);

    // Correction needs neighbours in the order they are read, which for some orientations starts
    // at the right end; the second sort restores left to right for finish() and the output.
    sort_by_right(characters, backwards);
    correct(characters);
    sort_by_right(characters);

    finish(characters);
    write_characters(characters, pool, line);
    return true;
}

}  // namespace pg::ocr::cjk
