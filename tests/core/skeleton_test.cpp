#include <gtest/gtest.h>

namespace orvado { int modelLibraryRevision(); }

// Proves that the model library links, by calling one function from it.
TEST(Skeleton, ModelLibraryLinks) { EXPECT_EQ(orvado::modelLibraryRevision(), 1); }
