#pragma once
// The manual of the program, in Polish.
#include <string>

namespace trelin::help {

// The whole manual as plain text, every line ended by CR LF.
const std::string& ManualText();

}  // namespace trelin::help
