#pragma once
// The broker between the map's markers and the windows: every marker reports its click to the
// one shared object, and every window that subscribed to it hears every click.
#include <QObject>
#include <QString>

namespace trelin::map {

class cEventHandler : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

  // Raises Click at once: the subscribers' handlers have run when this returns.
  void ObjectClicked(qint64 Index, QString ObjectType);
  // The same for Changed.
  void ObjectChanged(qint64 Index, QString ObjectType);

 signals:
  void Click(qint64 Index, QString ObjectType);
  void Changed(qint64 Index, QString ObjectType);
};

}  // namespace trelin::map
