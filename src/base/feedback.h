#pragma once
// How the core talks to the user: the caller (window, CLI, test) provides these.
#include <chrono>
#include <string>

#include "base/errors.h"
#include "base/progress.h"

namespace trelin {

class Feedback {
 public:
  virtual ~Feedback() = default;
  // A message the user must read (a message box with OK in the window).
  virtual void Message(const std::string& text) = 0;
  // The status text (the main window's status label); the empty text clears it.
  virtual void Status(const std::string& text) = 0;
  // How far a long command has come (the status label and the progress bar).
  virtual void ShowProgress(const Progress& progress) = 0;
  // Lets pending window events through.
  virtual void PumpEvents() = 0;
  // True once the user has asked the running command to stop (another thread may ask).
  virtual bool StopRequested() { return false; }
};

// Shows nothing and never asks to stop: for work whose feedback nobody reads.
class NullFeedback : public Feedback {
 public:
  void Message(const std::string&) override {}
  void Status(const std::string&) override {}
  void ShowProgress(const Progress&) override {}
  void PumpEvents() override {}
};

// A stop point of a long command: throws RunCancelled when `feedback` has been asked to stop.
void StopPoint(Feedback& feedback);

// Passes progress on at most every `interval`, so that a long run does not repaint per pole:
// progress of the phase held back is held, and progress of another phase, a status text, a
// message or the end of the scope first deliver the held one, so that the last progress of
// each phase always arrives. Status texts and messages pass at once.
class ThrottledFeedback : public Feedback {
 public:
  explicit ThrottledFeedback(Feedback& target,
                             std::chrono::milliseconds interval = std::chrono::milliseconds(50));
  ~ThrottledFeedback() override;
  void Message(const std::string& text) override;
  void Status(const std::string& text) override;
  void ShowProgress(const Progress& progress) override;
  void PumpEvents() override {}
  bool StopRequested() override { return target_.StopRequested(); }
  // Delivers held progress now.
  void Flush();

 private:
  void Deliver(const Progress& progress);

  Feedback& target_;
  std::chrono::milliseconds interval_;
  std::chrono::steady_clock::time_point last_{};
  Progress held_;
  std::string heldItem_;
  bool holding_ = false;
};

}  // namespace trelin
