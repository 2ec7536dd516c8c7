#pragma once
// The help window: the manual in one read-only text box that fills the window.
#include <QDialog>
#include <vector>

#include "gui/help/anchored_layout.h"

class QPlainTextEdit;

namespace trelin::help {

class HelpWindow : public QDialog {
  Q_OBJECT
 public:
  // Takes the size of the screen's available area at once (the window's load), and fits its
  // frame into it once shown. Esc closes it.
  explicit HelpWindow(QWidget* parent = nullptr);

  const AnchoredLayout& Layout() const { return layout_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void Load();
  void FitToScreen(QSize frame);
  void FitFrame();
  void Relayout();
  void RestoreFormSize();

  QPlainTextEdit* text_;
  std::vector<QWidget*> controls_;
  AnchoredLayout layout_;
  bool frameFitted_ = false;
};

}  // namespace trelin::help
