/*
 * Checks which folder the program works in and how that folder is filled at a first start, by
 * running the real functions on a temporary folder. The tests of the choice build a Places, alter
 * the disk or the places for the case at hand, call ChooseProgramFolder and then read back what it
 * left. The order it keeps is: a trelin.ini beside the executable wins, then the user folder, and
 * the executable's folder again when no user folder is named. The test of the host's places goes
 * the other way, from environment variables to the paths the choice would be given.
 */
#include "platform/program_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/test_support.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace trelin {
namespace {

using platform::ChooseProgramFolder;
using platform::ProgramFolderPlaces;
using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

// A string and not a character, so it joins onto paths with +. The executable's and the user
// folder end with it, so a file name is appended to them as it is.
const std::string kSep(1, platform::Separator());

// An executable's folder, a user folder two levels below a fresh folder, and two template
// places of which only the second exists.
struct Places {
  TempFolder temp;
  ProgramFolderPlaces places;
  Places() {
    places.executableFolder = temp / "bin" + kSep;
    // Only a name: neither level exists on the disk yet, so a test begins as a first start unless
    // it writes a trelin.ini itself.
    places.userFolder = temp / "data" + kSep + "trelin" + kSep;
    places.templates = {temp / "bin/trelin.ini.template", temp / "share/trelin.ini.template"};
    WriteFile(temp / "bin/trelin.exe", "program");
    // Tests compare this text byte for byte, so a copy that changed the CRLF line ends would fail.
    WriteFile(places.templates[1], "[Sciezka dostepu]\r\n\r\n");
  }
  std::string User(const std::string& name) const { return places.userFolder + name; }
};

TEST(ProgramFolder, PortableCopyKeepsTheExecutablesFolder) {
  Places p;
  WriteFile(p.places.executableFolder + "trelin.ini", "portable");
  EXPECT_EQ(ChooseProgramFolder(p.places), p.places.executableFolder);
  EXPECT_FALSE(platform::FolderExists(p.places.userFolder)) << "nothing made for a portable copy";
}

TEST(ProgramFolder, FirstStartMakesTheUserFolderFromTheTemplate) {
  Places p;
  EXPECT_EQ(ChooseProgramFolder(p.places), p.places.userFolder);
  // The first template place is missing, so this text can only have come from the second.
  EXPECT_EQ(ReadFile(p.User("trelin.ini")), "[Sciezka dostepu]\r\n\r\n");
  // Only trelin.ini: no temporary is left beside it.
  int entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(p.places.userFolder)) {
    EXPECT_EQ(e.path().filename().string(), "trelin.ini");
    ++entries;
  }
  // An empty folder would give the loop above nothing to check.
  EXPECT_EQ(entries, 1);
}

// A shipped example: a simulator folder with a scenery in its scenery folder and a nested folder.
void ShipExample(const std::string& folder) {
  WriteFile(folder + kSep + "scenery" + kSep + "demo.scn", "include Tracks/Luk.scm end\r\n");
  // A lone byte B3 is not valid UTF-8, so a copy that re-encoded the text would show.
  WriteFile(folder + kSep + "scenery" + kSep + "Tracks" + kSep + "Luk.scm", "// \xB3uk\r\n");
}

TEST(ProgramFolder, FirstStartCopiesTheExampleIntoTheUserFolder) {
  Places p;
  // Only the second place gets an example, so the missing first one has to be passed over.
  p.places.examples = {p.temp / "bin/przyklad", p.temp / "share/przyklad"};
  ShipExample(p.places.examples[1]);
  ASSERT_EQ(ChooseProgramFolder(p.places), p.places.userFolder);
  const std::string example = platform::ExampleSimulatorFolder(p.places.userFolder);
  EXPECT_EQ(example, p.User("przyklad") + kSep);
  EXPECT_EQ(ReadFile(example + "scenery" + kSep + "demo.scn"), "include Tracks/Luk.scm end\r\n");
  EXPECT_EQ(ReadFile(example + "scenery" + kSep + "Tracks" + kSep + "Luk.scm"), "// \xB3uk\r\n");
  EXPECT_EQ(ReadFile(p.User("trelin.ini")), "[Sciezka dostepu]\r\n\r\n");
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(p.places.userFolder))
    names.push_back(e.path().filename().string());
  // A directory iterator gives its entries in no set order.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"przyklad", "trelin.ini"})) << "no temporary left";
}

