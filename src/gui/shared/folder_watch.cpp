/*
 * Polls the program folder every 300 ms and reports changes as signals: an activation request, new
 * undo generations, and changed pole data or results. Look compares fresh stamps with those kept
 * in seen_ and undoSeen_, which Resync sets without a signal. RequestActivation is the other end
 * of the request: it writes the file that a running Look removes.
 */
#include "gui/shared/folder_watch.h"

#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>
#include <thread>

#include "engine/records/pole_data.h"
#include "engine/records/pole_roles.h"
#include "engine/records/program_files.h"
#include "platform/files.h"
#include "platform/undo_store.h"

namespace trelin::gui {
namespace {

constexpr int kLookMs = 300;

}  // namespace

FolderWatch::FolderWatch(QObject* parent) : QObject(parent), timer_(new QTimer(this)) {
  timer_->setInterval(kLookMs);
  connect(timer_, &QTimer::timeout, this, &FolderWatch::Look);
}

std::string FolderWatch::RequestPath(const std::string& programFolder) {
  // No separator is added: programFolder must end in one.
  return programFolder + "trelin.activate";
}

void FolderWatch::Start(const std::string& programFolder) {
  folder_ = programFolder;
  // A request left from before the start is dropped, not answered.
  platform::RemoveFile(RequestPath(folder_));
  Resync();
  timer_->start();
}

void FolderWatch::Resync() {
  seen_ = Stamps();
  undoSeen_ = UndoStamp();
}

std::string FolderWatch::UndoStamp() const {
  std::string names;
  for (const platform::UndoGeneration& g : platform::UndoGenerations(folder_))
    names += std::to_string(g.number) + ' ';
  return names;
}

FolderWatch::Stamp FolderWatch::StampOf(const std::string& path) {
  Stamp stamp;
  // A negative length skips the time, which then stays null, so a file that stays missing doesn't
  // look changed.
  stamp.size = platform::FileLength(path);
  // The program folder's paths are the host's bytes, as the core opens them.
  if (stamp.size >= 0)
    stamp.time = QFileInfo(QFile::decodeName(QByteArray::fromStdString(path))).lastModified();
  return stamp;
}

std::array<FolderWatch::Stamp, 3> FolderWatch::Stamps() const {
  return {StampOf(PoleDataPath(folder_)), StampOf(ModulePath(folder_)),
          StampOf(PoleRolesPath(folder_))};
}

void FolderWatch::Look() {
  const std::string request = RequestPath(folder_);
  // Taken only when it could be removed: on Windows not while the writer still holds it.
  if (platform::FileExists(request) && platform::RemoveFile(request)) emit ActivationRequested();
  if (std::string undo = UndoStamp(); undo != undoSeen_) {
    undoSeen_ = std::move(undo);
    emit UndoChanged();
  }
  const std::array<Stamp, 3> now = Stamps();
  if (now == seen_) return;
  const bool data = now[0] != seen_[0];
  // Stored before the signals, so a handler that gets back here doesn't report the same change
  // again.
  seen_ = now;
  if (data) emit PoleDataChanged();
  emit ResultsChanged();
}

bool RequestActivation(const std::string& programFolder, std::chrono::milliseconds wait) {
  const std::string request = FolderWatch::RequestPath(programFolder);
  std::FILE* out = std::fopen(request.c_str(), "wb");
  if (!out) return false;
  const bool written = std::fputs("activate\r\n", out) >= 0;
  // fclose can report a failed write that fputs only buffered.
  if (std::fclose(out) != 0 || !written) {
    platform::RemoveFile(request);
    return false;
  }
  // The file's disappearance is the answer, looked for every 50 ms. The other side looks every 300
  // ms, so a shorter wait can miss it.
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!platform::FileExists(request)) return true;
  }
  platform::RemoveFile(request);
  return false;
}

}  // namespace trelin::gui
