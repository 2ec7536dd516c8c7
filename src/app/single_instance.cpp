#include "app/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLockFile>

namespace trelin::app {

SingleInstance::SingleInstance() = default;
SingleInstance::~SingleInstance() = default;

std::string SingleInstance::LockPath(const std::string& programFolder) {
  // A hash keeps the name short and free of the folder's separators and letters.
  QByteArray key =
      QCryptographicHash::hash(QByteArray::fromStdString(programFolder), QCryptographicHash::Sha1)
          .toHex()
          .left(16);
  return QDir(QDir::tempPath())
      .filePath("trelin-" + QString::fromLatin1(key) + ".lock")
      .toStdString();
}

bool SingleInstance::Acquire(const std::string& programFolder) {
  if (lock_) return true;
  auto lock = std::make_unique<QLockFile>(QString::fromStdString(LockPath(programFolder)));
  // Staleness by age would hand the lock of a long-running instance to a second one; only the
  // owner's death (its process gone) frees it.
  lock->setStaleLockTime(0);
  if (!lock->tryLock(0)) return false;
  lock_ = std::move(lock);
  return true;
}

}  // namespace trelin::app
