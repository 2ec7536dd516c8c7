// A change of several files through the journal, stopped at any step (or before its commit,
// as a kill leaves it), its journal maybe damaged, then settled by the recovery: the files are
// always as before the change or as after it; from a damaged journal the recovery either
// finishes the change, or takes only the temporaries it names and leaves every target as the
// stop left it. A reader sees the files that the settling gives, and undo brings the files
// before the change back.
//
// Input: byte 0, the step to stop after (0: before the commit, past the last: not at all);
// byte 1, bit 0: damage the journal at the place of bytes 2 and 3; then up to four changes,
// each a byte (kind and file: the program's trelin.scm, dane.bin, trelin.run or a scenery
// file) and a length byte and that many bytes of content.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/files.h"
#include "platform/recovery.h"
#include "platform/transaction.h"
#include "platform/undo_store.h"

namespace trelin::fuzz {
namespace {

const char* const kNames[] = {"trelin.scm", "dane.bin", "trelin.run", "sim/scenery/s.scn"};
using State = std::map<std::string, std::string>;  // name: content, "" absent: "<none>"

struct Change {
  int kind;  // 0 stage, 1 patch, 2 remove, 3 append
  int file;
  std::string bytes;
};

platform::ChangePlaces HarnessPlaces() {
  return platform::ChangePlaces(Folder(), Folder() + "sim/");
}

class Stopping : public platform::Transaction {
 public:
  Stopping(std::size_t stop) : Transaction(HarnessPlaces()), stop_(stop) {}
  struct Stopped {};
  void Kill() { LeaveAsKilled(); }

 protected:
  void AfterStep(std::size_t done) override {
    if (done == stop_) throw Stopped{};
  }

 private:
  std::size_t stop_;
};

State Files() {
  State state;
  for (const char* name : kNames) state[name] = Exists(name) ? Get(name) : "<none>";
  return state;
}

void Reset() {
  for (const char* name : {"trelin.scm", "dane.bin", "trelin.run", "trelin.journal", "trelin.undo"})
    std::filesystem::remove_all(Folder() + name);
  for (const std::string& folder : {Folder(), Folder() + "sim/scenery/"})
    if (std::filesystem::is_directory(folder))
      for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind("trelin-", 0) == 0)
          std::filesystem::remove(entry.path());
  Put("trelin.scm", "the old module\r\n");
  Put("dane.bin", std::string(64, '\x11'));
  Put("sim/scenery/s.scn", "include a.scm end\r\n");
}

// Adds the changes to `t`; false when it refused one (the input asks for nothing sensible).
bool Fill(platform::Transaction& t, const std::vector<Change>& changes) {
  for (const Change& c : changes) {
    const std::string target = Folder() + kNames[c.file];
    if (c.kind == 0) {
      platform::TextWriter* out = t.Stage(target);
      if (!out) return false;
      out->Write(c.bytes);
    } else if (c.kind == 1) {
      if (!t.Patch(target, static_cast<std::int64_t>(c.bytes.size() % 8), c.bytes)) return false;
    } else if (c.kind == 3) {
      if (!t.Append(target, c.bytes)) return false;
    } else if (!t.Remove(target)) {
      return false;
    }
  }
  return true;
}

std::vector<Change> Changes(const std::uint8_t* data, std::size_t size) {
  std::vector<Change> changes;
  for (std::size_t at = 4; at + 2 <= size && changes.size() < 4;) {
    Change c{data[at] % 4, (data[at] / 4) % 4, {}};
    if (c.kind == 3) c.file = 3;  // bytes are added to scenery files only, as install does
    const std::size_t n = std::min<std::size_t>(data[at + 1] % 40, size - at - 2);
    c.bytes.assign(reinterpret_cast<const char*>(data) + at + 2, n);
    at += 2 + n;
    changes.push_back(std::move(c));
  }
  return changes;
}

}  // namespace
}  // namespace trelin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace trelin;
  using namespace trelin::fuzz;
  if (size < 4) return 0;
  const std::vector<Change> changes = Changes(data, size);
  // The change made whole: the state after it.
  Reset();
  const State before = Files();
  {
    platform::Transaction whole(HarnessPlaces());
    if (!Fill(whole, changes)) return 0;
    FUZZ_EXPECT(whole.Commit());
  }
  const State after = Files();
  FUZZ_EXPECT(!Exists("trelin.journal"));
  // The change stopped.
  Reset();
  const std::size_t stop = data[0];
  if (stop == 0) {
    Stopping left(0);
    FUZZ_EXPECT(Fill(left, changes));
    left.Kill();
  } else {
    try {
      Stopping change(stop);
      FUZZ_EXPECT(Fill(change, changes));
      FUZZ_EXPECT(change.Commit());
    } catch (const Stopping::Stopped&) {
    }
  }
  if ((data[1] & 1) && Exists("trelin.journal")) {
    std::string journal = Get("trelin.journal");
    if (!journal.empty()) {
      journal[(data[2] | data[3] << 8) % journal.size()] ^= 0x5A;
      Put("trelin.journal", journal);
    }
  }
  const State stopped = Files();
  State seen;
  // A reader looks at the program's own files, never at a scenery file.
  for (const char* name : {kNames[0], kNames[1], kNames[2]}) {
    const platform::FileView view = platform::CommittedView(HarnessPlaces(), Folder() + name);
    std::string bytes = view.path.empty() || !platform::FileExists(view.path)
                            ? std::string("<none>")
                            : Get(view.path.substr(Folder().size()));
    if (bytes != "<none>") view.Apply(0, bytes.data(), bytes.size());
    seen[name] = bytes;
  }
  const platform::Recovery recovery = platform::RecoverChange(HarnessPlaces());
  const State settled = Files();
  const bool damaged = data[1] & 1;
  switch (recovery.result) {
    case platform::RecoveryResult::Refused:
      FUZZ_EXPECT(settled == stopped);
      return 0;
    case platform::RecoveryResult::RolledBack:
      // Only the temporaries go: a journal whose commit did not verify never moves a target.
      FUZZ_EXPECT(settled == stopped);
      FUZZ_EXPECT(damaged || settled == before);
      if (damaged) return 0;
      break;
    case platform::RecoveryResult::Finished:
      FUZZ_EXPECT(settled == after);
      break;
    case platform::RecoveryResult::Nothing:
      FUZZ_EXPECT(settled == before || settled == after);
  }
  FUZZ_EXPECT(!Exists("trelin.journal"));
  State settledOwn = settled;
  settledOwn.erase(kNames[3]);
  if (!(data[1] & 1)) FUZZ_EXPECT(seen == settledOwn);
  if (settled == after && after != before && stop != 0) {
    FUZZ_EXPECT(platform::UndoLast(HarnessPlaces()).result == platform::UndoResult::Done);
    FUZZ_EXPECT(Files() == before);
  }
  return 0;
}
