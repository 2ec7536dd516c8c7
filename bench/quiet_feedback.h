#pragma once
// The feedback of the benchmark tools: messages to stderr and counted, no progress.
#include <cstdio>
#include <string>

#include "base/feedback.h"

namespace trelin::bench {

class QuietFeedback : public NullFeedback {
 public:
  void Message(const std::string& text) override {
    std::fprintf(stderr, "%s\n", text.c_str());
    ++messages;
  }
  int messages = 0;
};

}  // namespace trelin::bench
