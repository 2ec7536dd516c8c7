#pragma once
// Where the windows' messages and status texts go: message boxes and the main window's status
// line in the program, a recording in the tests. Called on the window thread only.
#include <string>
#include <vector>

class QWidget;

namespace trelin::gui {

class UserOutput {
 public:
  virtual ~UserOutput() = default;
  // A message the user must read, in a message box over `owner`, the window that asks.
  virtual void Message(QWidget* owner, const std::string& text) = 0;
  // A question with the answers "Tak" and "Nie", over `owner`; true for "Tak".
  virtual bool Ask(QWidget* owner, const std::string& question) = 0;
  // While a question is open: what it asks about has changed, and it now asks `question`.
  virtual void UpdateQuestion(const std::string& /*question*/) {}
  // A message with a button for each of `answers`, over `owner`; the index of the one pressed,
  // -1 when the box was closed otherwise (an output that shows no boxes: always).
  virtual int Choose(QWidget* /*owner*/, const std::string& /*text*/,
                     const std::vector<std::string>& /*answers*/) {
    return -1;
  }
  // A folder chosen in the system's folder dialog titled `title`, opened at `start`; the
  // host's path of the folder, "" when none was chosen (an output without dialogs: always).
  virtual std::string ChooseFolder(QWidget* /*owner*/, const std::string& /*title*/,
                                   const std::string& /*start*/) {
    return "";
  }
  // The main window's status line.
  virtual void Status(const std::string& text) = 0;
};

}  // namespace trelin::gui
