#include "editing/module_rewrite.h"

#include <utility>

#include "engine/program_files.h"
#include "settings/messages.h"

namespace trelin::editing {

ModuleRewrite::ModuleRewrite(std::string programFolder) : folder_(std::move(programFolder)) {}

ModuleRewrite::~ModuleRewrite() {
  if (committed_) return;
  out_.Close();
  DiscardChange(folder_);
}

bool ModuleRewrite::Open() {
  return out_.Open(ModuleTempPath(folder_), platform::TextWriter::Mode::Truncate);
}

bool ModuleRewrite::Finish() {
  bool ok = out_.IsOpen() && out_.Flush(true);
  return out_.Close() && ok;
}

bool ModuleRewrite::Commit(bool withData) {
  // CommitChange removes the temporaries itself when it refuses.
  committed_ = true;
  return CommitChange(folder_, withData);
}

std::string ReadFailure(const std::string& path, const char* unchanged) {
  return msg::kCannotRead + path + "." + unchanged;
}

std::string WriteFailure(const char* unchanged) {
  return std::string(msg::kCannotWrite) + unchanged;
}

}  // namespace trelin::editing
