#include "platform/program_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/files.h"
#include "support/test_support.h"

namespace trelin {
namespace {

using platform::ChooseProgramFolder;
using platform::ProgramFolderPlaces;
using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

const std::string kSep(1, platform::Separator());

// An executable's folder, a user folder two levels below a fresh folder, and two template
// places of which only the second exists.
struct Places {
  TempFolder temp;
  ProgramFolderPlaces places;
  Places() {
    places.executableFolder = temp / "bin" + kSep;
    places.userFolder = temp / "data" + kSep + "trelin" + kSep;
    places.templates = {temp / "bin/trelin.ini.template", temp / "share/trelin.ini.template"};
    WriteFile(temp / "bin/trelin.exe", "program");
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
  EXPECT_EQ(ReadFile(p.User("trelin.ini")), "[Sciezka dostepu]\r\n\r\n");
  // Only trelin.ini: no temporary is left beside it.
  int entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(p.places.userFolder)) {
    EXPECT_EQ(e.path().filename().string(), "trelin.ini");
    ++entries;
  }
  EXPECT_EQ(entries, 1);
}

TEST(ProgramFolder, LaterStartsKeepTheUsersFiles) {
  Places p;
  const std::string files[] = {"trelin.ini", "trelin.scm", "dane.bin"};
  for (const auto& name : files) WriteFile(p.User(name), "the user's " + name);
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
    std::filesystem::create_directories(p.places.templates[0]);
    EXPECT_EQ(ChooseProgramFolder(p.places), p.places.userFolder);
    EXPECT_EQ(ReadFile(p.User("trelin.ini")), "[Sciezka dostepu]\r\n\r\n");
  }
  {
    SCOPED_TRACE("the host names no user folder: the executable's folder, as before");
    Places p;
    p.places.userFolder.clear();
    EXPECT_EQ(ChooseProgramFolder(p.places), p.places.executableFolder);
  }
  {
    SCOPED_TRACE("a file where the user folder should be: nothing is overwritten");
    Places p;
    WriteFile(p.temp / "data/trelin", "a file");
    EXPECT_EQ(ChooseProgramFolder(p.places), p.places.userFolder);
    EXPECT_EQ(ReadFile(p.temp / "data/trelin"), "a file");
  }
}

// Sets an environment variable for the life of the object and puts back what was there.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    Set(value);
  }
  ~ScopedEnvironment() { Set(old_); }

 private:
  void Set(const std::optional<std::string>& value) {
#ifdef _WIN32
    _putenv_s(name_, value ? value->c_str() : "");
#else
    if (value)
      setenv(name_, value->c_str(), 1);
    else
      unsetenv(name_);
#endif
  }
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
  ScopedEnvironment home("HOME", std::nullopt);
#else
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
    ScopedEnvironment home("HOME", c.home);
    ScopedEnvironment data("XDG_DATA_HOME", c.data);
#endif
    const ProgramFolderPlaces places = platform::HostProgramFolderPlaces();
    EXPECT_EQ(places.executableFolder, exe);
    EXPECT_EQ(places.userFolder, c.user);
    ASSERT_EQ(places.templates.size(), 2u);
    EXPECT_EQ(places.templates[0], exe + "trelin.ini.template");
    EXPECT_EQ(places.templates[1],
              exe + ".." + kSep + "share" + kSep + "trelin" + kSep + "trelin.ini.template");
  }
}

}  // namespace
}  // namespace trelin
