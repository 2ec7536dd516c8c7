/*
 * Writes messages and one rewritable progress line to stderr, with shown_ true while progress text
 * stands there, so that a message or the destructor erases it first.
 */
#include "cli/cli_feedback.h"

#include <cstdio>

#include "cli/console_text.h"

#ifdef _WIN32
#include <io.h>
#define isatty _isatty
#define fileno _fileno
#else
#include <unistd.h>
#endif

namespace trelin::cli {

CliFeedback::CliFeedback(bool quiet) : progress_(!quiet && isatty(fileno(stderr))) {}

CliFeedback::~CliFeedback() {
  EndProgress();
}

void CliFeedback::EndProgress() {
  if (!shown_) return;
  std::fputs("\r\033[K", stderr);
  shown_ = false;
}

void CliFeedback::Message(const std::string& text) {
  EndProgress();
  PrintLine(stderr, text);
  std::fflush(stderr);
}

void CliFeedback::Status(const std::string& text) {
  if (!progress_) return;
  if (text.empty()) {
    EndProgress();
    return;
  }
  // Returns to the line's start and erases it before writing, so a shorter text leaves no tail of
  // a longer one.
  std::fprintf(stderr, "\r\033[K%s", ConsoleText(text).c_str());
  std::fflush(stderr);
  shown_ = true;
}

void CliFeedback::ShowProgress(const Progress& progress) {
  if (!progress_) return;
  ProgressText(progress, text_);
  Status(text_);
}

}  // namespace trelin::cli
