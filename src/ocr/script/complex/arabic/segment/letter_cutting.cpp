// From connected groups to letters.

#include <optional>

#include "ocr/script/complex/arabic/segment/elevation.h"
#include "ocr/script/complex/arabic/segment/passes.h"

namespace pg::ocr::script::arabic {
namespace {

// Columns of a group, counted from its left edge.
struct Piece {
    int first = 0;
    int last = 0;
    Position position = Position::Isolated;
    bool ends_at_break = false;
};

// A letter made of the group's columns, put just before the group. Null when the line is full.
GlyphNode* add_piece(ArabicLine& line, const GlyphNode& group, const Piece& piece) {
    const auto& all = traits(group).columns;
    std::vector<Column> columns(all.begin() + piece.first, all.begin() + piece.last + 1);
    GlyphBox box{group.box.left + piece.first, group.box.bottom, group.box.left + piece.last, group.box.top};
    for (const Column& column : columns) {
        box.top = std::max(box.top, column.top);
        box.bottom = std::min(box.bottom, column.bottom);
    }
    GlyphNode* letter = line.glyphs.addChar(group.prev, box);
    if (!letter) return nullptr;
    letter->label = group.label;
    traits(*letter) = {.is_letter = true, .columns = std::move(columns), .position = piece.position};
    return letter;
}

// The highest that the group's ink rises over the baseline in columns `from` to `to`, both kept within the group.
int highest_rise(const GlyphNode& group, int from, int to) {
    int rise = 0;
    for (int c = std::max(0, from); c <= std::min(group.width() - 1, to); ++c)
        rise = std::max(rise, traits(group).columns[c].rise());
    return rise;
}

// Where two groups touch, ink thinner than half the pen joins them at the foot of the letter on its right, a dal or an
// alef, which rises well above a tooth within two pens of it. A joining stroke thins as much in the valley before a
// tooth of a seen, and more in small print, whose strokes the binariser thins; the ink on its right then rises no
// higher than a tooth, which is less than six tenths of an ascender. Thinner than a quarter of the pen, the ink is a
// mere thread whatever stands beside it.
bool is_thread_between_groups(const GlyphNode& group, int c, const ArabicLineMeasures& measures) {
    const int span = traits(group).columns[c].span();
    if (span < measures.stroke / 4) return true;
    if (span >= measures.stroke / 2) return false;
    const int right = highest_rise(group, c + 1, c + 2 * measures.stroke);
    return 10 * right > 6 * measures.tall_height;
}

std::optional<int> find_thin_joint(const GlyphNode& group, const ArabicLineMeasures& measures) {
    const int stroke = measures.stroke;
    for (int c = std::max(1, stroke); c < group.width() - 1 - stroke; ++c) {
        const Column& column = traits(group).columns[c];
        if (column.rise() <= 1 && column.depth() < stroke && is_thread_between_groups(group, c, measures)) return c;
    }
    return std::nullopt;
}

// The tail of a reh or a waw may pass under the alef after it, whose left edge is then not the first.
bool stands_over_tail(const GlyphBox& letter, const GlyphBox& group, const ArabicLineMeasures& measures) {
    const int centre = (letter.left + letter.right) / 2;
    return letter.bottom > group.bottom && centre - group.left < std::min(group.width() / 2, measures.tall_height);
}

// Walks a group's elevations from the left, alternating between letters and the joints between them.
class LetterScan {
public:
    LetterScan(const ArabicLine& line, GlyphNode& group)
        : measures_(line.measures), elevations_(elevation_profile(line, group)), columns_(traits(group).columns) {
        const auto floats = [&](const Column& column) { return -column.depth() > measures_.tooth_height; };
        const bool starts_afloat = width() > 2 && std::all_of(columns_.begin(), columns_.begin() + 3, floats);
        low_ = starts_afloat ? 2 : usual_low();
    }

    std::vector<Piece> pieces() {
        for (int c = find_start(); c < width(); ++c) {
            if (!in_joint_) scan_letter(c);
            // An upright stroke rises in a single column, which then ends the joint that it has just begun.
            if (in_joint_) scan_joint(c);
        }
        // What follows the last cut is no letter, only the end of the one before.
        if (in_joint_) pieces_.pop_back();
        pieces_.push_back({start_, width() - 1, follows_joint() ? Position::Initial : Position::Isolated});
        return std::move(pieces_);
    }

private:
    int width() const { return static_cast<int>(columns_.size()); }
    int usual_low() const { return measures_.tooth_height < 6 ? measures_.tooth_height - 1 : 4; }
    bool follows_joint() const { return !pieces_.empty() && !pieces_.back().ends_at_break; }

