#pragma once
// Runs the window's long commands on a worker thread, one at a time, so that the windows stay
// responsive while a command works: its status texts, progress and messages reach the window
// thread in
// the order the command gave them, a message holds the command until the user has pressed OK
// (as a message box on the window thread did), and the window can ask the command to stop.
#include <QObject>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "base/feedback.h"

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
  // already. `work` must not touch widgets.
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
  void Work(const std::function<void(Feedback&)>& work);
  // Runs `call` on the window thread after everything posted before; false once closed.
  bool Post(std::function<void()> call);
  void PostMessageAndWait(const std::string& text);
  void Finish(Outcome outcome);

  Sink sink_;
  std::string failureText_;  // written by the worker before its Finish is posted
  std::thread thread_;
  bool running_ = false;
  std::atomic<bool> stop_{false};
  // The window-thread object the worker posts to; deleted (dropping what is still queued) when
  // the runner goes, under the lock, so that the worker never posts to a deleted object.
  std::mutex mailboxLock_;
  std::unique_ptr<QObject> mailbox_;
};

}  // namespace trelin::app
