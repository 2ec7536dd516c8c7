// The simulator folder the user chooses in the window: which folder it is, and its one line in
// trelin.ini, written with every other byte kept, in the file's own encoding, read back by the
// reader as the same folder.
#include "settings/simulator_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/messages.h"
#include "platform/files.h"
#include "platform/undo_store.h"
#include "support/test_support.h"

namespace trelin {
namespace {

using test::ReadFile;
using test::TempFolder;
using test::WriteFile;
using Lines = decltype(Settings::SimulatorFolderLines);

TEST(SimulatorFolder, WrittenIntoTheLineTheReaderTakes) {
  struct Case {
    const char* name;
    std::string ini;
    Lines lines;  // as the reader finds them
    std::string expected;
  };
  const Case cases[] = {
      {"the value line replaced, the comment above it kept",
       "[Sciezka dostepu]\r\n// wpisz ponizej\r\n\r\n[Wartosc R]\r\n30\r\n",
       {3, 1},
       "[Sciezka dostepu]\r\n// wpisz ponizej\r\nC:\\Sym\\\r\n[Wartosc R]\r\n30\r\n"},
      {"a wrong folder replaced, LF line ends kept",
       "x\n[Sciezka dostepu]\nD:\\Old\n",
       {3, 2},
       "x\n[Sciezka dostepu]\nC:\\Sym\\\n"},
      {"lone CR line ends",
       "[Sciezka dostepu]\rold\r[Wartosc R]\r",
       {2, 1},
       "[Sciezka dostepu]\rC:\\Sym\\\r[Wartosc R]\r"},
      {"a last value line without a line end",
       "[Sciezka dostepu]\r\nold",
       {2, 1},
       "[Sciezka dostepu]\r\nC:\\Sym\\"},
      {"a title without a value line before the next section",
       "[Sciezka dostepu]\r\n[Wartosc R]\r\n30\r\n",
       {0, 1},
       "[Sciezka dostepu]\r\nC:\\Sym\\\r\n[Wartosc R]\r\n30\r\n"},
      {"a title at the end without a line end",
       "[Wartosc R]\n30\n[Sciezka dostepu]",
       {0, 3},
       "[Wartosc R]\n30\n[Sciezka dostepu]\nC:\\Sym\\\n"},
      {"no section: added at the end",
       "[Wartosc R]\r\n30",
       {0, 0},
       "[Wartosc R]\r\n30\r\n[Sciezka dostepu]\r\nC:\\Sym\\\r\n"},
      {"no file: only the section", "", {0, 0}, "[Sciezka dostepu]\r\nC:\\Sym\\\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WithSimulatorFolder(c.ini, c.lines, "C:\\Sym\\"), c.expected);
  }
}

class SimulatorFolderFile : public ::testing::Test {
 protected:
  SimulatorFolderFile() { std::filesystem::create_directories(tmp.Path() / "sim" / "Scenery"); }
  std::string Ini() const { return ReadFile(tmp / "trelin.ini"); }
  Settings ReadBack() const {
    Settings settings;
    NullFeedback quiet;
    ReadSettings(tmp.Folder(), settings, quiet);
    return settings;
  }
  std::string Sim() const { return tmp / "sim"; }
  TempFolder tmp;
};

// The folder the user picks is the simulator folder, or its scenery folder; anything else is
// refused.
TEST_F(SimulatorFolderFile, ChosenFolderOrItsSceneryFolder) {
  const std::string sep(1, platform::Separator());
  EXPECT_EQ(SimulatorFolderOf(Sim()), Sim() + sep);
  EXPECT_EQ(SimulatorFolderOf(Sim() + sep), Sim() + sep);
  EXPECT_EQ(SimulatorFolderOf(Sim() + sep + "Scenery"), Sim() + sep);
  EXPECT_EQ(SimulatorFolderOf(tmp.Folder()), "");
  EXPECT_EQ(SimulatorFolderOf(Sim() + sep + "Scenery" + sep + "nothing"), "");
}

// Every other byte kept, no undo generation, no journal left, and read back as that folder.
TEST_F(SimulatorFolderFile, WrittenThroughTheJournalAndReadBack) {
  const std::string before =
      "\xEF\xBB\xBF// Kraków\r\n[Sciezka dostepu]\r\n\r\n[Wartosc R]\r\n30\r\n";
  WriteFile(tmp / "trelin.ini", before);
  const std::string folder = Sim() + platform::Separator();
  ASSERT_EQ(WriteSimulatorFolder(tmp.Folder(), folder), "");
  std::string expected = before;
  expected.insert(expected.find("\r\n[Wartosc R]"), folder);
  EXPECT_EQ(Ini(), expected);
  EXPECT_TRUE(platform::UndoGenerations(tmp.Folder()).empty());
  EXPECT_FALSE(std::filesystem::exists(tmp / "trelin.journal"));
  EXPECT_EQ(platform::ResolvePath(ReadBack().SimulatorFolder), platform::ResolvePath(folder));
}

#ifndef _WIN32
// A host path with Polish letters (UTF-8 here) goes into a Windows-1250 file as that file's
// bytes, the reader gives it back as the host's; a letter the code page lacks is refused.
TEST_F(SimulatorFolderFile, InTheFilesOwnEncoding) {
  std::filesystem::create_directories(tmp.Path() / "Łódź" / "scenery");
  const std::string cp1250 = "// \xA3\xF3\x64\x9F\r\n[Sciezka dostepu]\r\n\r\n";  // "Łódź"
  WriteFile(tmp / "trelin.ini", cp1250);
  const std::string folder = tmp / "Łódź/";
  ASSERT_EQ(WriteSimulatorFolder(tmp.Folder(), folder), "");
  EXPECT_NE(Ini().find("\xA3\xF3\x64\x9F/\r\n"), std::string::npos);
  EXPECT_EQ(platform::ResolvePath(ReadBack().SimulatorFolder), folder);

  std::filesystem::create_directories(tmp.Path() / "Ω" / "scenery");
  const std::string written = Ini();
  EXPECT_EQ(WriteSimulatorFolder(tmp.Folder(), tmp / "Ω/"),
            msg::kFolderPrefix + (tmp / "Ω/") + msg::kFolderNotInEncodingSuffix);
  EXPECT_EQ(Ini(), written);
}
#endif

// A path that the reader would take otherwise than it is written is refused, nothing written.
TEST_F(SimulatorFolderFile, PathsTheFileCannotHoldAreRefused) {
  const std::string before = "[Sciezka dostepu]\r\n\r\n";
  WriteFile(tmp / "trelin.ini", before);
  for (const std::string path : {"C:\\a;b\\", "C:\\[x]\\", "\\\\serwer\\sym\\", "C:\\a  b\\"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(WriteSimulatorFolder(tmp.Folder(), path),
              msg::kFolderPrefix + path + msg::kFolderNotStorableSuffix);
    EXPECT_EQ(Ini(), before);
  }
}

}  // namespace
}  // namespace trelin
