/*
 * Passes each call on as the matching signal, with index and type unchanged.
 */
#include "map/c_event_handler.h"

namespace trelin::map {

void cEventHandler::ObjectClicked(qint64 Index, QString ObjectType) {
  emit Click(Index, ObjectType);
}

void cEventHandler::ObjectChanged(qint64 Index, QString ObjectType) {
  emit Changed(Index, ObjectType);
}

}  // namespace trelin::map
