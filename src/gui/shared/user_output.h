#pragma once
// Where the windows' messages and status texts go: message boxes and the main window's status
// line in the program, a recording in the tests. Called on the window thread only.
#include <string>

class QWidget;

namespace trelin::gui {

class UserOutput {
 public:
  virtual ~UserOutput() = default;
  // A message the user must read, in a message box over `owner`, the window that asks.
  virtual void Message(QWidget* owner, const std::string& text) = 0;
  // A question with the answers "Tak" and "Nie", over `owner`; true for "Tak".
  virtual bool Ask(QWidget* owner, const std::string& question) = 0;
  // The main window's status line.
  virtual void Status(const std::string& text) = 0;
};

}  // namespace trelin::gui
