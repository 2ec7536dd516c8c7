#pragma once
// Runs the window's long commands on a worker thread, one at a time, so that the windows stay
// responsive while a command works: its status texts, progress and messages reach the window
// thread in the order the command gave them, a message holds the command until the user has
// pressed OK (as a message box on the window thread did), and the window can ask the command to
// stop.
//
// The worker makes no call into Qt at all: it leaves plain values (texts, progress, the outcome)
// in a mailbox under a lock of its own, and a timer of the window thread takes them out while a
// command runs. A thread that never enters Qt cannot race with the painting, the fonts or the
// styles of the windows, and the sanitizer sees every hand-over through that one lock.
#include <QObject>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "base/feedback.h"

class QTimer;

namespace trelin::app {

class CommandRunner : public QObject {
  Q_OBJECT
 public:
  enum class Outcome {
    Done,
    Stopped,  // ended at a stop point at the user's request (RunCancelled)
    Failed,   // the engine's failure (RunFailure) or any other exception: the program ends
  };
  // Where the command's output goes; each is called on the window thread.
  struct Sink {
    std::function<void(const std::string&)> status;
    std::function<void(const Progress&)> progress;
    std::function<void(const std::string&)> message;  // shown modally
    std::function<void(Outcome)> finished;
  };

  explicit CommandRunner(QObject* parent = nullptr);
  // Asks a running command to stop and waits for its thread; nothing reaches the sink after.
  ~CommandRunner() override;

  // Starts `work` on the worker thread with the command's feedback; false when a command runs
  // already. `work` must not touch Qt: no widget, pixmap, font or style, no signal.
  bool Start(std::function<void(Feedback&)> work, Sink sink);
  bool Running() const { return running_; }
  // Asks the running command to stop at its next stop point.
  void RequestStop() { stop_ = true; }
  bool StopRequested() const { return stop_; }
  // The text to show for the last Failed outcome: the engine's own message for the user, or
  // the program's failure text.
  const std::string& FailureText() const { return failureText_; }

 private:
  class WorkerFeedback;
  // One value the worker left for the window thread.
  struct Posted {
    enum class Kind { Status, Progress, Message, Finished } kind;
    std::string text;   // the status or message; the progress's item; the failure text
    Progress progress;  // its item is `text` once taken out
    Outcome outcome = Outcome::Done;
  };

  void Work(const std::function<void(Feedback&)>& work);
  // The worker's side: leaves `posted` in the mailbox; false once the runner is going.
  bool Post(Posted posted);
  void PostMessageAndWait(const std::string& text);
  // The window thread's side, run by the timer: hands everything posted to the sink, in order.
  void Collect();
  void Deliver(Posted& posted);
  void Finish(Outcome outcome, std::string failureText);

  Sink sink_;
  std::string failureText_;
  std::thread thread_;
  bool running_ = false;     // window thread only
  bool collecting_ = false;  // a message box of Collect is open: the timer waits for it
  std::atomic<bool> stop_{false};
  QTimer* collector_;

  // The mailbox: everything below is guarded by `lock_`.
  std::mutex lock_;
  std::condition_variable answered_;
  std::deque<Posted> posted_;
  std::uint64_t messagesAsked_ = 0, messagesAnswered_ = 0;
  bool closed_ = false;  // the runner is going: the worker's posts are dropped, its waits end
};

}  // namespace trelin::app