TEST(ProgramFolder, TheExampleIsCopiedOnlyAtTheFirstStartAndNeverOverwritten) {
  {
    SCOPED_TRACE("a later start does not bring back an example the user removed");
    Places p;
    p.places.examples = {p.temp / "share/przyklad"};
    ShipExample(p.places.examples[0]);
    // A trelin.ini in the user folder is what makes this a later start; without it the example
    // would be copied.
    WriteFile(p.User("trelin.ini"), "the user's");
    EXPECT_EQ(ChooseProgramFolder(p.places), p.places.userFolder);
    EXPECT_FALSE(platform::FolderExists(p.User("przyklad")));
    EXPECT_EQ(platform::ExampleSimulatorFolder(p.places.userFolder), "");
  }
  {
    SCOPED_TRACE("a przyklad of the user's before the first start keeps its files");
    Places p;
    p.places.examples = {p.temp / "share/przyklad"};
    ShipExample(p.places.examples[0]);
    WriteFile(p.User("przyklad/scenery/demo.scn"), "the user's scenery");
    EXPECT_EQ(ChooseProgramFolder(p.places), p.places.userFolder);
    EXPECT_EQ(ReadFile(p.User("przyklad/scenery/demo.scn")), "the user's scenery");
    // The example comes whole or not at all: its files are not merged into a folder that is
    // already there, not even those the user lacks.
    EXPECT_FALSE(platform::FileExists(p.User("przyklad/scenery/Tracks/Luk.scm")));
    EXPECT_EQ(ReadFile(p.User("trelin.ini")), "[Sciezka dostepu]\r\n\r\n");
  }
}

TEST(ProgramFolder, ExampleSimulatorFolderNeedsAScenery) {
  TempFolder temp;
  const std::string program = temp.Folder();
  EXPECT_EQ(platform::ExampleSimulatorFolder(program), "") << "no example at all";
  // A .scn directly in przyklad does not count. It stays there when the example is added below,
  // and does no harm.
  WriteFile(temp / "przyklad/demo.scn", "a scenery outside a scenery folder");
  EXPECT_EQ(platform::ExampleSimulatorFolder(program), "");
  ShipExample(temp / "przyklad");
  EXPECT_EQ(platform::ExampleSimulatorFolder(program), program + "przyklad" + kSep)
      << "the portable copy's example beside the program";
}

TEST(ProgramFolder, CopyFolderMakesAWholeCopyOrNone) {
  TempFolder temp;
  ShipExample(temp / "source");
  EXPECT_TRUE(platform::CopyFolder(temp / "source", temp / "copy"));
  EXPECT_EQ(ReadFile(temp / "copy/scenery/Tracks/Luk.scm"), "// \xB3uk\r\n");
  // An existing target is refused, not merged into or replaced.
  EXPECT_FALSE(platform::CopyFolder(temp / "source", temp / "copy")) << "the copy exists";
  EXPECT_FALSE(platform::CopyFolder(temp / "missing", temp / "other"));
  EXPECT_FALSE(platform::FolderExists(temp / "other"));
#ifndef _WIN32
  SCOPED_TRACE("a link is passed over, and an unreadable folder leaves nothing behind");
  std::filesystem::create_symlink("/etc/passwd", temp / "source/scenery/passwd");
  EXPECT_TRUE(platform::CopyFolder(temp / "source", temp / "linked"));
  // The link is neither followed nor copied: either would leave an entry of this name.
  EXPECT_EQ(platform::KindOf(temp / "linked/scenery/passwd"), platform::PathKind::Missing);
  // Root reads a folder whatever its permissions, so the copy would succeed and the expected
  // failure would not come.
  if (geteuid() != 0) {
    std::filesystem::permissions(temp / "source/scenery/Tracks", std::filesystem::perms::none);
    EXPECT_FALSE(platform::CopyFolder(temp / "source", temp / "unreadable"));
    // Without its permissions back, the folder could not be listed or emptied by its owner when it
    // is to be removed.
    std::filesystem::permissions(temp / "source/scenery/Tracks", std::filesystem::perms::owner_all);
    // Neither the target nor a partial copy under another name remains.
    EXPECT_EQ(test::FolderNames(temp), (std::vector<std::string>{"copy", "linked", "source"}));
  }
#endif
}

TEST(ProgramFolder, LaterStartsKeepTheUsersFiles) {
  Places p;
  const std::string files[] = {"trelin.ini", "trelin.scm", "dane.bin"};
  for (const auto& name : files) WriteFile(p.User(name), "the user's " + name);
  // Now the first template exists too, and its text would show in trelin.ini if a later start
  // copied it again.
  WriteFile(p.places.templates[0], "a newer template");
  EXPECT_EQ(ChooseProgramFolder(p.places), p.places.userFolder);
  for (const auto& name : files) EXPECT_EQ(ReadFile(p.User(name)), "the user's " + name);
}

