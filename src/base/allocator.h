#pragma once

namespace pg {

// Call once, at the start of a program that reads pictures. Recognition makes and drops several buffers of a picture's
// size. By default each of them goes back to the system, and touching the next one's fresh pages then takes longer than
// the work on it. This keeps up to 256 MB for reuse: a tall page read at twice its size needs about that much, and with
// less the heap shrinks and grows again within each page, so that the cost of a line grows with the page.
void keep_picture_buffers();

}  // namespace pg
