#pragma once

#include <optional>

#include "ocr/core/dib_image.h"
#include "ocr/core/run_labeller.h"

namespace pg::ocr {

// Remembers the components of the last 1-bit picture that it labelled, so that stages which look at the same pixels
// in turn (the rule remover's layout, then the layout of a page from which it erased nothing) label them once. A
// picture counts as the same when its size and every byte of its rows are; any other is labelled afresh.
//
// One request's scratch: not shared between threads. An answer stays valid until the next call.
class LabellingCache {
public:
    const Labelling& label(const DibImage& binary, ScanOrder order, Survivor survivor = Survivor::StartedFirst);

    // The picture labelled last, as it was then, and its components; none before the first labelling.
    struct Remembered {
        const DibImage& picture;
        ScanOrder order;
        const Labelling& labelling;
    };
    std::optional<Remembered> last() const;

private:
    struct Entry {
        DibImage picture;
        ScanOrder order;
        Survivor survivor;
        Labelling labelling;
    };
    std::optional<Entry> last_;
};

// The labelling from `cache` when there is one, else made into `own`.
const Labelling& labelled(LabellingCache* cache, std::optional<Labelling>& own, const DibImage& binary, ScanOrder order,
                          Survivor survivor = Survivor::StartedFirst);

}  // namespace pg::ocr
