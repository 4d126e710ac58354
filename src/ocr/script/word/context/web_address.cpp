#include "ocr/script/word/context/web_address.h"

#include <algorithm>

#include "ocr/script/word/candidate_edits.h"
#include "ocr/script/word/characters.h"

namespace pg::ocr::script {
namespace {

bool starts_www(const GlyphNode& glyph) {
    return glyph.reads_any(u"wW") && reads(glyph.next, u"wW") && reads(glyph.next->next, u"wW");
}

bool is_mail_sign(const RecognizerContext& context, const GlyphNode& glyph) {
    if (!glyph.reads(u'@')) return false;
    if (context.profile.traits().mail_sign_anywhere) return true;
    if (!context.profile.traits().mail_sign_needs_neighbours) return glyph.prev != nullptr;
    return glyph.prev && glyph.next && 2 * glyph.width() < 3 * context.size.width;
}

void restore_double_slash(const RecognizerContext& context, GlyphNode& first_w) {
    constexpr std::u16string_view kStrokes = u"/Il|1";
    if (!reads(first_w.prev, kStrokes) || !reads(first_w.prev->prev, kStrokes)) return;
    give_reading(*first_w.prev, context.classes[u'/']);
    give_reading(*first_w.prev->prev, context.classes[u'/']);
}

// A comma before letters may be one of the address's points, read as a comma; one before a digit parts numbers.
bool is_gap_in_mail_address(const RecognizerContext& context, const GlyphNode& node) {
    const bool narrow_space = node.blank && 10 * node.width() < 8 * context.size.width;
    const bool after_point = reads(node.prev, u".@") || (reads(node.prev, u",") && is_letter(node.next));
    return narrow_space && (after_point || reads(node.next, u".@"));
}

// The nodes of the address around `anchor`: its glyphs, and in an e-mail address the narrow gaps beside its points and
// its "@". A wider space ends it.
bool is_in_address(const RecognizerContext& context, const GlyphNode& node, bool is_mail) {
    return !node.blank || (is_mail && is_gap_in_mail_address(context, node));
}

}  // namespace

bool holds_address(const GlyphLine& line) {
    return std::ranges::any_of(line, [](const GlyphNode& glyph) { return starts_www(glyph) || glyph.reads(u'@'); });
}

// Only the address's own commas are points: the rest of its line, such as the prices or the list of numbers beside an
// "@" that a worn "4" was read as, keeps its commas and its spaces.
void fix_web_address(RecognizerContext& context) {
    GlyphNode* anchor = context.line.first();
    while (anchor && !starts_www(*anchor) && !is_mail_sign(context, *anchor)) anchor = anchor->next;
    if (!anchor) return;

    const bool is_mail = anchor->reads(u'@');
    if (!is_mail) restore_double_slash(context, *anchor);
    GlyphNode* first = anchor;
    while (first->prev && is_in_address(context, *first->prev, is_mail)) first = first->prev;
    GlyphNode* end = anchor->next;
    while (end && is_in_address(context, *end, is_mail)) end = end->next;
    for (GlyphNode* node = first; node != end;) {
        GlyphNode* next = node->next;
        if (node->reads(u',')) give_reading(*node, context.classes[u'.']);
        if (node->blank) context.line.freeChar(node);
        node = next;
    }
}

}  // namespace pg::ocr::script
