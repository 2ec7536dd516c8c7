#pragma once
// The windows' output recorded instead of shown: messages and questions with the object name
// of the window that owns each, questions answered by `answer` (after `onAsk`, which stands for
// the time the user takes), choices by `choice`, the folder dialog by `folder`; status texts
// recorded and passed on to `target` (the window's Label1) when one is set, `onStatus` run
// after each one, so that a test can look at the window while a command runs.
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
    asking = true;
    if (onAsk) onAsk();
    asking = false;
    return answer;
  }
  void UpdateQuestion(const std::string& question) override {
    if (asking) updatedQuestions.push_back(question);
  }
  int Choose(QWidget* owner, const std::string& text,
             const std::vector<std::string>& answers) override {
    choices.push_back(text);
    owners.push_back(owner ? owner->objectName() : QString());
    offered = answers;
    return choice;
  }
  std::string ChooseFolder(QWidget*, const std::string& title, const std::string&) override {
    folderTitles.push_back(title);
    return folder;
  }
  void Status(const std::string& text) override {
    statuses.push_back(text);
    if (target) target->Status(text);
    if (onStatus) onStatus(text);
  }

  gui::UserOutput* target = nullptr;
  std::function<void(const std::string&)> onStatus;
  std::function<void()> onAsk;
  bool answer = false, asking = false;
  int choice = -1;
  std::string folder;
  std::vector<std::string> messages, questions, updatedQuestions, choices, folderTitles, statuses;
  std::vector<std::string> offered;  // the answers of the last choice
  QStringList owners;
};

}  // namespace trelin::test
