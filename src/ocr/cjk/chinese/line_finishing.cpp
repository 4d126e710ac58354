/*
 * Prepares and finishes the characters of a line around the reading itself. CocrSplitWideBoxes
 * copies the chosen path, but cuts an entry as wide as several ideographs into equal pieces and
 * reads them anew. CocrFinishLine works on a finished list: it sorts the characters into reading
 * order, repairs punctuation and stroke numerals where glyphs lie across the line, and then
 * settles lookalikes. The joins test adjacent entries, so they depend on that first sort.
 */
#include "ocr/cjk/chinese/chinese_stages.h"
#include "ocr/cjk/line/candidate_order.h"

namespace pg::ocr::cjk {
namespace {

constexpr int kMostPieces = 10;

bool holds_several_ideographs(const Glyph& glyph, const Extent& ideograph) {
    // The width must reach one and a half ideographs. With ideographs 40 wide and 40 high, a box
    // 60 wide and 40 high passes and one 59 wide does not.
    return glyph.height() > ideograph.height / 2 && 2 * ideograph.width <= ideograph.width / 2 + glyph.width() &&
           13 * glyph.height() < 10 * glyph.width();
}

std::vector<LayoutRect> equal_pieces(const ChineseLine& line, const LayoutRect& box) {
    const int ideograph_width = line.extents.ideograph.width;
    // Rounds to the nearest whole number of ideographs, so at a width of 40 a box of 95 makes two
    // and one of 100 makes three. The width must not be 0, which the caller checks.
    const int count = (ideograph_width / 2 + box.width()) / ideograph_width;
    const int taken = std::min(count, kMostPieces);
    std::vector<LayoutRect> pieces;
    LayoutRect piece = box;
    for (int cut = 1; cut <= taken; ++cut) {
        // Each cut is computed from the whole box, so rounding does not add up from piece to
        // piece, and the final one takes the exact right edge.
        piece.right = cut == count ? box.right : box.left + cut * box.width() / count;
        // A piece without ink is dropped, so fewer pieces than were cut can come back.
        if (const auto ink = line.image().tightened(piece)) pieces.push_back(*ink);
        piece.left = piece.right + 1;
    }
    return pieces;
}

void append_read_pieces(const ChineseLine& line, std::vector<LayoutRect> pieces, LineCharacters& characters) {
    ChineseLine piece_line({line.image(), line.box(), std::move(pieces)}, line.reader(), line.script());
    // The constructor is not given the pitch, so it is carried over before the pieces are read.
    piece_line.pitch = line.pitch;
    for (int index = 0; index < piece_line.segment_count(); ++index)
        characters.push_back(piece_line.read(index, index));
}

Glyph certain(const LayoutRect& box, Code code, int distance) {
    Glyph glyph{box};
    glyph.candidates.append(code, distance);
    return glyph;
}

// In vertical text the two parts of a colon or a semicolon follow each other.
void CocrJoinDots(LineCharacters& characters) {
    for (int i = 0; i < std::ssize(characters); ++i) {
        int dots = 0;
        while (code_at(characters, i + dots) == '.') ++dots;
        const bool semicolon = dots == 1 && is_one_of(code_at(characters, i + 1), "',");
        if (dots != 2 && !semicolon) {
            // Runs of three or more dots are left as they are. The loop's own step also passes the
            // character after the run, which is known not to be a dot.
            i += dots;
            continue;
        }
        Glyph& upper = characters[i];
        upper.box = united(upper.box, characters[i + 1].box);
        exchange_candidate(upper.candidates, semicolon ? ';' : ':');
        upper.candidates.distances[0] = 0;
        characters.erase(characters.begin() + i + 1);
    }
}

int mean_full_height(const ChineseLine& line, const LineCharacters& characters) {
    int count = 0;
    int sum = 0;
    for (const Glyph& glyph : characters) {
        // Dashes and dots would lower the mean, so only characters above half the line's height
        // count.
        if (glyph.height() <= line.box().height() / 2) continue;
        ++count;
        sum += glyph.height();
    }
    return count > 0 ? sum / count : line.box().height();
}

// The number of strokes that a sideways character must show to be taken apart, or nothing when it is not made of them.
std::optional<int> least_strokes(const ChineseLine& line, const Glyph& glyph) {
    if (line.is(glyph.code(), u"三")) return 3;
    if (line.is(glyph.code(), u"二")) return 2;
    // A 0 accepts whatever runs are found, while 二 and 三 must show their full number or stay as
    // read.
    const bool stroke = line.is(glyph.code(), u"一") || 4 * glyph.width() < glyph.height() ||
                        (glyph.code() == '-' && 2 * glyph.width() < glyph.height());
    return stroke ? std::optional(0) : std::nullopt;
}

// The strokes come back without a code.
LineCharacters take_strokes_apart(const ChineseLine& line, const LineCharacters& characters) {
    LineCharacters pieces;
    for (const Glyph& glyph : characters) {
        const std::optional<int> least = least_strokes(line, glyph);
        std::vector<LayoutRect> strokes = least ? line.image().column_runs(glyph.box) : std::vector<LayoutRect>();
        if (!least || std::ssize(strokes) < *least) {
            pieces.push_back(glyph);
            continue;
        }
        // The strokes must follow the same direction as the sorted characters around them, since
        // neighbours are merged later.
        if (line.orientation().runs_backwards()) std::ranges::reverse(strokes);
        for (const LayoutRect& stroke : strokes) pieces.push_back({stroke});
    }
    return pieces;
}

Code name_strokes(const ChineseLine& line, const LayoutRect& box, int strokes, int full_height) {
    // Near the start means that the centre lies in the first quarter of the line. There, low marks
    // are taken for punctuation and not for a numeral.
    const bool near_start = (box.left + box.right) / 2 - line.box().left < line.box().width() / 4;
    if (strokes == 3) return line.script().code(u'三');
    if (strokes == 2) return near_start && box.height() < line.box().height() / 3 ? ':' : line.script().code(u'二');
    const bool dot = 3 * box.height() >= box.width() && near_start && box.height() < full_height / 4;
    return dot ? '.' : line.script().code(u'一');
}

// Sideways, 一, 二 and 三 are rows of upright strokes, which are counted afresh within one character's width.
void CocrResplitStrokes(const ChineseLine& line, LineCharacters& characters) {
    // Measured before the strokes are taken apart, since the pieces would otherwise enter the
    // mean.
    const int full_height = mean_full_height(line, characters);
    if (!line.orientation().vertical) characters = take_strokes_apart(line, characters);

    const auto is_unnamed = [&](int i) { return i < std::ssize(characters) && characters[i].code() == kNoCode; };
    for (int i = 0; i < std::ssize(characters); ++i) {
        if (!is_unnamed(i)) continue;
        LayoutRect box = characters[i].box;
        int strokes = 1;
        for (; strokes < 3 && is_unnamed(i + 1); ++strokes) {
            const LayoutRect grown = united(box, characters[i + 1].box);
            // With a full height of 40 the strokes may span up to 44 together. A wider union
            // starts a new character, and so does a fourth stroke.
            if (10 * grown.width() > 11 * full_height) break;
            box = grown;
            characters.erase(characters.begin() + i + 1);
        }
        characters[i] = certain(box, name_strokes(line, box, strokes, full_height), 1);
    }
}

void CocrCommaAfterL(const ChineseLine& line, LineCharacters& characters) {
    for (int i = 0; i < std::ssize(characters); ++i) {
        Glyph& glyph = characters[i];
        // A real l would be tall, so a short one before a space becomes a comma, provided that the
        // recogniser had offered one. This comes after CocrLatinContext, which may still turn an l
        // into 1.
        if (glyph.code() == 'l' && code_at(characters, i + 1) == ' ' && 2 * glyph.height() < line.box().height() &&
            glyph.candidates.contains(','))
            exchange_code(glyph.candidates, ',');
    }
}

}  // namespace

LineCharacters CocrSplitWideBoxes(const ChineseLine& line) {
    const Extent ideograph = line.extents.ideograph;
    // An ideograph width of 0, or one under six tenths of the height, is no fit divisor for a box,
    // so nothing is split then.
    const bool has_a_measure = ideograph.width != 0 && 10 * ideograph.width >= 6 * ideograph.height;
    LineCharacters characters;
    for (const SegHypothesis* entry : line.path) {
        std::vector<LayoutRect> pieces;
        if (has_a_measure && !line.orientation().quarter_pass() && holds_several_ideographs(*entry, ideograph))
            pieces = equal_pieces(line, entry->box);
        // One surviving piece means that the split found no second character, and the original
        // entry is kept.
        if (pieces.size() >= 2)
            append_read_pieces(line, std::move(pieces), characters);
        else
            characters.push_back(*entry);
    }
    return characters;
}

void CocrFinishLine(const ChineseLine& line, LineCharacters& characters) {
    // Puts neighbours in reading order for the steps below. The last sort passes no direction.
    sort_by_right(characters, line.orientation().runs_backwards());
    if (line.orientation().glyphs_lie_across()) {
        CocrJoinDots(characters);
        CocrResplitStrokes(line, characters);
    }
    CocrLatinContext(line, characters);
    CocrCommaAfterL(line, characters);
    sort_by_right(characters);
}

}  // namespace pg::ocr::cjk
