#include "gui/shared/folder_watch.h"

#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <thread>

#include "engine/records/pole_data.h"
#include "engine/records/pole_roles.h"
#include "engine/records/program_files.h"
#include "platform/files.h"
#include "platform/text_writer.h"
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
  return programFolder + "trelin.activate";
}

namespace {

// A request is a regular file of that name: anything else in its place (a link, a folder, a
// FIFO) is no request, and is left as it is.
bool IsRequest(const std::string& path) {
  return platform::KindOf(path) == platform::PathKind::Regular;
}

}  // namespace

void FolderWatch::Start(const std::string& programFolder) {
  folder_ = programFolder;
  if (IsRequest(RequestPath(folder_))) platform::RemoveFile(RequestPath(folder_));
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
  if (IsRequest(request) && platform::RemoveFile(request)) emit ActivationRequested();
  if (std::string undo = UndoStamp(); undo != undoSeen_) {
    undoSeen_ = std::move(undo);
    emit UndoChanged();
  }
  const std::array<Stamp, 3> now = Stamps();
  if (now == seen_) return;
  const bool data = now[0] != seen_[0];
  seen_ = now;
  if (data) emit PoleDataChanged();
  emit ResultsChanged();
}

bool RequestActivation(const std::string& programFolder, std::chrono::milliseconds wait) {
  const std::string request = FolderWatch::RequestPath(programFolder);
  // Created new, never through a link or over anything of that name: a request there already
  // (of a start before) is waited for as this one.
  if (!IsRequest(request)) {
    platform::TextWriter out;
    if (!out.Open(request, platform::TextWriter::Mode::CreateNew)) return false;
    out.WriteLine("activate");
    if (!out.Close()) {
      platform::RemoveFile(request);
      return false;
    }
  }
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!platform::FileExists(request)) return true;
  }
  if (IsRequest(request)) platform::RemoveFile(request);
  return false;
}

}  // namespace trelin::gui
