/*
 * Looks up the main window's controls by object name and forwards messages to the program's
 * feedback object; without a window, a matching control or a feedback object the call does
 * nothing.
 */
#include "map/main_form.h"

#include <QVariant>
#include <QWidget>

#include "app/module1.h"
#include "settings/feedback.h"

namespace trelin::map {
namespace {

QWidget* MainFormControl(const char* name) {
  QWidget* form = app::Module1::MainForm;
  // An empty name would match any control.
  if (!form || !name || !*name) return nullptr;
  return form->findChild<QWidget*>(QString::fromUtf8(name));
}

}  // namespace

void SetMainFormText(const char* name, const QString& text) {
  // The property is set by name, so the control's widget class need not be known here.
  if (QWidget* control = MainFormControl(name)) control->setProperty("text", text);
}

void DisableMainFormControl(const char* name) {
  if (QWidget* control = MainFormControl(name)) control->setEnabled(false);
}

void Tell(const std::string& text) {
  if (!text.empty() && app::Module1::UserFeedback) app::Module1::UserFeedback->Message(text);
}

}  // namespace trelin::map
