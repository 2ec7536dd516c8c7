#include "gui/app/command_runner.h"

#include <future>

#include "base/messages.h"
#include "engine/wiring_run.h"

namespace trelin::app {

// The command's side: statuses and messages go to the window thread, the stop flag comes back.
class CommandRunner::WorkerFeedback : public Feedback {
 public:
  explicit WorkerFeedback(CommandRunner& runner) : runner_(runner) {}
  void Message(const std::string& text) override { runner_.PostMessageAndWait(text); }
  void Status(const std::string& text) override {
    runner_.Post([sink = &runner_.sink_, text] { sink->status(text); });
  }
  // A plain value crosses to the window thread: the item is copied with it.
  void ShowProgress(const Progress& progress) override {
    runner_.Post([sink = &runner_.sink_, progress, item = std::string(progress.item)] {
      Progress shown = progress;
      shown.item = item;
      sink->progress(shown);
    });
  }
  // The window thread runs its own event loop.
  void PumpEvents() override {}
  bool StopRequested() override { return runner_.stop_; }

 private:
  CommandRunner& runner_;
};

CommandRunner::CommandRunner(QObject* parent)
    : QObject(parent), mailbox_(std::make_unique<QObject>()) {}

CommandRunner::~CommandRunner() {
  stop_ = true;
  {
    // A command waiting for its message to be shown is let go: the queued call is dropped
    // with the mailbox, and its promise with it.
    std::lock_guard<std::mutex> lock(mailboxLock_);
    mailbox_.reset();
  }
  if (thread_.joinable()) thread_.join();
}

bool CommandRunner::Start(std::function<void(Feedback&)> work, Sink sink) {
  if (running_) return false;
  if (thread_.joinable()) thread_.join();
  sink_ = std::move(sink);
  stop_ = false;
  running_ = true;
  thread_ = std::thread([this, work = std::move(work)] { Work(work); });
  return true;
}

void CommandRunner::Work(const std::function<void(Feedback&)>& work) {
  WorkerFeedback feedback(*this);
  Outcome outcome = Outcome::Done;
  try {
    work(feedback);
  } catch (const RunCancelled&) {
    outcome = Outcome::Stopped;
  } catch (const RunFailure& failure) {
    failureText_ = failure.UserMessage();
    outcome = Outcome::Failed;
  } catch (...) {
    failureText_ = msg::kRunFailure;
    // The engine's failure, and anything unexpected (out of memory): the program ends.
    outcome = Outcome::Failed;
  }
  Post([this, outcome] { Finish(outcome); });
}

bool CommandRunner::Post(std::function<void()> call) {
  std::lock_guard<std::mutex> lock(mailboxLock_);
  if (!mailbox_) return false;
  QMetaObject::invokeMethod(mailbox_.get(), std::move(call), Qt::QueuedConnection);
  return true;
}

void CommandRunner::PostMessageAndWait(const std::string& text) {
  auto shown = std::make_shared<std::promise<void>>();
  std::future<void> done = shown->get_future();
  // A call dropped unrun (the runner is going) breaks the promise, which ends the wait too.
  if (!Post([sink = &sink_, text, shown] {
        sink->message(text);
        shown->set_value();
      }))
    return;
  shown.reset();
  done.wait();
}

void CommandRunner::Finish(Outcome outcome) {
  if (thread_.joinable()) thread_.join();
  running_ = false;
  if (sink_.finished) sink_.finished(outcome);
}

}  // namespace trelin::app
