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
    if (context.script() != Script::Vietnamese) return glyph.prev != nullptr;
    return glyph.prev && glyph.next && 2 * glyph.width() < 3 * context.size.width;
}

void restore_double_slash(const RecognizerContext& context, GlyphNode& first_w) {
    constexpr std::u16string_view kStrokes = u"/Il|1";
    if (!reads(first_w.prev, kStrokes) || !reads(first_w.prev->prev, kStrokes)) return;
    give_reading(*first_w.prev, context.classes[u'/']);
    give_reading(*first_w.prev->prev, context.classes[u'/']);
}

bool is_gap_in_mail_address(const RecognizerContext& context, const GlyphNode& node) {
    const bool narrow_space = node.blank && 10 * node.width() < 8 * context.size.width;
    return narrow_space && (reads(node.prev, u".@") || reads(node.next, u".@"));
}

}  // namespace

bool holds_address(const GlyphLine& line) {
    return std::ranges::any_of(line, [](const GlyphNode& glyph) { return starts_www(glyph) || glyph.reads(u'@'); });
}

void fix_web_address(RecognizerContext& context) {
    GlyphNode* anchor = context.line.first();
    while (anchor && !starts_www(*anchor) && !is_mail_sign(context, *anchor)) anchor = anchor->next;
    if (!anchor) return;

    const bool is_mail = anchor->reads(u'@');
    if (!is_mail) restore_double_slash(context, *anchor);
    for (GlyphNode& node : context.line) {
        if (node.reads(u',')) give_reading(node, context.classes[u'.']);
        if (is_mail && is_gap_in_mail_address(context, node)) context.line.freeChar(&node);
    }
}

}  // namespace pg::ocr::script
