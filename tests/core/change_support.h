#pragma once
// A program folder and a simulator folder for the tests of changes through the journal: the
// program's own files, a scenery file, a change stopped after any of its steps, and every file
// of both folders with its bytes, to tell that nothing has changed.
#include <filesystem>
#include <map>
#include <string>

#include "platform/change_places.h"
#include "platform/transaction.h"
#include "support/test_support.h"

namespace trelin::test {

// Stops putting the change in place after `stopAfter` steps, as a kill there would.
class StoppedChange : public platform::Transaction {
 public:
  StoppedChange(const platform::ChangePlaces& places, std::size_t stopAfter)
      : Transaction(places), stopAfter_(stopAfter) {}
  struct Stopped {};

 protected:
  void AfterStep(std::size_t done) override {
    if (done == stopAfter_) throw Stopped{};
  }

 private:
  std::size_t stopAfter_;
};

// tmp/prog/ with trelin.scm and dane.bin, tmp/sim/scenery/linia.scn.
class ChangeFolders {
 public:
  ChangeFolders() { Reset(); }
  // The files as they start, and nothing else.
  void Reset() {
    std::filesystem::remove_all(tmp.Path() / "prog");
    std::filesystem::remove_all(tmp.Path() / "sim");
    WriteFile(Program("trelin.scm"), "old module\r\n");
    WriteFile(Program("dane.bin"), "0123456789");
    WriteFile(Scenery(), "include tory.scm end\r\n");
  }
  // Paths with the host's separators, as the program gives them back.
  std::string Program(const std::string& name) const { return Native("prog/" + name); }
  std::string Scenery(const std::string& name = "linia.scn") const {
    return Native("sim/scenery/" + name);
  }
  std::string Native(const std::string& relative) const {
    return (tmp.Path() / std::filesystem::path(relative).make_preferred()).string();
  }
  std::string ProgramFolder() const { return (tmp.Path() / "prog" / "").string(); }
  platform::ChangePlaces Places() const {
    return platform::ChangePlaces(ProgramFolder(), (tmp.Path() / "sim" / "").string());
  }
  // Every file below both folders with its bytes ("<folder>", "<link>" and "<special>" for the
  // others, which are not opened).
  std::map<std::string, std::string> Snapshot() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tmp.Path()))
      files[std::filesystem::relative(entry.path(), tmp.Path()).string()] =
          entry.is_symlink()        ? "<link>"
          : entry.is_directory()    ? "<folder>"
          : entry.is_regular_file() ? ReadFile(entry.path().string())
                                    : "<special>";
    return files;
  }

  TempFolder tmp;
};

}  // namespace trelin::test
