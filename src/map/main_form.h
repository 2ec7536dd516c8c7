#pragma once
// What the map windows hand back to the main window, and how they tell the user.
#include <QString>
#include <string>

namespace trelin::map {

// Sets the text of the main window's control `name` ("Text3", "Text4"); nothing when there is
// no main window or no such control.
void SetMainFormText(const char* name, const QString& text);

// Disables the main window's control `name` ("Command4"...), if there is one.
void DisableMainFormControl(const char* name);

// A message the user must read, through the program's feedback; an empty text is not shown.
void Tell(const std::string& text);

}  // namespace trelin::map
