#include <gtest/gtest.h>

#include <QStringList>

#include "foundation/data_cache_controller.h"

namespace pg {
namespace {

TEST(DataCache, ForgetsTheLeastRecentlyUsed) {
    VXDataCacheController<QString, int> cache(2);
    cache.setObject(1, "A");
    cache.setObject(2, "B");
    cache.setObject(3, "B");
    EXPECT_EQ(cache.objectForKey("A"), 1);
    cache.setObject(4, "C");
    EXPECT_FALSE(cache.objectForKey("B"));
    EXPECT_EQ(cache.cacheAge(), (QStringList{"C", "A"}));
}

}  // namespace
}  // namespace pg
