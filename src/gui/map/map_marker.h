#pragma once
// One marker of the map: a plain label created at run time on a window, coloured, placed in
// twips, that reports its click to the shared event broker.
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>

namespace trelin::gui {
class EventBroker;
}

namespace trelin::map {

class MapMarker : public QObject {
  Q_OBJECT
 public:
  // The marker reports its clicks to `broker` (none: its clicks go nowhere).
  explicit MapMarker(gui::EventBroker* broker) : broker_(broker) {}

  // The window and the container for the next Draw; Draw lets go of both.
  void SetWindow(QWidget* window) { window_ = window; }
  void SetContainer(QWidget* container) { container_ = container; }

  // Creates the label `name` when `objectType` names a label (any letter case), with no
  // caption, an opaque background of colour `colour` (red in the lowest byte) and the given
  // place in twips; anything else, or no container, does nothing and keeps the window and the
  // container. The label belongs to its container; this object keeps a guarded pointer to it.
  void Draw(QString objectType, QString name, std::int64_t top, std::int64_t left,
            std::int64_t height, std::int64_t width, std::uint32_t colour);

  QLabel* Label() const { return label_; }

  // The number after the first underscore of the control's name ("Label_15" gives 15, "Label_7_2"
  // 7); -1 when the name has no underscore or that piece is not a whole number.
  static std::int64_t IndexFromName(const QObject* control);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static void Place(QWidget* control, std::int64_t top, std::int64_t left, std::int64_t height,
                    std::int64_t width);

  QPointer<gui::EventBroker> broker_;
  QPointer<QLabel> label_;
  QPointer<QWidget> window_, container_;
  bool pressed_ = false;
};

}  // namespace trelin::map
