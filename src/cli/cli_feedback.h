#pragma once
#include <string>

#include "base/feedback.h"

namespace trelin::cli {

// Messages as lines on stderr; progress on one self-overwriting stderr line, only when stderr
// is a terminal and --quiet was not given.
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

}  // namespace trelin::cli
