#pragma once

namespace pg::ocr::cjk {

// How a line lies on the page, and how its characters lie in it.
struct LineOrientation {
    bool vertical = false;  // a column, held turned so that it runs from left to right
    int pass_option = 0;    // clockwise quarter turns, 0 to 3, that bring a character upright

    bool quarter_pass() const { return pass_option % 2 == 1; }

    // The four kinds of horizontal line.
    bool upright() const { return !vertical && pass_option == 0; }
    bool upside_down() const { return !vertical && pass_option == 2; }
    // Vertical text photographed sideways, which runs from left to right.
    bool sideways_forward() const { return !vertical && pass_option == 1; }
    // Vertical text photographed sideways, which runs from right to left.
    bool sideways_backward() const { return !vertical && pass_option == 3; }

    bool level() const { return upright() || upside_down(); }
    bool sideways() const { return sideways_forward() || sideways_backward(); }

    // Whether the characters lie on their sides in the line's frame, as those of vertical text do.
    bool glyphs_lie_across() const { return vertical != quarter_pass(); }

    // Whether the text is read from the line's right end.
    bool runs_backwards() const { return vertical ? pass_option == 1 || pass_option == 2 : pass_option >= 2; }
};

}  // namespace pg::ocr::cjk
