#pragma once
// The steps that put a committed change in place (journal_format.h), and how far the files show
// a change to have gone. Internal to the units of a change.
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/journal_format.h"
#include "platform/text_writer.h"

namespace trelin::platform::journal {

// The state of the bytes written to `out`.
FileState WrittenState(const TextWriter& out);
// The state of `path` now, its bytes hashed; nothing for a symbolic link, a folder, a special
// file or a file that cannot be read, or when `stop` turns true meanwhile.
std::optional<FileState> StateOf(const std::string& path, const std::atomic<bool>* stop = nullptr);
// The states of the regular file `path` with the old bytes of every piece put in and with their
// new bytes put in, from one reading; false when it cannot be read.
bool PieceStates(const std::string& path, const std::vector<Piece>& pieces, FileState& withOld,
                 FileState& withNew);
// The state of `path` with `appended` after its bytes; nothing when it cannot be read.
std::optional<FileState> AppendedState(const std::string& path, std::string_view appended);

// A fresh identifier for a change.
std::uint64_t NewIdentifier();

// Does the step; false on a failure of the host. A Patch or an Append may be done again over
// what a kill left of it.
bool ApplyStep(const Step& step);

// The files of a list of steps and their states after each number of steps done.
class ChangeCourse {
 public:
  // False when the steps do not follow from one another: a step records a state of a file that
  // the steps before it did not leave (no journal this program wrote).
  bool Build(const std::vector<Step>& steps);
  // How many steps the files show done (the largest such count; a Patch or an Append cut short
  // counts as not done), or -1 when they are in none of the states the change goes through:
  // `differs` is then the first file, in the order the steps name them, that does not fit.
  // Reads each file once, hashing it when its length fits a state.
  int StepsDone(std::string& differs) const;

 private:
  struct File {
    std::string path;
    std::vector<FileState> states;  // states[k]: after k steps
  };
  // The step counts at which `file` fits, by the files as they are.
  std::vector<bool> FitsAt(const File& file) const;
  // Whether `file` is as step `k` (a Patch or an Append of it) leaves it when cut short.
  bool CutShort(const File& file, std::size_t k) const;

  const std::vector<Step>* steps_ = nullptr;
  std::vector<File> files_;
};

}  // namespace trelin::platform::journal
