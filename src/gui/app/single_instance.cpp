#include "gui/app/single_instance.h"

#include "engine/records/program_files.h"

namespace trelin::app {

std::string SingleInstance::LockPath(const std::string& programFolder) {
  return InstancePath(programFolder);
}

bool SingleInstance::Acquire(const std::string& programFolder) {
  if (lock_.Held()) return true;
  const auto result = lock_.Acquire(LockPath(programFolder), std::chrono::milliseconds(0));
  return result == platform::FileLock::Result::Held ||
         result == platform::FileLock::Result::Unavailable;
}

}  // namespace trelin::app
