/*
 * Sizes and places top-level windows by their outer size, frame included. FitIntoScreen runs
 * before showing and borrows the frame of the window it opens from; KeepOnScreen corrects the
 * result once the real frame is known.
 */
#include "gui/widgets/screen_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace trelin::widgets {
namespace {

// A null or hidden window counts as frameless, because its frame is not known before it shows.
QSize FrameOf(const QWidget* window) {
  return window && window->isVisible() ? window->frameGeometry().size() - window->size()
                                       : QSize(0, 0);
}

}  // namespace

QScreen* ScreenOf(const QWidget* near) {
  if (near && near->screen()) return near->screen();
  return QGuiApplication::primaryScreen();
}

void FitIntoScreen(QWidget* window, QSize wanted, const QWidget* near) {
  const QScreen* screen = ScreenOf(near);
  if (!screen) return window->resize(wanted);
  const QRect area = screen->availableGeometry();
  const QSize frame = FrameOf(near);
  // The minimum size is applied last and so wins over the screen. With an area of 1920x1040 and a
  // frame of 16x39, a wanted 2000x900 becomes 1904x900.
  const QSize size = wanted.boundedTo(area.size() - frame).expandedTo(window->minimumSize());
  window->resize(size);
  const QSize outer = size + frame;
  window->move(area.left() + std::max(0, (area.width() - outer.width()) / 2),
               area.top() + std::max(0, (area.height() - outer.height()) / 2));
}

void KeepOnScreen(QWidget* window) {
  const QScreen* screen = window->screen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const QSize frame = FrameOf(window);
  const QSize size = window->size().boundedTo(area.size() - frame);
  if (size != window->size()) window->resize(size);
  // Read again here, since the resize above may have changed it.
  QRect outer = window->frameGeometry();
  // QRect's right() is left + width - 1, hence the + 1. The max keeps the upper bound from
  // dropping below the lower one, which std::clamp requires; a window that is too wide stays at
  // the left edge.
  outer.moveLeft(std::clamp(outer.left(), area.left(),
                            std::max(area.left(), area.right() + 1 - outer.width())));
  outer.moveTop(std::clamp(outer.top(), area.top(),
                           std::max(area.top(), area.bottom() + 1 - outer.height())));
  if (outer.topLeft() != window->frameGeometry().topLeft()) window->move(outer.topLeft());
}

}  // namespace trelin::widgets
