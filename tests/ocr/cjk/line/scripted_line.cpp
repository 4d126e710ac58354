/*
 * Paints a line of black boxes and answers a line reader's questions about them from a table, so
 * that no recogniser takes part. The constructor lays the boxes out from left to right, records
 * what each box and each joined run reads as, and paints the page last, when its length is known.
 * Lookups go by the exact box, so a caller gets the scripted reading just for a rectangle that was
 * taught.
 */
#include "tests/ocr/cjk/line/scripted_line.h"

#include <map>
#include <stdexcept>

#include "base/install_paths.h"
#include "base/unicode.h"
#include "ocr/core/code_table_layout.h"

namespace pg::ocr::cjk {

// Loads a language's tables at its first use and keeps them for the rest of the process. A map
// does not move its elements, so references handed out earlier stay good when another language is
// added.
const CodePageTables& tables_of(Language language) {
    static std::map<Language, CodePageTables> loaded;
    if (!loaded.contains(language))
        loaded.emplace(language, CodePageTables::load(ocr_data_directory(), language).value());
    return loaded.at(language);
}

Code encode(Language language, char16_t character) {
    if (character < 0x80) return character;
    if (language == Language::Korean && character == u'’') return double_byte(0xA1, 0xAF);
    const CodeTableLayout& layout = *code_table_layout(language);
    const CodePageTables& tables = tables_of(language);
    // Big5 proper begins after the rows of the Hong Kong extension.
    const int first = language == Language::ChineseTraditional ? *layout.cell_of(double_byte(0xA1, 0x40)) : 0;
    // Searches the conversion backwards, cell by cell; where several codes give one character, the
    // lowest cell wins.
    for (int cell = first; cell < layout.cell_count(); ++cell)
        if (tables.toUnicode(layout.code_of(cell)) == character) return layout.code_of(cell);
    throw std::invalid_argument("no code for " + to_utf8(std::u16string(1, character)));
}

ScriptedLine::ScriptedLine(Language language, const LineScript& script)
    : language_(language), orientation_(script.orientation) {
    int right = 0;
    for (const Pieces& pieces : script.pieces) {
        for (const char16_t character : pieces.text) {
            // Edges are inclusive. With the defaults the first box spans columns 7 to 42 and the
            // second 49 to 84, leaving 43 to 48 blank.
            const int left = right + pieces.gap + 1;
            right = left + pieces.width - 1;
            segments_.push_back({left, pieces.bottom + pieces.height - 1, right, pieces.bottom});
            teach(segments_.back(), character + pieces.runners_up, pieces.distance);
        }
    }
    for (const Together& together : script.together) {
        LayoutRect box = segments_.at(together.first);
        for (int index = together.first; index <= together.last; ++index) box = joint_box(box, segments_.at(index));
        teach(box, together.candidates, together.distance);
    }
    page_ = orientation_.vertical ? DibImage(40, right + 1, 1) : DibImage(right + 1, 40, 1);
    for (const LayoutRect& box : segments_)
        page_.fill(orientation_.vertical ? to_page_frame(box, page_.height()) : box, true);
}

LineSource ScriptedLine::source() const {
    return {LineImage(page_, orientation_), {segments_.front().left, 39, segments_.back().right, 0}, segments_};
}

void ScriptedLine::teach(const LayoutRect& box, std::u16string_view candidates, int distance) {
    Glyph& glyph = readings_.emplace_back(Glyph{box});
    // Three candidates at 1200 get 1200, 1250 and 1300, as the count is taken before each one is
    // added.
    for (const char16_t character : candidates)
        glyph.candidates.append(encode(language_, character), distance + 50 * glyph.candidates.count);
}

// The first reading taught for a box wins; teaching the same box again changes nothing.
CjkCandidates ScriptedLine::read(const LayoutRect& box, ShapeFlags /*shape*/, Code /*previous*/) const {
    const auto taught = std::ranges::find(readings_, box, &Glyph::box);
    if (taught != readings_.end()) return taught->candidates;
    CjkCandidates poor;
    poor.append(encode(language_, u'鼎'), 2800);
    return poor;
}

CjkCandidates ScriptedLine::read_as_one_of(const LayoutRect& box, std::span<const Code> codes) const {
    const CjkCandidates all = read(box, {}, kNoCode);
    CjkCandidates allowed;
    for (int rank = 0; rank < all.count; ++rank)
        if (std::ranges::find(codes, all.codes[rank]) != codes.end())
            allowed.append(all.codes[rank], all.distances[rank]);
    // The codes must not be empty, since the first of them stands in, at 3000, when none of them
    // was taught.
    if (allowed.count == 0) allowed.append(codes.front(), 3000);
    return allowed;
}

std::string ScriptedLine::text(const LineCharacters& characters) const {
    std::u16string codes;
    for (const Glyph& glyph : characters) codes += glyph.code();
    return to_utf8(tables_of(language_).toUnicode(codes));
}

std::string ScriptedLine::text(const Path& path) const {
    LineCharacters characters;
    for (const Glyph* entry : path) characters.push_back(*entry);
    return text(characters);
}

void start_from_segments(CjkLineContext& line, const std::vector<Together>& joined) {
    line.pitch = 36;
    line.extents.ideograph = {36, 36};
    // Each turn steps past the last segment of the glyph just added. With a run from 1 to 2 among
    // four segments the path is 0, 1-2, 3; a run that starts inside an earlier one is not reached.
    for (int first = 0; first < line.segment_count(); first = line.path.back()->last + 1) {
        const auto run = std::ranges::find(joined, first, &Together::first);
        line.path.push_back(&line.read(first, run == joined.end() ? first : run->last));
    }
}

}  // namespace pg::ocr::cjk
