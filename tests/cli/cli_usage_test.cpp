#include <gtest/gtest.h>

#include "cli/cli_test_support.h"
#include "support/test_support.h"

namespace trelin::test {
namespace {

TEST(CliUsage, NoCommandIsWrongUsage) {
  TempFolder tmp;
  CliRun run = RunCli({"--folder", tmp.Folder()}, tmp.Path().string());
  EXPECT_EQ(run.status, 2);
  run = RunCli({"--folder", tmp.Folder(), "frobnicate"}, tmp.Path().string());
  EXPECT_EQ(run.status, 2);
}

}  // namespace
}  // namespace trelin::test