    // The upturned tip of a final letter is no letter of its own, so cutting begins beyond it, unless it is a stem.
    int find_start() {
        const int stroke = measures_.stroke;
        const int tall = measures_.tall_height;
        const bool starts_with_tail = -columns_[0].rise() > stroke;
        const int tip = starts_with_tail ? std::max(8, 12 * stroke / 10) : std::max(18, 14 * stroke / 10);
        const int limit = std::min({tall / 2, tip, width() - 1});
        for (int c = 1; c < limit; ++c) {
            const bool is_early = c < 7 * limit / 10;
            if (columns_[c].rise() >= (is_early ? 9 * tall / 10 : std::min(65 * tall / 100, 25 * stroke / 10))) {
                may_cut_ = true;
                return c;
            }
            if (!is_early && elevations_[c] < low_) return c + 1;
        }
        return std::max(1, limit);
    }

    // The bowl of a final letter, such as ain, may come up straight into the tooth or head of the letter before it,
    // with no stretch of joining stroke as low as the usual one between them. The first column clear of the bowl is
    // then as good as low.
    bool ends_bowl(int c) const {
        const auto drop = [&](int i) { return columns_[i].depth() - measures_.stroke; };
        return elevations_[c - 1] != kBreak && drop(c - 1) - 5 >= measures_.tooth_height && drop(c) <= 5 &&
               columns_[c].rise() <= measures_.tooth_height;
    }

    void scan_letter(int c) {
        const int elevation = elevations_[c];
        const int before = elevations_[c - 1];
        if (elevation > before && cut_at_) return cut(c);
        if (elevation > before || (elevation >= low_ && !ends_bowl(c))) {
            if (elevation >= measures_.tooth_height && -columns_[c].rise() < measures_.stroke) may_cut_ = true;
            return;
        }
        last_low_ = c;
        if (!may_cut_) return;
        if (!cut_at_) {
            cut_at_ = c;
            valley_floor_ = elevation < before && elevation == 1 ? 0 : elevation;
        } else if (elevation < before) {
            if (elevation < valley_floor_ && c - *cut_at_ < 3) cut_at_ = c;
            valley_floor_ = std::min(valley_floor_, elevation);
        }
    }

    void scan_joint(int c) {
        if (elevations_[c] > elevations_[c - 1] && elevations_[c] > measures_.tooth_height) {
            start_ = last_low_;
            in_joint_ = false;
        } else if (elevations_[c] < low_) {
            last_low_ = c;
        }
    }

    void cut(int c) {
        const bool at_break = elevations_[c - 1] == kBreak;
        const bool is_first = pieces_.empty() || pieces_.back().position == Position::Isolated;
        Position position = follows_joint() ? Position::Medial : Position::Final;
        if (at_break) position = is_first ? Position::Isolated : Position::Initial;
        pieces_.push_back({start_, *cut_at_, position, at_break});
        if (is_first && !at_break) measure_inner_letters(*cut_at_);
        cut_at_.reset();
        in_joint_ = true;
    }

    // Past the final letter, whatever hangs below the joining stroke counts in full.
    void measure_inner_letters(int from) {
        for (int c = from; c < width(); ++c) {
            if (elevations_[c] == kBreak) continue;
            elevations_[c] = std::max(0, columns_[c].rise()) + std::max(0, columns_[c].depth() - measures_.stroke - 4);
        }
        low_ = std::max(low_, usual_low());
    }

    const ArabicLineMeasures& measures_;
    std::vector<int> elevations_;
    const std::vector<Column>& columns_;
    int low_ = 0;  // an elevation below this is the joining stroke

    std::vector<Piece> pieces_;
    int start_ = 0;  // of the piece in hand
    bool in_joint_ = false;
    bool may_cut_ = false;
    std::optional<int> cut_at_;
    int valley_floor_ = 0;
    int last_low_ = 0;
};

}  // namespace

bool cut_thin_joints(ArabicLine& line) {
    for (GlyphNode* group : line.letters()) {
        while (const auto joint = find_thin_joint(*group, line.measures)) {
            const int x = group->box.left + *joint;
            line.labels.relabel({x, group->box.top, x, group->box.bottom + 1}, group->label, 0);
            if (!add_piece(line, *group, {0, *joint - 1})) return false;
            GlyphNode* rest = add_piece(line, *group, {*joint + 1, group->width() - 1});
            if (!rest) return false;
            line.glyphs.freeChar(group);
            group = rest;
        }
    }
    return true;
}

bool insert_gap_nodes(ArabicLine& line) {
    GlyphNode* furthest = nullptr;
    for (GlyphNode* letter : line.letters()) {
        const GlyphBox& box = letter->box;
        if (furthest) {
            const int reach = furthest->box.right;
            const bool is_apart = reach < box.left || reach + 5 < box.right;
            if (is_apart && !line.insert_gap_before(*letter, reach, std::max(reach, box.left), box.top, box.bottom))
                return false;
            if (!is_apart && stands_over_tail(box, furthest->box, line.measures))
                line.glyphs.move_after(furthest->prev, *letter);
        }
        if (!furthest || box.right > furthest->box.right) furthest = letter;
    }
    return true;
}

bool split_letters(ArabicLine& line) {
    for (GlyphNode* group : line.letters()) {
        for (const Piece& piece : LetterScan(line, *group).pieces())
            if (!add_piece(line, *group, piece)) return false;
        line.glyphs.freeChar(group);
    }
    return true;
}

}  // namespace pg::ocr::script::arabic
