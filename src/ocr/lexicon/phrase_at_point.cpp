/*
 * Answers a pointed place on a recognised line with the phrases that may begin there. The target
 * picks a window of the line's characters, each of them becomes a lattice position, and the
 * phrases offered over those positions are turned back into text and picture boxes. An offer names
 * its candidates by rank, so the nodes must keep their codes between the two steps. The line is
 * sorted and merged before the window is chosen, because the window holds pointers to its nodes.
 */
#include "ocr/lexicon/phrase_at_point.h"

#include "ocr/lexicon/phrase_offers.h"
#include "ocr/lexicon/phrase_window.h"
#include "ocr/lexicon/word_form.h"

namespace pg::ocr {
namespace {

// Candidates keep the node's order, so that a rank in an offer is also an index into `node.codes`.
LatticePosition position_of(const LayoutNode& node, const CodePageTables& tables) {
    constexpr int kThaiCostScale = 32;  // Brings its recogniser's scores to the range of the CJK distances.
    LatticePosition position;
    for (int rank = 0; rank < node.count; ++rank) {
        const bool is_scaled = rank == 0 && tables.language() == Language::Thai;
        const auto cost = static_cast<std::uint16_t>(node.scores[rank] * (is_scaled ? kThaiCostScale : 1));
        position.candidates.push_back({tables.toUnicode(node.codes[rank]), cost});
    }
    return position;
}

LineBox picture_box(const LayoutRect& box, bool vertical, const PhraseSearch& search) {
    // A vertical line's nodes run along x, which is the picture's y: left 100, right 140, bottom
    // 20, top 60 becomes left 20, top 100, right 60, bottom 140, and on a doubled page 10, 50, 30,
    // 70.
    const LineBox seen =
        vertical ? LineBox{box.bottom, box.left, box.top, box.right} : to_top_down(box, search.page_height);
    const int scale = search.page_is_doubled ? 2 : 1;
    return {seen.left / scale, seen.top / scale, seen.right / scale, seen.bottom / scale};
}

PointedPhrase spell_out(const PhraseSegment& offer, const PhraseWindow& window, bool vertical,
                        const PhraseSearch& search) {
    const Language language = search.tables.language();
    const LayoutRect first_box = window.characters.front()->box;
    LayoutRect box = first_box;
    std::u16string codes;
    for (std::size_t i = 0; i < offer.length; ++i) {
        const LayoutNode& node = *window.characters[i];
        box = united(box, node.box);
        // A Thai node holds a letter with the marks folded into it, so its codes are written
        // together instead of one being chosen by rank.
        if (language == Language::Thai) {
            codes.append(node.codes.begin(), node.codes.begin() + node.count);
        } else if (node.count > 0) {
            // A character that was not read has no code to add, though its box still widens the
            // phrase's.
            codes += node.codes[offer.ranks[i]];
        }
    }
    return {search.tables.toUnicode(codes, search.output), picture_box(box, vertical, search),
            picture_box(language == Language::Korean ? box : first_box, vertical, search)};
}

}  // namespace

PhraseTarget PhraseTarget::of_request(const LayoutNode& line, int x1, int y1, PointWanted wanted, int range_end) {
    // The second x is held against the point's place along the line: for a vertical line, against its y.
    const int from = line.vertical ? y1 : x1;
    // With `from` at 120, a `range_end` of 200 gives the range 120 to 200, while one of 0 leaves a
    // single place.
    if (wanted != PointWanted::NearestWord && range_end >= from) return {Form::Range, from, range_end};
    return {wanted == PointWanted::NearestWord ? Form::Line : Form::Point, from, from};
}

std::vector<PointedPhrase> phraseAtPoint(NodePool& pool, LayoutNode& line, const PhraseTarget& target,
                                         const PhraseSearch& search) {
    if (line.vertical) NodePool::sortChildrenByLeft(&line);
    if (search.tables.language() == Language::Thai) merge_stacked_marks(pool, line);
    const bool thai_words = search.tables.language() == Language::Thai && !search.headwords;
    const PhraseWindow window =
        choose_window(line, target, search.tables, thai_words ? &search.words.lexicon() : nullptr);

    std::vector<LatticePosition> positions;
    for (const LayoutNode* node : window.characters) positions.push_back(position_of(*node, search.tables));

    std::vector<PointedPhrase> phrases;
    for (const PhraseSegment& offer :
         offer_phrases(std::move(positions), window.is_one_phrase, search.words, search.headwords)) {
        PointedPhrase phrase = spell_out(offer, window, line.vertical, search);
        // Must come before the script test, which reads the first character.
        if (phrase.text.empty()) continue;
        if (target.form == PhraseTarget::Form::Line || !PhraseDictionary::isOutsidePhraseScripts(phrase.text[0])) {
            phrases.push_back(std::move(phrase));
        }
    }
    return phrases;
}

}  // namespace pg::ocr
