#include <gtest/gtest.h>

#include "settings/numbers.h"

namespace trelin {
namespace {

TEST(NumberText, Basic) {
  EXPECT_EQ(NumberText(0.1 + 0.2), ".3");
  EXPECT_EQ(NumberText(-0.0), "0");
}

}  // namespace
}  // namespace trelin
