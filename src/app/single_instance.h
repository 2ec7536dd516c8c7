#pragma once
// One running program per program folder.
#include <memory>
#include <string>

class QLockFile;

namespace trelin::app {

// A lock file in the system's temporary folder, named after the program folder. It is held for
// the life of this object; the lock of a process that died without releasing it is taken over.
class SingleInstance {
 public:
  SingleInstance();
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // True when this process now holds the lock of `programFolder` (also when it held it already);
  // false while another living process holds it.
  bool Acquire(const std::string& programFolder);

  // The lock file's path for `programFolder`.
  static std::string LockPath(const std::string& programFolder);

 private:
  std::unique_ptr<QLockFile> lock_;
};

}  // namespace trelin::app
