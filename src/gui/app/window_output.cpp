/*
 * Shows the program's message boxes and folder dialog and writes the status label. The boxes built
 * here run through Show, which sees to the pointer and blocks until the user answers. While Ask
 * waits, question_ points at its box, so that UpdateQuestion, called from the events handled
 * meanwhile, can change the text.
 */
#include "gui/app/window_output.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>

#include "base/messages.h"
#include "gui/widgets/display_text.h"

namespace trelin::app {
namespace {

void Show(QMessageBox& box) {
  // A box during a long command gets the normal pointer: the user has to answer it.
  const bool waiting = QApplication::overrideCursor() != nullptr;
  // Override cursors form a stack: the arrow goes on top of the busy pointer, and the restore
  // after the box takes off the arrow alone. Without that pairing the command's own restore would
  // leave a pointer behind.
  if (waiting) QApplication::setOverrideCursor(Qt::ArrowCursor);
  box.exec();
  if (waiting) QApplication::restoreOverrideCursor();
}

// The question box; `open` points at it while it is shown.
bool AskInBox(QWidget* owner, const QString& question, QPointer<QMessageBox>* open) {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Trelin"), question,
                  QMessageBox::Yes | QMessageBox::No, owner);
  box.button(QMessageBox::Yes)->setText(widgets::DisplayText(msg::kYes));
  box.button(QMessageBox::No)->setText(widgets::DisplayText(msg::kNo));
  // Enter on an untouched box answers No.
  box.setDefaultButton(QMessageBox::No);
  // The box lives in this call; the QPointer turns null when it is destroyed, so a late
  // UpdateQuestion does nothing.
  if (open) *open = &box;
  Show(box);
  return box.clickedButton() == box.button(QMessageBox::Yes);
}

}  // namespace

void ShowMessage(QWidget* owner, const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Trelin"), text, QMessageBox::Ok, owner);
  Show(box);
}

bool AskQuestion(QWidget* owner, const QString& question) {
  return AskInBox(owner, question, nullptr);
}

void WindowOutput::Message(QWidget* owner, const std::string& text) {
  ShowMessage(owner, widgets::MessageText(text));
}

bool WindowOutput::Ask(QWidget* owner, const std::string& question) {
  return AskInBox(owner, widgets::MessageText(question), &question_);
}

void WindowOutput::UpdateQuestion(const std::string& question) {
  if (question_) question_->setText(widgets::MessageText(question));
}

// Gives the position in `answers` of the button pressed: the second of three gives 1. With no
// answers Qt adds an OK button of its own, which is not in `buttons`, so the result is -1.
int WindowOutput::Choose(QWidget* owner, const std::string& text,
                         const std::vector<std::string>& answers) {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Trelin"), widgets::MessageText(text),
                  QMessageBox::NoButton, owner);
  std::vector<QPushButton*> buttons;
  for (const std::string& answer : answers)
    buttons.push_back(box.addButton(widgets::DisplayText(answer), QMessageBox::AcceptRole));
  if (!buttons.empty()) box.setDefaultButton(buttons.front());
  // The close box and Esc give the last answer ("Później").
  if (!buttons.empty()) box.setEscapeButton(buttons.back());
  Show(box);
  const auto pressed = std::find(buttons.begin(), buttons.end(), box.clickedButton());
  return pressed == buttons.end() ? -1 : static_cast<int>(pressed - buttons.begin());
}

std::string WindowOutput::ChooseFolder(QWidget* owner, const std::string& title,
                                       const std::string& start) {
  const QString chosen = QFileDialog::getExistingDirectory(
      owner, widgets::DisplayText(title), QFile::decodeName(QByteArray::fromStdString(start)));
  // A cancelled dialog gives an empty path.
  if (chosen.isEmpty()) return "";
  // The core opens paths as the host's bytes.
  return QFile::encodeName(QDir::toNativeSeparators(chosen)).toStdString();
}

void WindowOutput::Status(const std::string& text) {
  status_->setText(widgets::MessageText(text));
}

}  // namespace trelin::app
