#include "platform/program_folder.h"

#include <cstdlib>

#include "platform/files.h"

#ifdef _WIN32
#include <process.h>
#define getpid _getpid
#else
#include <unistd.h>
#endif

namespace trelin::platform {
namespace {

constexpr const char* kSettingsName = "trelin.ini";
constexpr const char* kTemplateName = "trelin.ini.template";
constexpr const char* kExampleName = "przyklad";

// On Windows in the ANSI code page, as every other path of the program is taken.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string WithSeparator(std::string folder) {
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += Separator();
  return folder;
}

std::string UserFolder() {
#ifdef _WIN32
  std::string local = Environment("LOCALAPPDATA");
  return local.empty() ? local : WithSeparator(local) + "Trelin\\";
#else
  std::string data = Environment("XDG_DATA_HOME");
  if (!data.empty() && data[0] == '/') return WithSeparator(data) + "trelin/";
  std::string home = Environment("HOME");
  return home.empty() ? home : WithSeparator(home) + ".local/share/trelin/";
#endif
}

// Copies through a temporary name, so that a start that breaks off leaves no half file that
// would be taken for the user's configuration.
void CopyTemplate(const std::string& source, const std::string& folder) {
  const std::string temporary = folder + kSettingsName + ".new" + std::to_string(getpid());
  if (CopyFileBytes(source, temporary) && !FileExists(folder + kSettingsName) &&
      ReplaceFile(temporary, folder + kSettingsName))
    return;
  RemoveFile(temporary);
}

std::string FirstOf(const std::vector<std::string>& paths, bool (*exists)(const std::string&)) {
  for (const std::string& path : paths)
    if (exists(path)) return path;
  return "";
}

}  // namespace

ProgramFolderPlaces HostProgramFolderPlaces() {
  ProgramFolderPlaces places;
  places.executableFolder = ExecutableFolder();
  places.userFolder = UserFolder();
  const std::string& exe = places.executableFolder;
  const std::string sep(1, Separator());
  const std::string shared = exe + ".." + sep + "share" + sep + "trelin" + sep;
  places.templates = {exe + kTemplateName, shared + kTemplateName};
  places.examples = {exe + kExampleName, shared + kExampleName};
  return places;
}

std::string ChooseProgramFolder(const ProgramFolderPlaces& places) {
  const std::string& user = places.userFolder;
  if (user.empty() || FileExists(places.executableFolder + kSettingsName))
    return places.executableFolder;
  if (FileExists(user + kSettingsName)) return user;
  MakeFolders(user);
  // The example before trelin.ini, whose presence ends the first start: a start that breaks off
  // in between copies the example again the next time.
  const std::string example = FirstOf(places.examples, FolderExists);
  if (!example.empty()) CopyFolder(example, user + kExampleName);
  const std::string source = FirstOf(places.templates, FileExists);
  if (!source.empty()) CopyTemplate(source, user);
  return user;
}

std::string ExampleSimulatorFolder(const std::string& programFolder) {
  const std::string example = programFolder + kExampleName + Separator();
  return FolderExists(example + "scenery") ? example : "";
}

std::string ProgramFolder() {
  return ChooseProgramFolder(HostProgramFolderPlaces());
}

}  // namespace trelin::platform
