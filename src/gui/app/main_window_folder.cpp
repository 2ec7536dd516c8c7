// The main window and the simulator folder: what the status line says while there is none,
// the first-start box that leads to one, and "Katalog symulatora...", which writes the folder
// the user chooses into trelin.ini.
#include <QListWidget>
#include <QPushButton>

#include "base/messages.h"
#include "gui/app/main_window.h"
#include "platform/files.h"
#include "platform/program_folder.h"
#include "settings/simulator_folder.h"

namespace trelin::app {

// Returns an empty text when a simulator folder is in use, which callers take as "nothing is
// missing". Otherwise it tells apart a folder never written down and one that is written but was
// not accepted.
std::string MainWindow::MissingSimulatorFolder() const {
  if (!settings_.SimulatorFolder.empty()) return "";
  if (settings_.SimulatorFolderAsWritten.empty()) return msg::kNoSimulatorFolder;
  // As the host names it: trelin.ini holds it the Windows way.
  return msg::kWrongSimulatorFolder + platform::ResolvePath(settings_.SimulatorFolderAsWritten) +
         msg::kWrongSimulatorFolderSuffix;
}

// Brings the controls that need a simulator folder in line with settings_, so it has to run after
// the settings were read.
void MainWindow::ShowSceneryFolder() {
  const bool usable = !settings_.SimulatorFolder.empty();
  ui_.wireSceneryButton->setEnabled(usable);
  ui_.electrifyButton->setEnabled(usable);
  ui_.sceneryList->setEnabled(usable);
  if (usable)
    ListSceneries();
  else
    ui_.sceneryList->clear();
  if (!usable) feedback_.Status(MissingSimulatorFolder());
}

void MainWindow::OfferSimulatorFolder() {
  const std::string missing = MissingSimulatorFolder();
  // Returning here keeps heldMessages_ for a later call; they are cleared only once they are part
  // of the text to be shown.
  if (missing.empty() || runner_.Running() || !state_.output) return;
  const std::string example = platform::ExampleSimulatorFolder(state_.programFolder);
  std::vector<std::string> answers = {msg::kChooseFolderAnswer};
  if (!example.empty()) answers.push_back(msg::kExampleAnswer);
  answers.push_back(msg::kLaterAnswer);
  const std::string text =
      heldMessages_ + missing + (example.empty() ? "" : msg::kFirstStartExample);
  heldMessages_.clear();
  const int answer = state_.output->Choose(this, text, answers);
  if (answer == 0) OnChooseSimulator();
  // Answer 1 is the example only if there is one. Without it the list is just choose and later, so
  // 1 then means later and nothing happens.
  if (answer == 1 && !example.empty()) UseSimulatorFolder(example);
}

void MainWindow::OnChooseSimulator() {
  if (runner_.Running() || !state_.output) return;
  // The dialog starts at the folder in use, or else at the one written in trelin.ini, even if that
  // was not accepted.
  const std::string start = !settings_.SimulatorFolder.empty() ? settings_.SimulatorFolder
                                                               : settings_.SimulatorFolderAsWritten;
  const std::string chosen = state_.output->ChooseFolder(this, msg::kChooseSimulatorFolder, start);
  if (!chosen.empty()) UseSimulatorFolder(chosen);
}

// Checks the choice before taking the lock, so a wrong folder is refused without one. The lock is
// then held to the end, over both the writing and the reading back.
void MainWindow::UseSimulatorFolder(const std::string& chosen) {
  const std::string folder = SimulatorFolderOf(chosen);
  if (folder.empty())
    return Refuse(msg::kNotSimulatorFolder + chosen + msg::kNotSimulatorFolderSuffix);
  const std::unique_ptr<HeldLock> lock = TakeLock(CommandLock::Access::Change);
  if (!lock) return;
  // An empty text means the folder was written; anything else is the reason to show, and settings_
  // stays as it was.
  if (std::string refusal = WriteSimulatorFolder(state_.programFolder, folder); !refusal.empty())
    return Refuse(refusal);
  // Reads the file back instead of setting the field, so that settings_ holds what trelin.ini now
  // gives.
  ReadSettings(state_.programFolder, settings_, feedback_);
  ShowSceneryFolder();
  // If the folder is still empty after reading back, ShowSceneryFolder has already said why, and
  // that message must stay.
  if (!settings_.SimulatorFolder.empty())
    feedback_.Status(msg::kSimulatorFolderSet + folder + msg::kSimulatorFolderSetSuffix);
}

}  // namespace trelin::app
