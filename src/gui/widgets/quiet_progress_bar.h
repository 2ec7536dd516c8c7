#pragma once
// A progress bar whose changes are painted with the window's next paint, never at once: the
// plain bar repaints itself inside setValue and setRange, and a paint in the middle of handing
// over a command's progress is one the window did not ask for.
#include <QProgressBar>

namespace trelin::widgets {

class QuietProgressBar : public QProgressBar {
  Q_OBJECT
 public:
  using QProgressBar::QProgressBar;

  // The range `minimum`..`maximum` (0..0: busy), the value and whether its percentage shows.
  void Show(int minimum, int maximum, int value, bool textVisible) {
    setUpdatesEnabled(false);
    setRange(minimum, maximum);
    setValue(value);
    setTextVisible(textVisible);
    setUpdatesEnabled(true);  // schedules the one paint
  }
};

}  // namespace trelin::widgets
