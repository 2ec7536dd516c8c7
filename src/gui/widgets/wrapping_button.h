#pragma once
// A push button whose caption wraps at word boundaries, centred, as the sizes of the main
// window's buttons expect (their long captions take two or three lines).
#include <QPushButton>

namespace trelin::widgets {

class WrappingButton : public QPushButton {
  Q_OBJECT
 public:
  WrappingButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

 public:
  // Where the caption is drawn inside the button's contents rectangle `contents`.
  QRect TextArea(const QRect& contents) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace trelin::widgets
