// Two trelin-cli commands started at random moments of each other on one program folder: each
// either waited for the other and then gave its own result, or was refused as busy and changed
// nothing; the folder ends as the two done one after the other, and the exit statuses say which.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "base/messages.h"
#include "cli/line_folder.h"
#include "core/editing_support.h"

namespace trelin::test {
namespace {

using Clock = std::chrono::steady_clock;

struct Command {
  const char* name;
  Args args;
  const char* seed = "1";
};

// What one command turns a folder state into, and what it prints.
struct Effect {
  FolderState state;
  int status = -1;
  std::string out;
};

class ConcurrentCli : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = new TempFolder;
    folder_ = (root_->Path() / "folder" / "").string();
    // The simulator folder inside the program folder: the folder's state holds the scenery
    // file and the module copy that an install changes.
    const std::filesystem::path sim = folder_ + "sim";
    WriteLineScenery(sim, 2000);
    std::string ini = ExampleTemplate();
    ini.replace(ini.find("@TRELIN_EXAMPLE_SIM@"), 20, sim.string());
    WriteFile(folder_ + "trelin.ini", ini + "[Kopiowanie pliku]\r\n" + folder_ + "copy.scm\r\n");
    EXPECT_EQ(RunToEnd(folder_, {"wire", "big.scn"}, "2"), 0);
    WriteFile(folder_ + "copy.scm", ReadFile(folder_ + "trelin.scm"));
    EXPECT_EQ(RunToEnd(folder_, {"wire", "big.scn"}), 0);
    base_ = new FolderState(StateOf(folder_));
  }
  static void TearDownTestSuite() {
    delete base_;
    delete root_;
  }
  // The command run alone on the folder as it is.
  static Effect Alone(const Command& c) {
    const std::string out = root_->Path() / "alone.out";
    Effect e;
    const int raw = Child(folder_, c.args, c.seed, out).Wait();
    e.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    e.state = StateOf(folder_);
    e.out = ReadFile(out);
    return e;
  }

  static TempFolder* root_;
  static std::string folder_;
  static FolderState* base_;
};

TempFolder* ConcurrentCli::root_ = nullptr;
std::string ConcurrentCli::folder_;
FolderState* ConcurrentCli::base_ = nullptr;

struct Ran {
  int status;
  std::string out, err;
};

TEST_F(ConcurrentCli, EveryOutcomeIsOneOrderOfTheTwo) {
  const Command unlink{"unlink", {"unlink", "3", "5"}}, link{"link", {"link", "2", "2001"}},
      // Other sags than the folder's own, so that wiring changes both files.
      wire{"wire", {"wire", "big.scn"}, "3"}, prune{"prune", {"prune"}},
      problems{"problems", {"problems", "1"}}, undo{"undo", {"undo"}},
      install{"install", {"install", "big.scn"}};
  const std::pair<Command, Command> pairs[] = {
      {unlink, unlink}, {link, link},    {wire, wire},    {unlink, problems}, {problems, wire},
      {link, unlink},   {wire, link},    {prune, unlink}, {undo, link},       {wire, undo},
      {install, wire},  {undo, install}, {install, undo},
  };
  const std::string busy = std::string(msg::kBusy) + "\n";
  Restore(folder_, *base_);
  ASSERT_FALSE(Alone(wire).state == *base_) << "wiring must change the files";
  std::mt19937 random(7);
  int together = 0, refused = 0;
  for (const auto& [a, b] : pairs) {
    SCOPED_TRACE(std::string(a.name) + " with " + b.name);
    // References: each alone, and each order of the two (the second one after the first, with
    // the undo generation that the first kept).
    Restore(folder_, *base_);
    const Effect aAlone = Alone(a), ab = Alone(b);
    Restore(folder_, *base_);
    const Effect bAlone = Alone(b), ba = Alone(a);
    Restore(folder_, *base_);
    const auto started = Clock::now();
    Alone(a);
    const auto length =
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started);
    for (int trial = 0; trial < 8; ++trial) {
      Restore(folder_, *base_);
      const std::string scratch = (root_->Path() / "").string();
      const auto offset = std::chrono::microseconds(
          std::uniform_int_distribution<long long>(0, length.count())(random));
      Child first(folder_, a.args, a.seed, scratch + "a.out", scratch + "a.err");
      std::this_thread::sleep_for(offset);
      Child second(folder_, b.args, b.seed, scratch + "b.out", scratch + "b.err");
      auto finish = [&](Child& child, const char* name) {
        const int raw = child.Wait();
        return Ran{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(scratch + name + ".out"),
                   ReadFile(scratch + name + ".err")};
      };
      const Ran ra = finish(first, "a"), rb = finish(second, "b");
      const FolderState end = StateOf(folder_);
      const std::string at = " (offset " + std::to_string(offset.count()) + " us)";
      if (ra.status == 1 && ra.err == busy) {
        ++refused;
        EXPECT_EQ(rb.status, bAlone.status) << at;
        EXPECT_TRUE(end == bAlone.state) << "a refused command changed the folder" << at;
      } else if (rb.status == 1 && rb.err == busy) {
        ++refused;
        EXPECT_EQ(ra.status, aAlone.status) << at;
        EXPECT_TRUE(end == aAlone.state) << "a refused command changed the folder" << at;
      } else {
        ++together;
        // The whole outcome of one order: two orders can leave the same files and print the
        // same and still differ in their statuses (undo before or after a change), and the
        // second command may come first when the first is slow to start.
        const bool aFirst = end == ab.state && ra.out == aAlone.out && rb.out == ab.out &&
                            ra.status == aAlone.status && rb.status == ab.status;
        const bool bFirst = end == ba.state && rb.out == bAlone.out && ra.out == ba.out &&
                            rb.status == bAlone.status && ra.status == ba.status;
        EXPECT_TRUE(aFirst || bFirst)
            << "neither order of the two: statuses " << ra.status << " and " << rb.status << at;
      }
      for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(IsSettledProgramFile(name) || name == "sim") << name << at;
      }
      if (HasFailure()) return;
    }
  }
  std::printf("pairs run one after the other: %d; refused as busy: %d\n", together, refused);
}

}  // namespace
}  // namespace trelin::test
