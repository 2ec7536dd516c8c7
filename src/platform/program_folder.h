#pragma once
// Where the program keeps trelin.ini, trelin.scm and dane.bin: beside the executable for a
// portable copy, in the user's own folder for an installed one.
#include <string>
#include <vector>

namespace trelin::platform {

struct ProgramFolderPlaces {
  std::string executableFolder;        // with a trailing separator
  std::string userFolder;              // with a trailing separator; "" when the host names none
  std::vector<std::string> templates;  // trelin.ini templates; the first that exists is copied
  std::vector<std::string> examples;   // shipped example simulator folders; likewise
};

// The running program's places: its executable's folder; %LOCALAPPDATA%\Trelin\ on Windows,
// $XDG_DATA_HOME/trelin/ (when absolute) or $HOME/.local/share/trelin/ elsewhere; the template
// trelin.ini.template beside the executable or in ../share/trelin/ from it, and the example
// "przyklad" in the same two places.
ProgramFolderPlaces HostProgramFolderPlaces();

// The executable's folder when it holds trelin.ini (or when there is no user folder); otherwise
// the user folder, which is created when missing and given a trelin.ini copied from the first
// template that exists when it has none. That first start also copies the first example that
// exists into the user folder as "przyklad", so that the user can wire it and install into it;
// a "przyklad" already there is kept. A trelin.ini already there is never touched. When the
// folder cannot be made or nothing can be copied, the user folder is still returned, and reading
// the configuration reports the missing trelin.ini.
std::string ChooseProgramFolder(const ProgramFolderPlaces& places);

// The example scenery's simulator folder in `programFolder` (its "przyklad" holding a scenery
// folder), with a trailing separator: the folder to offer for [Sciezka dostepu] when the user
// has none. "" when the program folder holds no example.
std::string ExampleSimulatorFolder(const std::string& programFolder);

// ChooseProgramFolder(HostProgramFolderPlaces()): the program folder of the window and of
// trelin-cli without --folder.
std::string ProgramFolder();

}  // namespace trelin::platform
