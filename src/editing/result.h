#pragma once
// What every editing command gives back.
#include <string>
#include <utility>

#include "base/feedback.h"

namespace trelin::editing {

enum class Outcome {
  Done,
  Refused,  // a check or the file policy refused: nothing changed, the user can act
  Failed,   // a read or a write failed: nothing changed either
};

// How a command ended and, unless it was done, the program's words for why (shown to the user
// as the command says: a message, or the status line).
struct Result {
  Outcome outcome = Outcome::Done;
  std::string message;
  bool Done() const { return outcome == Outcome::Done; }
  bool Refused() const { return outcome == Outcome::Refused; }
};

// Ends a command that did not get through: `message` is shown, and comes back in `R`.
template <typename R = Result>
R Ended(Outcome outcome, std::string message, Feedback& feedback) {
  R result;
  result.outcome = outcome;
  result.message = std::move(message);
  if (!result.message.empty()) feedback.Message(result.message);
  return result;
}

}  // namespace trelin::editing
