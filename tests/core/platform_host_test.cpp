#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/files.h"
#include "platform/line_reader.h"
#include "platform/text_writer.h"
#include "support/test_support.h"

#ifdef _WIN32
#include <windows.h>
#undef ReplaceFile
#endif

namespace trelin::platform {
namespace {

// `text` spelled as the host's narrow file functions take it: the ANSI code page on Windows,
// UTF-8 elsewhere. Empty when the code page lacks one of its characters.
std::string HostBytes(const std::wstring& text) {
#ifdef _WIN32
  BOOL lossy = FALSE;
  int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(),
                              static_cast<int>(text.size()), nullptr, 0, nullptr, &lossy);
  if (lossy || n <= 0) return {};
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), static_cast<int>(text.size()),
                      out.data(), n, nullptr, nullptr);
  return out;
#else
  std::string out;
  for (wchar_t c : text) {
    auto u = static_cast<unsigned>(c);
    if (u < 0x80) {
      out += static_cast<char>(u);
    } else {  // the test's names stay below U+0800
      out += static_cast<char>(0xC0 | (u >> 6));
      out += static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  return out;
#endif
}

// Sceneries live in folders with national letters. "š" is byte 0x9A in both Central and Western
// European code pages, where Latin-1 has a control character; "ó" is 0xF3 in both.
TEST(PlatformHost, NonAsciiNamesAgreeWithFopen) {
  std::string folderName = HostBytes(L"Ko\u0161ice");
  std::string fileName = HostBytes(L"Wsch\u00f3d.scn");
  if (folderName.empty() || fileName.empty())
    GTEST_SKIP() << "the system's code page has no \u0161 or \u00f3";
  test::TempFolder temp;
  std::string folder = temp.Folder() + folderName;
  ASSERT_TRUE(FolderExists(temp.Folder()));
  EXPECT_FALSE(FolderExists(folder));
#ifdef _WIN32
  // Made through the wide name, so that only the core's narrow spelling is under test.
  ASSERT_TRUE(CreateDirectoryW((temp.Path().wstring() + L"\\Ko\u0161ice").c_str(), nullptr));
#else
  std::filesystem::create_directory(folder);
#endif
  ASSERT_TRUE(FolderExists(folder));
  std::string path = folder + Separator() + fileName;

  TextWriter out;
  ASSERT_TRUE(out.Open(path, TextWriter::Mode::Truncate));
  out.WriteLine("include x.inc");
  ASSERT_TRUE(out.Close());
  EXPECT_TRUE(FileExists(path));
  EXPECT_EQ(FileLength(path), 15);

  auto names = ListFiles(folder, ".SCN");
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0], fileName);
  LineReader in;
  ASSERT_TRUE(in.Open(folder + Separator() + names[0]));
  std::string_view line;
  ASSERT_EQ(in.Next(line), LineReader::Result::Line);
  EXPECT_EQ(line, "include x.inc");
  in.Close();

  EXPECT_TRUE(RemoveFile(path));
  EXPECT_FALSE(FileExists(path));
  EXPECT_TRUE(ListFiles(folder, ".scn").empty());
}

// The window and trelin-cli take their program folder from it when none is given.
TEST(PlatformHost, ExecutableFolderHoldsTheRunningProgram) {
  const std::string folder = ExecutableFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), Separator());
  EXPECT_TRUE(std::filesystem::path(folder).is_absolute()) << folder;
  EXPECT_TRUE(FolderExists(folder)) << folder;
#ifdef _WIN32
  EXPECT_TRUE(FileExists(folder + "trelin_core_tests.exe")) << folder;
#else
  EXPECT_TRUE(FileExists(folder + "trelin_core_tests")) << folder;
#endif
}

// A file rewritten in place, its length kept, a moment later has another write time: the plan
// window tells a change by it (MinGW's std::filesystem gives whole seconds).
TEST(PlatformHost, WriteTimeTellsAChangeWithinASecond) {
  test::TempFolder temp;
  const std::string path = temp / "dane.bin";
  EXPECT_EQ(FileWriteTime(path), -1);
  test::WriteFile(path, "first");
  const std::int64_t first = FileWriteTime(path);
  EXPECT_GE(first, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  test::WriteFile(path, "again");
  EXPECT_NE(FileWriteTime(path), first);
}

}  // namespace
}  // namespace trelin::platform
