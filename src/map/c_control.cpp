/*
 * Makes a plain label behave as a clickable map marker. Draw creates the label and installs this
 * object as its event filter; the filter pairs a left press with a left release, reads the number
 * out of the label's name and hands it to the shared broker. The name is therefore the marker's
 * data, not just a tag, and must keep its number after the first underscore.
 */
#include "map/c_control.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPalette>

#include "app/module1.h"
#include "map/c_event_handler.h"
#include "map/twips.h"

namespace trelin::map {
namespace {

// Colours are stored red in the lowest byte, then green, then blue.
QColor ColourOf(std::uint32_t value) {
  // For example, 0x0000FF gives pure red and 0x00FF00 pure green; the highest byte is ignored.
  return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

}  // namespace

void cControl::Draw(QString ObjectType, QString Name, std::int64_t Top, std::int64_t Left,
                    std::int64_t Height, std::int64_t Width, std::uint32_t clr) {
  if (ObjectType.toUpper() != QStringLiteral("LABEL")) return;
  QWidget* parent = container_ ? container_.data() : form_.data();
  if (!parent) return;  // a label without a window would become a window of its own
  oLabel_ = new QLabel(parent);
  oLabel_->setObjectName(Name);
  // QLabel has no click signal, so its mouse events are caught here.
  oLabel_->installEventFilter(this);
  form_ = nullptr;
  container_ = nullptr;
  oLabel_->setAutoFillBackground(true);
  oLabel_->setText(QString());
  QPalette palette = oLabel_->palette();
  palette.setColor(QPalette::Window, ColourOf(clr));
  oLabel_->setPalette(palette);
  PlaceControl(oLabel_, Top, Left, Height, Width);
}

void cControl::PlaceControl(QWidget* control, std::int64_t Top, std::int64_t Left,
                            std::int64_t Height, std::int64_t Width) {
  const int dx = control->logicalDpiX(), dy = control->logicalDpiY();
  QRect place = control->geometry();
  place.moveTop(TwipsToPixels(Top, dy));
  place.moveLeft(TwipsToPixels(Left, dx));
  place.setHeight(TwipsToPixels(Height, dy));
  place.setWidth(TwipsToPixels(Width, dx));
  control->setGeometry(place);
  // A child added to a window that is already visible stays hidden until it is shown explicitly.
  control->show();
}

std::int64_t cControl::IndexFromName(const QObject* control) {
  const QStringList pieces = control->objectName().split(QLatin1Char('_'));
  if (pieces.size() < 2) return -1;
  bool ok = false;
  const qlonglong index = pieces[1].toLongLong(&ok);
  // A name such as "Label_" leaves an empty second piece, which fails to convert and gives -1.
  return ok ? index : -1;
}

bool cControl::eventFilter(QObject* watched, QEvent* event) {
  if (watched != oLabel_) return false;
  if (event->type() == QEvent::MouseButtonPress) {
    // A press of another button clears the flag, so a left release after it does not count as a
    // click.
    pressed_ = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    return pressed_;
  }
  if (event->type() != QEvent::MouseButtonRelease || !pressed_) return false;
  pressed_ = false;
  const auto* release = static_cast<QMouseEvent*>(event);
  // Letting go outside the label cancels the click, as with an ordinary button; the event is still
  // consumed.
  if (release->button() != Qt::LeftButton ||
      !oLabel_->rect().contains(release->position().toPoint()))
    return true;
  // The subscribers may close windows; nothing of this object is used after the call.
  const std::int64_t Index = IndexFromName(oLabel_);
  if (cEventHandler* broker = app::Module1::SharedEventHandler)
    broker->ObjectClicked(Index, QStringLiteral("Label"));
  return true;
}

}  // namespace trelin::map
