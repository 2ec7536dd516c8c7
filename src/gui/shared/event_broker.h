#pragma once
// The broker between the map's markers and the windows: every marker reports its click to the
// one shared object, and every window that subscribed to it hears every click.
#include <QObject>
#include <QString>

namespace trelin::gui {

class EventBroker : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

  // Raises Click at once: the subscribers' handlers have run when this returns.
  void ObjectClicked(qint64 index, QString objectType);
  // The same for Changed (nothing raises it today; it is the broker's second event).
  void ObjectChanged(qint64 index, QString objectType);

 signals:
  void Click(qint64 index, QString objectType);
  void Changed(qint64 index, QString objectType);
};

}  // namespace trelin::gui
