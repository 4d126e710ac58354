#include "ocr/layout/alpha/alpha_layout.h"

#include "ocr/core/language_profile.h"
#include "ocr/layout/alpha/alpha_page.h"
#include "ocr/layout/layout_tree.h"

namespace pg::ocr::layout {
namespace {

// A page of print has far fewer lines than pieces of ink, where the specks of a texture make nearly a line each. The
// passes over the lines compare each with each, so a page laid out whole, or for finding its regions, that has more
// lines than this is too large to be laid out.
constexpr int kWorkableLines = 12000;

void refineLines(AlphaPage& page) {
    measure_lines(page);
    page.lines.sortLinesByTop();
    if (page.is_joined_script()) {
        joinRowLines(page);
        absorbStackedLines(page);
        joinRtlPieces(page);
        if (profile_of(page.language).wide_word_gaps) join_across_word_gaps(page);
        joinRtlLines(page);
        drop_loose_marks(page);
    } else {
        attachSmallLines(page);
        absorbStackedLines(page);
        join_halves_of_broken_lines(page);
        if (page.ruleMode) splitRuleLines(page);
        joinRowLines(page);
        if (page.cuts_at_gutters) split_lines_at_gutters(page);
    }
    filterLines(page);
}

void writeResult(const AlphaPage& page, NodePool& pool, int max_lines) {
    if (!page.lines.first()) return;
    LayoutNode* block = pool.addBlock(nullptr, nullptr, {});
    LayoutNode* node = nullptr;
    for (const AlphaLine* line = page.lines.first(); line && pool.line_count() < max_lines; line = line->next) {
        node = pool.addLine(block, node, nullptr, to_bottom_up(line->box, page.height()));
        node->charSize = line->size();
        LayoutNode* character = nullptr;
        for (const AlphaComponent* member : line->members)
            character = pool.addChar(node, character, nullptr, to_bottom_up(member->box, page.height()));
    }
    fitBoxToChildren(*block);
}

// Measures the characters of a labelled page, with its smallest pieces dropped where it has too many and its pictures
// left out, and writes its lines into the pool.
EngineStatus lay_out_lines(AlphaPage& page, const DibImage& binary, NodePool& pool, const LayoutOptions& options) {
    limitComponents(page);
    if (!estimateCharSize(page)) return failure(EngineError::NoTextLine);
    // The pieces of a picture may outnumber the letters, so the size is measured again without them.
    if (drop_pictures(page, binary, page.charHeight)) {
        if (page.components.empty()) return {};
        if (!estimateCharSize(page)) return failure(EngineError::NoTextLine);
    }
    // The commonest height is that of the small letters; a line needs room for ascenders too.
    page.charHeight = 3 * page.charHeight / 2;

    if (page.is_joined_script()) joinPieces(page);
    groupLines(page);
    if ((options.whole || options.refuses_overfull) && page.lines.count() > kWorkableLines)
        return failure(EngineError::BadArgument);
    refineLines(page);
    writeResult(page, pool, options.max_lines);
    return {};
}

}  // namespace

EngineStatus run_alpha_layout(const DibImage& binary, NodePool& pool, const LayoutOptions& options) {
    AlphaPage page{.language = options.language,
                   .ruleMode = options.rule_mode,
                   .cuts_at_gutters = options.cut_at_gutters,
                   .ink = binary,
                   .labellings = options.labellings};
    normalizeBackground(page.ink);
    labelComponents(page);
    if (page.components.empty()) return {};
    // With more pieces than the layout can compare, the page keeps only its largest.
    const bool overfull = !is_workable(page);
    if (options.whole && overfull) return failure(EngineError::BadArgument);
    const EngineStatus laid = lay_out_lines(page, binary, pool, options);
    if (options.refuses_overfull && overfull && pool.line_count() == 0) return failure(EngineError::BadArgument);
    return laid;
}

}  // namespace pg::ocr::layout
