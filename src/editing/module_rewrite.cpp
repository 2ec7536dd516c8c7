/*
 * Builds the messages of a rewrite given up; `unchanged` follows directly, so any space before it
 * is its own.
 */
#include "editing/module_rewrite.h"

#include "base/messages.h"

namespace trelin::editing {

std::string ReadFailure(const std::string& path, const char* unchanged) {
  return msg::kCannotRead + path + "." + unchanged;
}

std::string WriteFailure(const char* unchanged) {
  return std::string(msg::kCannotWrite) + unchanged;
}

}  // namespace trelin::editing
