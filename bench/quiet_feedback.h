#pragma once
// The feedback of the benchmark tools: messages to stderr and counted, no status texts.
#include <cstdio>
#include <string>

#include "base/feedback.h"

namespace trelin::bench {

class QuietFeedback : public Feedback {
 public:
  void Message(const std::string& text) override {
    std::fprintf(stderr, "%s\n", text.c_str());
    ++messages;
  }
  void Status(const std::string&) override {}
  void PumpEvents() override {}
  int messages = 0;
};

}  // namespace trelin::bench
