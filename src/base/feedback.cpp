/*
 * Passes a command's progress on to another Feedback at a limited rate, and turns a stop request
 * into an exception. ShowProgress either delivers at once or keeps the newest progress, which
 * Flush hands over later.
 */
#include "base/feedback.h"

namespace trelin {

void StopPoint(Feedback& feedback) {
  if (feedback.StopRequested()) throw RunCancelled();
}

// The clock's origin is unspecified (on Linux, the boot): starting one interval back lets the
// first progress through at once.
ThrottledFeedback::ThrottledFeedback(Feedback& target, std::chrono::milliseconds interval)
    : target_(target), interval_(interval), last_(std::chrono::steady_clock::now() - interval) {}

ThrottledFeedback::~ThrottledFeedback() {
  Flush();
}

void ThrottledFeedback::Message(const std::string& text) {
  Flush();
  target_.Message(text);
}

void ThrottledFeedback::Status(const std::string& text) {
  Flush();
  target_.Status(text);
  target_.PumpEvents();
}

void ThrottledFeedback::Deliver(const Progress& progress) {
  last_ = std::chrono::steady_clock::now();
  target_.ShowProgress(progress);
  target_.PumpEvents();
}

void ThrottledFeedback::ShowProgress(const Progress& progress) {
  // Flushing restarts the interval, so the new phase's first progress is usually held in turn.
  if (holding_ && held_.phase != progress.phase) Flush();
  if (std::chrono::steady_clock::now() - last_ >= interval_) {
    holding_ = false;
    Deliver(progress);
    return;
  }
  held_ = progress;
  heldItem_.assign(progress.item);
  // The held item is set from the member's own copy, as Flush may run after the caller's text is
  // gone.
  held_.item = heldItem_;
  holding_ = true;
}

void ThrottledFeedback::Flush() {
  if (!holding_) return;
  // Cleared before delivering, so a Flush reached again from the pumped events finds nothing to
  // repeat.
  holding_ = false;
  Deliver(held_);
}

}  // namespace trelin
