/*
 * Offers each character's candidates, with their distances, to a phrase lattice and carries the
 * ranks of the front result back into the candidate lists. Positions and characters share one
 * index, so both must keep the same order.
 */
#include "ocr/cjk/line/phrase_correction.h"

#include <utility>

#include "ocr/cjk/line/candidate_order.h"

namespace pg::ocr::cjk {

std::optional<PhraseResult> correct_phrases(std::span<Glyph> characters, const PhraseDictionary& phrases,
                                            const CodePageTables& tables) {
    std::vector<LatticePosition> positions;
    for (const Glyph& glyph : characters) {
        const CjkCandidates& read = glyph.candidates;
        LatticePosition& position = positions.emplace_back();
        for (int rank = 0; rank < read.count; ++rank)
            position.candidates.push_back({tables.to_phrase_unicode(read.codes[rank]), read.distances[rank]});
    }
    PhraseLattice lattice(std::move(positions));
    lattice.run(phrases);
    if (lattice.results().empty()) return std::nullopt;
    if (tables.language() == Language::Korean) lattice.addKoreanWords(phrases);

    const std::vector<std::uint8_t> ranks = lattice.results().front().ranks();
    for (std::size_t i = 0; i < characters.size(); ++i) {
        CjkCandidates& read = characters[i].candidates;
        // Rank 0 is in front already. The other ranks refer to the list as the lattice saw it, so
        // a list may be reordered only once.
        if (ranks[i] != 0) lift_code(read, read.codes[ranks[i]]);
    }
    return std::move(lattice.results().front());
}

}  // namespace pg::ocr::cjk
