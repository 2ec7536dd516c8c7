#pragma once
// The windows' output recorded instead of shown: messages and questions with the object name
// of the window that owns each, questions answered by `answer`; status texts recorded and
// passed on to `target` (the window's Label1) when one is set, `onStatus` run after each one,
// so that a test can look at the window while a command runs.
#include <QStringList>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "gui/shared/user_output.h"

namespace trelin::test {

class RecordingOutput : public gui::UserOutput {
 public:
  void Message(QWidget* owner, const std::string& text) override {
    messages.push_back(text);
    owners.push_back(owner ? owner->objectName() : QString());
  }
  bool Ask(QWidget* owner, const std::string& question) override {
    questions.push_back(question);
    owners.push_back(owner ? owner->objectName() : QString());
    return answer;
  }
  void Status(const std::string& text) override {
    statuses.push_back(text);
    if (target) target->Status(text);
    if (onStatus) onStatus(text);
  }

  gui::UserOutput* target = nullptr;
  std::function<void(const std::string&)> onStatus;
  bool answer = false;
  std::vector<std::string> messages, questions, statuses;
  QStringList owners;
};

}  // namespace trelin::test
