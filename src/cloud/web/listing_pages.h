#pragma once

#include <QSet>

#include "cloud/errors.h"

namespace pg::cloud {

// The pages of one listing. A service that keeps answering "there is more", or hands back a cursor that it gave
// before, would be asked for ever; after the most pages that a real folder needs, or at a repeated cursor, the listing
// fails instead.
class ListingPages {
public:
    static constexpr int kMostPages = 1000;

    // Before asking for the page at `cursor`.
    Status follow(const QString& cursor) {
        if (seen_.contains(cursor)) return error(VXCloudErrorUnknown, "The service repeats a page of the listing.");
        if (seen_.size() + 1 >= kMostPages) return error(VXCloudErrorUnknown, "The service's listing does not end.");
        seen_.insert(cursor);
        return {};
    }

private:
    QSet<QString> seen_;
};

}  // namespace pg::cloud
