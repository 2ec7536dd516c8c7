/*
 * Passes plain calls on as Qt signals, so callers needn't know who is listening.
 */
#include "gui/shared/event_broker.h"

namespace trelin::gui {

void EventBroker::ObjectClicked(qint64 index, QString objectType) {
  emit Click(index, objectType);
}

void EventBroker::ObjectChanged(qint64 index, QString objectType) {
  emit Changed(index, objectType);
}

}  // namespace trelin::gui
