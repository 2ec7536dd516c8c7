// A dane.bin of gigabytes (a sparse file): every command reads it in bounded memory, link and
// unlink update their two records where they stand, and a file of more records than the
// program counts is refused.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/messages.h"
#include "cli/line_folder.h"
#include "core/editing_support.h"

namespace trelin::test {
namespace {

struct Measured {
  int status = -1;
  long peakKilobytes = 0;
  std::string err;
};

class LargePoleDataCli : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = tmp.Folder();
    WriteFile(folder + "trelin.ini", EditingIni(TwoWirePole()));
    WriteFile(folder + "trelin.scm", CrLf(Join({Declaration(2, 3), Declaration(5, 7)})));
  }
  // Ten records, then nothing up to `length` bytes (no disk taken).
  void SparseData(std::int64_t length) {
    WriteFile(folder + "dane.bin", DataBytes(PoleRow(10)));
    ASSERT_EQ(::truncate((folder + "dane.bin").c_str(), length), 0);
  }
  // trelin-cli run to its end, with the most memory it held.
  Measured Run(const Args& args) {
    const std::string err = scratch / "err";
    Child child(folder, args, "1", "/dev/null", err);
    int raw = 0;
    rusage usage{};
    Measured m;
    if (wait4(child.Pid(), &raw, 0, &usage) < 0) return m;
    m.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    m.peakKilobytes = usage.ru_maxrss;
    m.err = ReadFile(err);
    return m;
  }
  std::int64_t DiskBytes() const {
    struct stat st;
    return ::stat((folder + "dane.bin").c_str(), &st) == 0 ? st.st_blocks * 512LL : -1;
  }

  TempFolder tmp, scratch;
  std::string folder;
};

// Before, a 4 GiB dane.bin took 8.6 GB of memory for `problems` and 4.2 GB for `link` and
// `unlink`, which also wrote all of it out.
TEST_F(LargePoleDataCli, ReadInBoundedMemoryAndUpdatedInPlace) {
  struct Case {
    Args args;
    std::int64_t length;
    int status;
  };
  const Case cases[] = {
      {{"link", "5", "8"}, 4LL << 30, 0},
      {{"unlink", "5", "7"}, 4LL << 30, 0},
      {{"problems", "2"}, 256LL << 20, 1},  // every record read; none turned
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    // The same command over ten records: what the program holds whatever the file's size (a
    // sanitizer's shadow memory included, which the file does not grow).
    SparseData(10 * kRecordSize);
    const long baseline = Run(c.args).peakKilobytes;
    SetUp();
    SparseData(c.length);
    const Measured m = Run(c.args);
    EXPECT_EQ(m.status, c.status) << m.err;
    EXPECT_LT(m.peakKilobytes, baseline + 48 * 1024) << "over " << baseline << " KB";
    EXPECT_EQ(std::filesystem::file_size(folder + "dane.bin"),
              static_cast<std::uintmax_t>(c.length));
    EXPECT_LT(DiskBytes(), 1 << 20) << "the file stays sparse";
  }
}

TEST_F(LargePoleDataCli, MoreRecordsThanTheProgramCountsAreRefused) {
  SparseData((kMaxRecords + 1) * kRecordSize);
  const std::string tooLarge = std::string(msg::kDataTooLarge) + "\n";
  for (const Args& args :
       {Args{"link", "5", "7"}, Args{"unlink", "5", "7"}, Args{"problems", "1"}}) {
    SCOPED_TRACE(args[0]);
    const Measured m = Run(args);
    EXPECT_EQ(m.status, 1);
    EXPECT_EQ(m.err, tooLarge);
  }
  EXPECT_LT(DiskBytes(), 1 << 20);
}

}  // namespace
}  // namespace trelin::test
