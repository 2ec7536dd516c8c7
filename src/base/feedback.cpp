#include "base/feedback.h"

#include <algorithm>

namespace trelin {
namespace {

// The part of a status text before its first digit names its kind.
std::size_t KindLength(const std::string& text) {
  auto it = std::find_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  return static_cast<std::size_t>(it - text.begin());
}

bool SameKind(const std::string& a, const std::string& b) {
  std::size_t n = KindLength(a);
  return n == KindLength(b) && a.compare(0, n, b, 0, n) == 0;
}

}  // namespace

void StopPoint(Feedback& feedback) {
  if (feedback.StopRequested()) throw RunCancelled();
}

// The clock's origin is unspecified (on Linux, the boot): starting one interval back lets the
// first text through at once.
ThrottledStatus::ThrottledStatus(Feedback& target, std::chrono::milliseconds interval)
    : target_(target), interval_(interval), last_(std::chrono::steady_clock::now() - interval) {}

ThrottledStatus::~ThrottledStatus() {
  Flush();
}

void ThrottledStatus::Message(const std::string& text) {
  Flush();
  target_.Message(text);
}

void ThrottledStatus::Deliver(const std::string& text) {
  last_ = std::chrono::steady_clock::now();
  target_.Status(text);
  target_.PumpEvents();
}

void ThrottledStatus::Status(const std::string& text) {
  if (holding_ && (!SameKind(held_, text) || text.empty())) Flush();
  auto now = std::chrono::steady_clock::now();
  if (text.empty() || now - last_ >= interval_) {
    holding_ = false;
    Deliver(text);
    return;
  }
  held_ = text;
  holding_ = true;
}

void ThrottledStatus::Flush() {
  if (!holding_) return;
  holding_ = false;
  Deliver(held_);
}

}  // namespace trelin
