#pragma once
// What the running program watches in its folder: the request of a second start to show the
// window (the file trelin.activate, written by RequestActivation), and every change of its
// results, by this program or another (trelin-cli, an undo): dane.bin, which the map buttons
// and the map follow, and with it trelin.scm and dane.rol, which the plan follows, and the
// undo store, which "Cofnij" follows. One watch
// for every window; a look every few hundred milliseconds: no network module, the same on
// every system.
#include <QDateTime>
#include <QObject>
#include <array>
#include <chrono>
#include <cstdint>
#include <string>

class QTimer;

namespace trelin::gui {

class FolderWatch : public QObject {
  Q_OBJECT
 public:
  explicit FolderWatch(QObject* parent = nullptr);

  // Starts watching `programFolder` (ending with a separator); a request left by a start that
  // gave up is dropped, and the present dane.bin counts as seen.
  void Start(const std::string& programFolder);
  // The present files count as seen (after a change the program has followed itself).
  void Resync();
  // The present dane.bin is to be reported again at the next look (it could not be read now).
  void LookAgain() { seen_[0] = Stamp{-2, {}}; }

  // The request file's path for `programFolder`.
  static std::string RequestPath(const std::string& programFolder);

 signals:
  void ActivationRequested();
  void PoleDataChanged();
  // dane.bin, trelin.scm or dane.rol changed.
  void ResultsChanged();
  // A generation came into the undo store or left it.
  void UndoChanged();

 private:
  struct Stamp {
    std::int64_t size = -1;
    QDateTime time;
    bool operator==(const Stamp&) const = default;
  };
  static Stamp StampOf(const std::string& path);
  std::array<Stamp, 3> Stamps() const;  // dane.bin, trelin.scm, dane.rol
  std::string UndoStamp() const;        // the names of the undo store's generations
  void Look();

  QTimer* timer_;
  std::string folder_;
  std::array<Stamp, 3> seen_;
  std::string undoSeen_;
};

// The second start's side: writes the request into `programFolder` and waits up to `wait` for
// the running program to take it. False, with the request removed, when it cannot be written or
// nobody takes it in time.
bool RequestActivation(const std::string& programFolder, std::chrono::milliseconds wait);

}  // namespace trelin::gui
