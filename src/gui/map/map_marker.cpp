/*
 * Draws one map marker as a coloured label and turns a left click on it into a broker event. Draw
 * puts the label into the parent set beforehand and makes this object its event filter. The
 * label's name carries the number that eventFilter later sends, and pressed_ links the press to
 * its release.
 */
#include "gui/map/map_marker.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPalette>

#include "gui/shared/event_broker.h"
#include "gui/widgets/twips.h"

namespace trelin::map {
namespace {

// Colours are stored red in the lowest byte, then green, then blue.
QColor ColourOf(std::uint32_t value) {
  // 0x0000FF gives pure red and 0xFF0000 pure blue.
  return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

}  // namespace

void MapMarker::Draw(QString objectType, QString name, std::int64_t top, std::int64_t left,
                     std::int64_t height, std::int64_t width, std::uint32_t colour) {
  if (objectType.toUpper() != QStringLiteral("LABEL")) return;
  // The container goes before the window, which serves only when no container is set.
  QWidget* parent = container_ ? container_.data() : window_.data();
  if (!parent) return;  // a label without a window would become a window of its own
  label_ = new QLabel(parent);
  label_->setObjectName(name);
  label_->installEventFilter(this);
  // With both let go, another Draw does nothing until a parent is set again.
  window_ = nullptr;
  container_ = nullptr;
  label_->setAutoFillBackground(true);
  label_->setText(QString());
  QPalette palette = label_->palette();
  palette.setColor(QPalette::Window, ColourOf(colour));
  label_->setPalette(palette);
  Place(label_, top, left, height, width);
}

void MapMarker::Place(QWidget* control, std::int64_t top, std::int64_t left, std::int64_t height,
                      std::int64_t width) {
  const int dx = control->logicalDpiX(), dy = control->logicalDpiY();
  QRect place = control->geometry();
  place.moveTop(widgets::TwipsToPixels(top, dy));
  place.moveLeft(widgets::TwipsToPixels(left, dx));
  place.setHeight(widgets::TwipsToPixels(height, dy));
  place.setWidth(widgets::TwipsToPixels(width, dx));
  control->setGeometry(place);
  // A child added to a window already on screen stays hidden until it is shown.
  control->show();
}

std::int64_t MapMarker::IndexFromName(const QObject* control) {
  const QStringList pieces = control->objectName().split(QLatin1Char('_'));
  if (pieces.size() < 2) return -1;
  bool ok = false;
  const qlonglong index = pieces[1].toLongLong(&ok);
  // "Label_" splits into "Label" and an empty piece, which is no number, so it gives -1 as well.
  return ok ? index : -1;
}

bool MapMarker::eventFilter(QObject* watched, QEvent* event) {
  if (watched != label_) return false;
  if (event->type() == QEvent::MouseButtonPress) {
    // A press of another button clears the flag and goes on to the label, so it also cancels a
    // left click under way.
    pressed_ = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    return pressed_;
  }
  if (event->type() != QEvent::MouseButtonRelease || !pressed_) return false;
  pressed_ = false;
  const auto* release = static_cast<QMouseEvent*>(event);
  // Letting go outside the label cancels the click, but the event is still consumed, as its press
  // was.
  if (release->button() != Qt::LeftButton ||
      !label_->rect().contains(release->position().toPoint()))
    return true;
  // The subscribers may close windows; nothing of this object is used after the call.
  const std::int64_t index = IndexFromName(label_);
  if (gui::EventBroker* broker = broker_) broker->ObjectClicked(index, QStringLiteral("Label"));
  return true;
}

}  // namespace trelin::map
