#pragma once

#include "ocr/script/segment/components.h"

namespace pg::ocr::script {

// What is known of a line when its components are joined.
struct ComponentLine {
    Script script = Script::English;
    GlyphSize typical;
    bool slanted = false;
    int component_count = 0;  // as labelled, before the filters
};

// Removes rules and smears, joins the components that make one character (a dot and its stem, an accent and its
// letter, the pieces of a broken stroke), and sweeps out the specks that are left.
void merge_overlapping_components(GlyphLine& line, LabelMap& labels, const ComponentLine& facts);

}  // namespace pg::ocr::script
