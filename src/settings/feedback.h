#pragma once
// How the core talks to the user: the caller (window, CLI, test) provides these.
#include <chrono>
#include <string>

namespace trelin {

class Feedback {
 public:
  virtual ~Feedback() = default;
  // A message the user must read (a message box with OK in the window).
  virtual void Message(const std::string& text) = 0;
  // The status text (the main window's status label).
  virtual void Status(const std::string& text) = 0;
  // Lets pending window events through.
  virtual void PumpEvents() = 0;
};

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
