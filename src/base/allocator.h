#pragma once

namespace pg {

// Call once, at the start of a program that reads pictures. Recognition makes and drops several buffers of a picture's
// size. By default each of them goes back to the system, and touching the next one's fresh pages then takes longer than
// the work on it. This takes every block from the heap and keeps up to 256 MB of it when freed: a tall page read at
// twice its size needs about that much, and with less the heap shrank and grew again within each page, so that the
// cost of a line grew with the page.
void keep_picture_buffers();

}  // namespace pg
