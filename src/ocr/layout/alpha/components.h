#pragma once

#include "ocr/layout/alpha/alpha_page.h"

namespace pg::ocr::layout {

// Lists the components of `page.ink` that could be text, and erases the others from it.
void labelComponents(AlphaPage& page);

// Whether the page has few enough components to be laid out as they are: at most 12,000, or one to every 200 of its
// pixels where that is more.
bool is_workable(const AlphaPage& page);

// Drops the smallest components until the page is workable.
void limitComponents(AlphaPage& page);

// Sets charWidth and charHeight to the commonest sizes; false when every component is far too large.
bool estimateCharSize(AlphaPage& page);

// Arabic and Hindi: joins dots and marks to the component that they stand over or under.
void joinPieces(AlphaPage& page);

}  // namespace pg::ocr::layout
