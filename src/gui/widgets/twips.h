#pragma once
// Twips (1440 per inch), the unit of the windows' layout, to pixels of the widget's screen.
#include <QRect>
#include <QWidget>
#include <algorithm>
#include <cstdint>

namespace trelin::widgets {

// Pixels for `twips` at `dpi`, held within what a widget coordinate can take.
inline int TwipsToPixels(std::int64_t twips, int dpi) {
  constexpr std::int64_t kLimit = QWIDGETSIZE_MAX;
  const std::int64_t bounded = std::clamp<std::int64_t>(twips, -kLimit * 1440, kLimit * 1440);
  return static_cast<int>(std::clamp<std::int64_t>(bounded * dpi / 1440, -kLimit, kLimit));
}

inline std::int64_t PixelsToTwips(int pixels, int dpi) {
  return dpi > 0 ? static_cast<std::int64_t>(pixels) * 1440 / dpi : 0;
}

// A control's place given in twips, as the windows' tables give it.
inline QRect TwipsRect(const QWidget* widget, std::int64_t left, std::int64_t top,
                       std::int64_t width, std::int64_t height) {
  const int dx = widget->logicalDpiX(), dy = widget->logicalDpiY();
  return QRect(TwipsToPixels(left, dx), TwipsToPixels(top, dy), TwipsToPixels(width, dx),
               TwipsToPixels(height, dy));
}

}  // namespace trelin::widgets
