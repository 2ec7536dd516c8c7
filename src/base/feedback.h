#pragma once
// How the core talks to the user: the caller (window, CLI, test) provides these.
#include <chrono>
#include <stdexcept>
#include <string>

namespace trelin {

// A command stopped at the user's request, at one of its stop points. It has changed nothing:
// what it would write takes effect only at its end.
class RunCancelled : public std::runtime_error {
 public:
  RunCancelled() : std::runtime_error("stopped at the user's request") {}
};

class Feedback {
 public:
  virtual ~Feedback() = default;
  // A message the user must read (a message box with OK in the window).
  virtual void Message(const std::string& text) = 0;
  // The status text (the main window's status label).
  virtual void Status(const std::string& text) = 0;
  // Lets pending window events through.
  virtual void PumpEvents() = 0;
  // True once the user has asked the running command to stop (another thread may ask).
  virtual bool StopRequested() { return false; }
};

// A stop point of a long command: throws RunCancelled when `feedback` has been asked to stop.
void StopPoint(Feedback& feedback);

// Passes status texts on at most every `interval`, so that a long run does not repaint per
// pole. A text of another kind than the one held back (another text before its first digit)
// first delivers the held one, and the empty text delivers everything: the last text of each
// kind always arrives. Messages pass at once.
class ThrottledStatus : public Feedback {
 public:
  explicit ThrottledStatus(Feedback& target,
                           std::chrono::milliseconds interval = std::chrono::milliseconds(50));
  ~ThrottledStatus() override;
  void Message(const std::string& text) override;
  void Status(const std::string& text) override;
  void PumpEvents() override {}
  bool StopRequested() override { return target_.StopRequested(); }
  // Delivers a held text now.
  void Flush();

 private:
  void Deliver(const std::string& text);

  Feedback& target_;
  std::chrono::milliseconds interval_;
  std::chrono::steady_clock::time_point last_{};
  std::string held_;
  bool holding_ = false;
};

}  // namespace trelin
