#pragma once
#include <set>
#include <string>

#include "base/feedback.h"

namespace trelin::cli {

// Messages as lines on stderr; progress on one self-overwriting stderr line, only when stderr
// is a terminal and --quiet was not given. Both in the console's encoding.
class CliFeedback : public Feedback {
 public:
  explicit CliFeedback(bool quiet);
  ~CliFeedback() override;
  void Message(const std::string& text) override;
  void Status(const std::string& text) override;
  void ShowProgress(const Progress& progress) override;
  void PumpEvents() override {}

 private:
  void EndProgress();
  bool progress_;
  bool shown_ = false;
  std::string text_;
};

// Passes every message on once: a command reads trelin.ini before it starts and again as the
// window's command does, and each read would report the same problem.
class OnceFeedback : public Feedback {
 public:
  explicit OnceFeedback(Feedback& target) : target_(target) {}
  void Message(const std::string& text) override {
    if (shown_.insert(text).second) target_.Message(text);
  }
  void Status(const std::string& text) override { target_.Status(text); }
  void ShowProgress(const Progress& progress) override { target_.ShowProgress(progress); }
  void PumpEvents() override { target_.PumpEvents(); }

 private:
  Feedback& target_;
  std::set<std::string> shown_;
};

}  // namespace trelin::cli
