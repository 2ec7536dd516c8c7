#pragma once
// The program's vocabulary of errors (docs/dev/architecture.md):
//  - a refusal: a command's own check, or the file policy, said no; nothing changed and the
//    user can act on the message. It is a returned value (Refusal), never an exception;
//  - a run failure: the fatal failures of a run (a file that cannot be written, bad data that
//    the run cannot go on with). It is the exception RunFailure, caught once by each front end
//    (the window shows it and ends, the CLI exits 3); what was in place before stays;
//  - a stop: the user asked a long command to stop; RunCancelled, thrown at a stop point,
//    with nothing changed;
//  - a broken invariant is a bug, never a message.
#include <stdexcept>
#include <string>
#include <utility>

#include "base/messages.h"

namespace trelin {

// A refusal's message: the program's own words, saying what is wrong and what to do.
struct Refusal {
  std::string message;
};

// The run's fatal failure. The user is shown UserMessage(): msg::kRunFailure unless the failure
// names a cause the user can mend; what() names the cause for developers. Files are closed by
// their owners; what was written before stays.
class RunFailure : public std::runtime_error {
 public:
  explicit RunFailure(const std::string& cause)
      : std::runtime_error(cause), message_(msg::kRunFailure) {}
  RunFailure(const std::string& cause, std::string userMessage)
      : std::runtime_error(cause), message_(std::move(userMessage)) {}
  const std::string& UserMessage() const { return message_; }

 private:
  std::string message_;
};

// A command stopped at the user's request, at one of its stop points. It has changed nothing:
// what it would write takes effect only at its end.
class RunCancelled : public std::runtime_error {
 public:
  RunCancelled() : std::runtime_error("stopped at the user's request") {}
};

}  // namespace trelin
