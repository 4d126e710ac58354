#pragma once

namespace pg::meridex {

// What a lookup writes. Its text is marked up: "@P:" begins an entry's reading, "@X:" a note and "@E:" its
// explanation, whose items are separated by CR LF.
struct ResultMask {
    bool isBrief = false;  // only the first meaning
    bool hasIndentedItems = false;
    bool hasReading = false;
    bool hasExplanation = false;
    bool hasNotes = false;
};

inline constexpr ResultMask kFullEntry{
    .hasIndentedItems = true, .hasReading = true, .hasExplanation = true, .hasNotes = true};
inline constexpr ResultMask kBriefEntry{.isBrief = true, .hasExplanation = true};

}  // namespace pg::meridex
