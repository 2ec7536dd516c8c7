#include "gui/app/command_runner.h"

#include <QTimer>

#include "base/messages.h"
#include "engine/wiring_run.h"

namespace trelin::app {
namespace {

// How often the window thread looks into the mailbox while a command runs: the status line is
// refreshed no faster than the user can read it.
constexpr int kCollectMs = 30;

}  // namespace

// The command's side: statuses and messages go to the mailbox, the stop flag comes back.
class CommandRunner::WorkerFeedback : public Feedback {
 public:
  explicit WorkerFeedback(CommandRunner& runner) : runner_(runner) {}
  void Message(const std::string& text) override { runner_.PostMessageAndWait(text); }
  void Status(const std::string& text) override {
    runner_.Post({Posted::Kind::Status, text, {}, {}});
  }
  // A plain value: the item is copied with it.
  void ShowProgress(const Progress& progress) override {
    runner_.Post({Posted::Kind::Progress, std::string(progress.item), progress, {}});
  }
  // The window thread runs its own event loop.
  void PumpEvents() override {}
  bool StopRequested() override { return runner_.stop_; }

 private:
  CommandRunner& runner_;
};

CommandRunner::CommandRunner(QObject* parent) : QObject(parent), collector_(new QTimer(this)) {
  collector_->setInterval(kCollectMs);
  connect(collector_, &QTimer::timeout, this, &CommandRunner::Collect);
}

CommandRunner::~CommandRunner() {
  stop_ = true;
  {
    // A command waiting for its message to be shown is let go; what it posted is dropped.
    std::lock_guard<std::mutex> lock(lock_);
    closed_ = true;
  }
  answered_.notify_all();
  if (thread_.joinable()) thread_.join();
}

bool CommandRunner::Start(std::function<void(Feedback&)> work, Sink sink) {
  if (running_) return false;
  if (thread_.joinable()) thread_.join();
  sink_ = std::move(sink);
  stop_ = false;
  running_ = true;
  thread_ = std::thread([this, work = std::move(work)] { Work(work); });
  collector_->start();
  return true;
}

void CommandRunner::Work(const std::function<void(Feedback&)>& work) {
  WorkerFeedback feedback(*this);
  Posted finished{Posted::Kind::Finished, {}, {}, Outcome::Done};
  try {
    work(feedback);
  } catch (const RunCancelled&) {
    finished.outcome = Outcome::Stopped;
  } catch (const RunFailure& failure) {
    finished.text = failure.UserMessage();
    finished.outcome = Outcome::Failed;
  } catch (...) {
    // Anything unexpected (out of memory) ends the program as the engine's failure does.
    finished.text = msg::kRunFailure;
    finished.outcome = Outcome::Failed;
  }
  Post(std::move(finished));
}

bool CommandRunner::Post(Posted posted) {
  std::lock_guard<std::mutex> lock(lock_);
  if (closed_) return false;
  // Progress not yet taken is only replaced by newer progress of its phase: a window that is
  // busy for a moment finds one value, not a backlog.
  if (posted.kind == Posted::Kind::Progress && !posted_.empty() &&
      posted_.back().kind == Posted::Kind::Progress &&
      posted_.back().progress.phase == posted.progress.phase)
    posted_.back() = std::move(posted);
  else
    posted_.push_back(std::move(posted));
  return true;
}

void CommandRunner::PostMessageAndWait(const std::string& text) {
  std::unique_lock<std::mutex> lock(lock_);
  if (closed_) return;
  posted_.push_back({Posted::Kind::Message, text, {}, {}});
  const std::uint64_t ticket = ++messagesAsked_;
  answered_.wait(lock, [&] { return closed_ || messagesAnswered_ >= ticket; });
}

void CommandRunner::Collect() {
  if (collecting_) return;
  std::deque<Posted> taken;
  {
    std::lock_guard<std::mutex> lock(lock_);
    taken.swap(posted_);
  }
  // Only the last item can be a message: its command waits for the answer before posting more.
  collecting_ = true;
  for (Posted& posted : taken) Deliver(posted);
  collecting_ = false;
}

void CommandRunner::Deliver(Posted& posted) {
  switch (posted.kind) {
    case Posted::Kind::Status:
      if (sink_.status) sink_.status(posted.text);
      break;
    case Posted::Kind::Progress:
      posted.progress.item = posted.text;
      if (sink_.progress) sink_.progress(posted.progress);
      break;
    case Posted::Kind::Message: {
      if (sink_.message) sink_.message(posted.text);
      {
        std::lock_guard<std::mutex> lock(lock_);
        ++messagesAnswered_;
      }
      answered_.notify_all();
      break;
    }
    case Posted::Kind::Finished:
      Finish(posted.outcome, std::move(posted.text));
      break;
  }
}

void CommandRunner::Finish(Outcome outcome, std::string failureText) {
  if (thread_.joinable()) thread_.join();
  collector_->stop();
  running_ = false;
  failureText_ = std::move(failureText);
  if (sink_.finished) sink_.finished(outcome);
}

}  // namespace trelin::app