TEST(ProgramFolder, FallsBackWhenThereIsNoTemplateOrNoUserFolder) {
  {
    SCOPED_TRACE("no template: the folder is made, and reading it reports the missing file");
    Places p;
    std::filesystem::remove(p.places.templates[1]);
    EXPECT_EQ(ChooseProgramFolder(p.places), p.places.userFolder);
    EXPECT_TRUE(platform::FolderExists(p.places.userFolder));
    EXPECT_FALSE(platform::FileExists(p.User("trelin.ini")));
  }
  {
    SCOPED_TRACE("a template that is a folder is passed over");
    Places p;
    // A check that only asks whether the path exists would take this folder for the template and
    // never reach the second place.
    std::filesystem::create_directories(p.places.templates[0]);
    EXPECT_EQ(ChooseProgramFolder(p.places), p.places.userFolder);
    EXPECT_EQ(ReadFile(p.User("trelin.ini")), "[Sciezka dostepu]\r\n\r\n");
  }
  {
    SCOPED_TRACE("the host names no user folder: the executable's folder, as before");
    Places p;
    // An empty name stands for no user folder. The executable's folder is then chosen even though
    // it holds no trelin.ini.
    p.places.userFolder.clear();
    EXPECT_EQ(ChooseProgramFolder(p.places), p.places.executableFolder);
  }
  {
    SCOPED_TRACE("a file where the user folder should be: nothing is overwritten");
    Places p;
    WriteFile(p.temp / "data/trelin", "a file");
    // The user folder is still the answer although it cannot be made; there is no falling back to
    // the executable's folder.
    EXPECT_EQ(ChooseProgramFolder(p.places), p.places.userFolder);
    EXPECT_EQ(ReadFile(p.temp / "data/trelin"), "a file");
  }
}

// Sets an environment variable for the life of the object and puts back what was there.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::optional<std::string>& value) : name_(name) {
    // The old value is copied before Set changes the variable, as getenv's pointer may not outlive
    // that. A variable that was not set leaves old_ empty, and the destructor then unsets it.
    if (const char* old = std::getenv(name)) old_ = old;
    Set(value);
  }
  ~ScopedEnvironment() { Set(old_); }

 private:
  void Set(const std::optional<std::string>& value) {
#ifdef _WIN32
    // On Windows an empty value removes the variable, so unset and empty are the same here.
    _putenv_s(name_, value ? value->c_str() : "");
#else
    if (value)
      setenv(name_, value->c_str(), 1);
    else
      unsetenv(name_);
#endif
  }
  // Not owned: the name must outlive the object, as the string literals passed here do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(ProgramFolder, HostPlacesFollowTheEnvironment) {
  const std::string exe = platform::ExecutableFolder();
  struct Case {
    const char* name;
    std::optional<std::string> home, data;  // HOME and XDG_DATA_HOME, or LOCALAPPDATA
    std::string user;
  };
#ifdef _WIN32
  const Case cases[] = {
      {"local application data",
       {},
       "C:\\Users\\Ala\\AppData\\Local",
       "C:\\Users\\Ala\\AppData\\Local\\Trelin\\"},
      {"with a trailing backslash", {}, "C:\\Local\\", "C:\\Local\\Trelin\\"},
      {"none", {}, std::nullopt, ""},
  };
  // Unset for the whole test, so the expected folders can come from LOCALAPPDATA alone.
  ScopedEnvironment home("HOME", std::nullopt);
#else
  // An absolute XDG_DATA_HOME gets "trelin/" added directly, while HOME gets
  // ".local/share/trelin/". With neither, the user folder is empty, which ChooseProgramFolder
  // takes as none.
  const Case cases[] = {
      {"home", "/home/ala", std::nullopt, "/home/ala/.local/share/trelin/"},
      {"home with a trailing slash", "/home/ala/", std::nullopt, "/home/ala/.local/share/trelin/"},
      {"XDG_DATA_HOME first", "/home/ala", "/data/ala", "/data/ala/trelin/"},
      {"a relative XDG_DATA_HOME is ignored", "/home/ala", "data",
       "/home/ala/.local/share/trelin/"},
      {"no home at all", std::nullopt, std::nullopt, ""},
  };
#endif
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
#ifdef _WIN32
    ScopedEnvironment data("LOCALAPPDATA", c.data);
#else
    // Both are set or unset in each round, so the values of the machine running the test cannot
    // leak into a case.
    ScopedEnvironment home("HOME", c.home);
    ScopedEnvironment data("XDG_DATA_HOME", c.data);
#endif
    const ProgramFolderPlaces places = platform::HostProgramFolderPlaces();
    EXPECT_EQ(places.executableFolder, exe);
    EXPECT_EQ(places.userFolder, c.user);
    // The ".." stays in the path: the places are compared as text, not as resolved folders.
    const std::string shared = exe + ".." + kSep + "share" + kSep + "trelin" + kSep;
    EXPECT_EQ(places.templates, (std::vector<std::string>{exe + "trelin.ini.template",
                                                          shared + "trelin.ini.template"}));
    EXPECT_EQ(places.examples, (std::vector<std::string>{exe + "przyklad", shared + "przyklad"}));
  }
}

}  // namespace
}  // namespace trelin
