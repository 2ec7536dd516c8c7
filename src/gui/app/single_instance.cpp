/*
 * Tries the program folder's instance lock without waiting and turns the outcome into leave to run
 * or not.
 */
#include "gui/app/single_instance.h"

#include "engine/records/program_files.h"

namespace trelin::app {

std::string SingleInstance::LockPath(const std::string& programFolder) {
  return InstancePath(programFolder);
}

bool SingleInstance::Acquire(const std::string& programFolder, std::string* unusable) {
  if (lock_.Held()) return true;
  const auto result = lock_.Acquire(LockPath(programFolder), std::chrono::milliseconds(0));
  if (result == platform::FileLock::Result::NotRegular && unusable)
    *unusable = NotRegularMessage(LockPath(programFolder));
  // Busy alone refuses the start; a lock that could not be made gives true.
  return result != platform::FileLock::Result::Busy;
}

}  // namespace trelin::app
