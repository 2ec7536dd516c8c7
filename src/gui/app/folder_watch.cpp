/*
 * Polls the program folder on a timer for a request file left by another process and for a changed
 * size or time of the pole data. Start takes the first stamp before the timer runs, and Look
 * compares against it. RequestActivation is the other end: it writes the request and takes its
 * disappearance as the answer.
 */
#include "gui/app/folder_watch.h"

#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>
#include <thread>

#include "engine/records/pole_data.h"
#include "platform/files.h"

namespace trelin::app {
namespace {

constexpr int kLookMs = 300;

}  // namespace

FolderWatch::FolderWatch(QObject* parent) : QObject(parent), timer_(new QTimer(this)) {
  timer_->setInterval(kLookMs);
  connect(timer_, &QTimer::timeout, this, &FolderWatch::Look);
}

std::string FolderWatch::RequestPath(const std::string& programFolder) {
  return programFolder + "trelin.activate";
}

void FolderWatch::Start(const std::string& programFolder) {
  folder_ = programFolder;
  // A request left over from earlier must not raise the window at the first look.
  platform::RemoveFile(RequestPath(folder_));
  Resync();
  timer_->start();
}

void FolderWatch::Resync() {
  seen_ = DataStamp();
}

FolderWatch::Stamp FolderWatch::DataStamp() const {
  const std::string data = PoleDataPath(folder_);
  Stamp stamp;
  // With a negative length the time stays unset, so repeated looks at an unreadable file compare
  // equal.
  stamp.size = platform::FileLength(data);
  // The program folder's paths are the host's bytes, as the core opens them.
  if (stamp.size >= 0)
    stamp.time = QFileInfo(QFile::decodeName(QByteArray::fromStdString(data))).lastModified();
  return stamp;
}

void FolderWatch::Look() {
  const std::string request = RequestPath(folder_);
  // Taken only when it could be removed: on Windows not while the writer still holds it.
  if (platform::FileExists(request) && platform::RemoveFile(request)) emit ActivationRequested();
  const Stamp now = DataStamp();
  if (now == seen_) return;
  // Stored before the signal, so a Resync made by a directly connected slot is not overwritten.
  seen_ = now;
  emit PoleDataChanged();
}

bool RequestActivation(const std::string& programFolder, std::chrono::milliseconds wait) {
  const std::string request = FolderWatch::RequestPath(programFolder);
  std::FILE* out = std::fopen(request.c_str(), "wb");
  if (!out) return false;
  const bool written = std::fputs("activate\r\n", out) >= 0;
  if (std::fclose(out) != 0 || !written) {
    platform::RemoveFile(request);
    return false;
  }
  const auto deadline = std::chrono::steady_clock::now() + wait;
  // Sleeps before looking: a wait of 120 ms looks after about 50, 100 and 150 ms, a wait of 0
  // never.
  while (std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!platform::FileExists(request)) return true;
  }
  platform::RemoveFile(request);
  return false;
}

}  // namespace trelin::app
