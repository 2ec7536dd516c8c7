#include "gui/help/help_window.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "base/version.h"
#include "gui/help/manual.h"
#include "gui/widgets/classic_font.h"
#include "gui/widgets/twips.h"

namespace trelin::help {
namespace {

using widgets::TwipsRect;

ControlPlace PlaceOf(const QWidget* w) {
  return {float(w->x()), float(w->y()), float(w->width()), float(w->height())};
}

}  // namespace

HelpWindow::HelpWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      text_(new QPlainTextEdit(this)) {
  setObjectName(QStringLiteral("Frmhelp"));
  setWindowTitle(QStringLiteral("Pomoc"));
  setModal(true);
  // The design size; the load stretches the window to the screen.
  resize(TwipsRect(this, 0, 0, 7905, 4905).size());
  text_->setObjectName(QStringLiteral("Text1"));
  text_->setGeometry(TwipsRect(this, 120, 120, 7695, 4215));
  text_->setReadOnly(true);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text_->setFont(widgets::ClassicFont(12));
  // The version first, so that a user asked for it finds it at once.
  const QString manual = QString::fromUtf8(ManualText()).replace(QStringLiteral("\r\n"), "\n");
  text_->setPlainText(QStringLiteral("Trelin ") + QString::fromUtf8(kVersion) + "\n\n" + manual);
  controls_ = {text_};
  Load();
}

void HelpWindow::Load() {
  FitToScreen(QSize(0, 0));
  // The table is still all 0 here: the text box is stretched over the whole client area, and
  // the distances recorded below keep it so.
  Relayout();
  layout_.SavedWidth = float(width());
  layout_.SavedHeight = float(height());
  layout_.Restoring = false;
  std::vector<ControlPlace> places;
  for (const QWidget* control : controls_) places.push_back(PlaceOf(control));
  layout_.Record(places, float(width()), float(height()));
}

// The screen's available area (without the taskbar), as the map window takes it, at its
// top-left corner; `frame` is the window system's border around the client area, known only
// once the window is shown.
void HelpWindow::FitToScreen(QSize frame) {
  const QScreen* screen =
      parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
  const QRect area = screen->availableGeometry();
  setFixedSize((area.size() - frame).expandedTo(QSize(1, 1)));
  move(area.topLeft());
}

void HelpWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (frameFitted_) return;
  frameFitted_ = true;
  FitFrame();
  // Some window systems put the frame on a moment after the window shows.
  QTimer::singleShot(100, this, &HelpWindow::FitFrame);
}

void HelpWindow::FitFrame() {
  const QSize frame = frameGeometry().size() - size();
  if (frame.width() > 0 || frame.height() > 0) FitToScreen(frame);
}

void HelpWindow::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  Relayout();
}

void HelpWindow::Relayout() {
  const AnchoredLayout::Decision decision =
      layout_.Relayout(int(controls_.size()), float(width()), float(height()));
  if (decision.outcome == AnchoredLayout::Outcome::Unchanged) return;
  if (decision.outcome == AnchoredLayout::Outcome::Refused) {
    layout_.Restoring = true;
    RestoreFormSize();
    return;
  }
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    const ControlPlace& p = decision.places[i];
    controls_[i]->setGeometry(qRound(p.left), qRound(p.top), qRound(p.width), qRound(p.height));
  }
  layout_.SavedWidth = float(width());
  layout_.SavedHeight = float(height());
}

void HelpWindow::RestoreFormSize() {
  setFixedSize(qRound(layout_.SavedWidth), qRound(layout_.SavedHeight));
  layout_.Restoring = false;
}

}  // namespace trelin::help
