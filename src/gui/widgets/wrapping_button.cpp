#include "gui/widgets/wrapping_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace trelin::widgets {

QRect WrappingButton::TextArea(const QRect& contents) const {
  // A few pixels off the button's sides, so that a long word does not end at its edge; the
  // lines that this makes may then use the button's height inside its border.
  const int margin = fontMetrics().averageCharWidth() / 2 + 1;
  const QRect inset(contents.left() + margin, rect().top() + 2, contents.width() - 2 * margin,
                    rect().height() - 4);
  const QRect needed =
      fontMetrics().boundingRect(inset, Qt::AlignCenter | Qt::TextWordWrap, text());
  return needed.width() <= inset.width() && needed.height() <= inset.height() ? inset : contents;
}

void WrappingButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  option.text.clear();
  painter.drawControl(QStyle::CE_PushButtonBevel, option);
  QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
  painter.drawItemText(TextArea(area), Qt::AlignCenter | Qt::TextWordWrap, palette(), isEnabled(),
                       text(), QPalette::ButtonText);
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = area;
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
  }
}

}  // namespace trelin::widgets
