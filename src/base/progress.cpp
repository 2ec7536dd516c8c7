/*
 * Turns a progress value into a line of text: a path while reading, a percentage while copying,
 * otherwise done/total from the shared tail.
 */
#include "base/progress.h"

#include "base/messages.h"
#include "base/numbers.h"

namespace trelin {

void ProgressText(const Progress& progress, std::string& text) {
  switch (progress.phase) {
    case Phase::Reading:
      text.assign(msg::kReading).append(progress.item);
      return;
    case Phase::Neighbours:
      text.assign(msg::kNeighbours);
      break;
    case Phase::Drawing:
      text.assign(msg::kDrawing);
      break;
    case Phase::Copying:
      text.assign(msg::kCopying);
      // Multiplied before dividing, as whole-number division drops the fraction: 1 of 3 bytes
      // gives 33. A total of 0 gives 0.
      AppendWholeText(text, progress.total > 0 ? progress.done * 100 / progress.total : 0);
      text += '%';
      return;
  }
  AppendWholeText(text, progress.done);
  text += '/';
  AppendWholeText(text, progress.total);
}

std::string ProgressText(const Progress& progress) {
  std::string text;
  ProgressText(progress, text);
  return text;
}

}  // namespace trelin
