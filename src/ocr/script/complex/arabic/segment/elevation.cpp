/*
 * Walks a group's columns from left to right and gives each a number: its height over the baseline
 * plus whatever hangs more than five rows below the joining stroke, or kBreak where two groups
 * only touch. The tests look back at elevations already written, and the walk also corrects the
 * group's own columns, flattening an overhanging top or lifting the end of a bowl. Later steps and
 * the caller therefore see the changed outline.
 */
#include "ocr/script/complex/arabic/segment/elevation.h"

#include <optional>

namespace pg::ocr::script::arabic {
namespace {

class ElevationWalk {
public:
    ElevationWalk(const ArabicLine& line, GlyphNode& group)
        : line_(line),
          group_(group),
          columns_(traits(group).columns),
          width_(group.width()),
          stroke_(line.measures.stroke),
          tall_(line.measures.tall_height),
          tooth_(line.measures.tooth_height) {}

    std::vector<int> walk() {
        bool in_descender = drop(0) > 5;
        for (int c = 0; c < width_; ++c) {
            if (is_break(c)) {
                elevations_.push_back(kBreak);
                continue;
            }
            // Only a group that starts below the joining stroke has a descender to leave, and it
            // is left once; the loop test runs at that one column.
            if (in_descender && c > 0 && !continues_descender(c)) {
                in_descender = false;
                open_descender_loop(c);
            }
            const bool is_flat = is_overhung(c);
            if (is_flat) columns_[c].top = columns_[c].baseline;
            // A height of 3 and a drop of 12 give 3 + 7 = 10. The hanging part is capped at the
            // height of an ascender.
            elevations_.push_back(is_flat ? 0 : height(c) + std::min(std::max(0, drop(c) - 5), tall_));
        }
        return std::move(elevations_);
    }

private:
    int height(int c) const { return std::max(0, columns_[c].rise()); }
    // Below the lower edge of the joining stroke.
    int drop(int c) const { return columns_[c].depth() - stroke_; }
    bool is_ink(int c, int y) const { return line_.has_ink(group_, group_.box.left + c, y); }

    int paper_from_top(int c, int rows) const {
        int paper = 0;
        for (int i = 0; i < rows; ++i) paper += !is_ink(c, columns_[c].top - i);
        return paper;
    }

    // Ink that floats high just after a stem, with more of the group to come.
    bool is_break(int c) {
        if (c <= stroke_ || c >= width_ - stroke_ / 2) return false;
        const Column& column = columns_[c];
        if (column.span() > tall_ && column.depth() > 0) {
            last_stem_ = c;
            return false;
        }
        // Depth is negative for ink wholly above the baseline. With a tall height of 30, the
        // column's lowest ink must be at least 15 rows up.
        if (!last_stem_ || -10 * column.depth() < 5 * tall_) return false;
        const bool is_near = c - *last_stem_ <= 4;
        const bool comes_down =
            is_near && std::any_of(columns_.begin() + c, columns_.end(), [](auto& later) { return later.depth() > 0; });
        // Forgetting the stem after a break lets it cause only one.
        if (!is_near || comes_down) last_stem_.reset();
        return comes_down;
    }

    bool continues_descender(int c) const {
        return columns_[c].rise() <= tooth_ || (drop(c) > 5 && (width_ - c >= stroke_ || drop(c) <= stroke_));
    }

    // The bowl of a final letter may curl under its own joining stroke, which is then lifted clear of it.
    void open_descender_loop(int c) {
        if (c < tall_ || c > 2 * tall_ || drop(c - 1) <= stroke_) return;
        const int span = columns_[c - 1].span();
        // Paper within the span shows two strokes, one over the other, rather than one thick one.
        // A span of 40 needs at least 4 rows of it.
        if (paper_from_top(c - 1, span) < std::max(3, span / 10)) return;
        int low_columns = 0;
        for (int from = c - 1; from >= std::max(stroke_, c - stroke_ - 4); --from) {
            // Goes back leftward until three low columns have been met, then treats everything
            // from there to the bowl's end as joining stroke.
            if (columns_[from].rise() > tooth_ || ++low_columns < 3) continue;
            for (int i = from; i < c; ++i) {
                columns_[i].bottom = columns_[i].baseline - stroke_;
                elevations_[i] = std::max(0, columns_[i].rise() - 4);
            }
            return;
        }
    }

    bool is_overhung(int c) const {
        // Keeps the probes below, from three columns back to one ahead, within the group.
        if (c <= 3 || c >= width_ - 2 || columns_[c - 1].top <= 1) return false;
        const int before = elevations_[c - 1];
        if (height(c) > before + 4 && before >= tooth_ - 2) return is_overhung_from_right(c);
        return tooth_ < height(c) && height(c) + 10 < before && tall_ < before && is_overhung_after_stem(c);
    }

    // A higher letter reaches over the end of a low one.
    bool is_overhung_from_right(int c) const {
        const int row = columns_[c - 1].top;
        // The top row of the column before is inked for three columns and is paper just past this
        // one, so the low letter ends here.
        const bool ends_here = is_ink(c - 1, row) && is_ink(c - 2, row) && is_ink(c - 3, row) && !is_ink(c + 1, row) &&
                               !is_ink(c + 1, row - 1);
        const auto stands = [&](const Column& column) { return -column.depth() <= tooth_; };
        return ends_here &&
               std::all_of(columns_.begin() + std::max(0, c - 9 * tall_ / 10), columns_.begin() + c, stands) &&
               paper_from_top(c, height(c)) >= std::max(3, height(c) / 3);
    }

    // The next letter's head comes close to a stem without touching it.
    bool is_overhung_after_stem(int c) const {
        // Goes down from this column's top while the column to the left is still paper. Paper here
        // before ink there means that the head hangs free of the stem.
        for (int i = 0; i < height(c) && !is_ink(c - 1, columns_[c].top - i); ++i)
            if (!is_ink(c, columns_[c].top - i)) return true;
        return false;
    }

    const ArabicLine& line_;
    const GlyphNode& group_;
    std::vector<Column>& columns_;
    const int width_;
    const int stroke_;
    const int tall_;
    const int tooth_;
    std::vector<int> elevations_;
    std::optional<int> last_stem_;
};

}  // namespace

std::vector<int> elevation_profile(const ArabicLine& line, GlyphNode& group) {
    return ElevationWalk(line, group).walk();
}

}  // namespace pg::ocr::script::arabic
