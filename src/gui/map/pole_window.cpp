/*
 * Shows one pole's description and lets the user take its identifier into one of two slots of the
 * shared state. Open reads the record, closes a window still open, then fills, places and shows
 * the new one. A click on a button runs TakeSlot, which writes the slot, tells the main window and
 * closes. The labels double as the window's data: Fill writes them, and both the enabling of the
 * buttons and the check in TakeSlot read their text back. `open_` is emptied as soon as the dialog
 * finishes, ahead of its deferred deletion.
 */
#include "gui/map/pole_window.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <algorithm>

#include "base/messages.h"
#include "base/numbers.h"
#include "engine/records/program_files.h"
#include "gui/map/map_entry.h"
#include "gui/shared/shared_state.h"
#include "gui/widgets/classic_font.h"
#include "gui/widgets/twips.h"
#include "gui/widgets/wrapping_button.h"
#include "plan/map_search.h"

namespace trelin::map {
namespace {

using widgets::TwipsRect;

// A QPointer turns null by itself when the window is destroyed, for instance together with its
// parent, so Instance and Unload meet no dangling pointer.
QPointer<PoleWindow> open_;

QLabel* NewLabel(QWidget* parent, const char* name, QRect place) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromUtf8(name));
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setGeometry(place);
  return label;
}

QPushButton* NewButton(QWidget* parent, const char* name, const char* caption, QRect place) {
  auto* button = new widgets::WrappingButton(QString::fromUtf8(caption), parent);
  button->setObjectName(QString::fromUtf8(name));
  // A push button in a QDialog is auto-default unless told otherwise, and Enter could then take
  // the pole unasked.
  button->setAutoDefault(false);
  button->setGeometry(place);
  return button;
}

QString Whole(std::int64_t value) {
  return QString::fromStdString(WholeText(value));
}

// The pole's record as the last change left it; nothing while another process holds the folder.
bool ReadPole(gui::SharedState& state, std::int64_t record, PoleRecord& pole) {
  // Declared before `data`, so it is destroyed after it and outlives the reading.
  CommandLock lock;
  std::string refusal;
  if (!LockForReading(state, lock, refusal)) return false;
  PoleDataFile data;
  return data.OpenView(PoleDataView(state.programFolder)) && data.Read(record, pole);
}

}  // namespace

PoleWindow::PoleWindow(gui::SharedState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      state_(state) {
  setObjectName(QStringLiteral("Form3"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString::fromUtf8(msg::kPoleTitle));
  // The sizes of the controls are made for the classic dialog font; larger ones cut captions.
  setFont(widgets::ClassicFont(8.25));
  // Sizes are in twips, 1440 to the inch: 4815 by 3000 comes to 321 by 200 pixels at 96 dots per
  // inch.
  setFixedSize(TwipsRect(this, 0, 0, 4815, 3000).size());
  descriptionLabel_ = NewLabel(this, "Label1", TwipsRect(this, 120, 120, 4515, 1095));
  descriptionLabel_->setWordWrap(true);
  takePole1Button_ =
      NewButton(this, "Command1", msg::kTakePole1, TwipsRect(this, 240, 1680, 1695, 495));
  pole1Label_ = NewLabel(this, "Label2", TwipsRect(this, 2040, 1800, 1695, 375));
  takePole2Button_ =
      NewButton(this, "Command2", msg::kTakePole2, TwipsRect(this, 240, 2400, 1695, 495));
  pole2Label_ = NewLabel(this, "Label3", TwipsRect(this, 2040, 2400, 1575, 375));
  poleIdLabel_ = NewLabel(this, "Label4", TwipsRect(this, 4200, 2040, 495, 615));
  poleIdLabel_->hide();
  connect(takePole1Button_, &QPushButton::clicked, this, &PoleWindow::OnTakePole1);
  connect(takePole2Button_, &QPushButton::clicked, this, &PoleWindow::OnTakePole2);
  // However it closes (a button, the close box, Esc), it no longer counts as open.
  connect(this, &QDialog::finished, this, [this] {
    if (open_ == this) open_ = nullptr;
  });
}

bool PoleWindow::Open(gui::SharedState& state, std::int64_t poleId, QWidget* parent,
                      const QRect& keep) {
  PoleRecord pole;
  // Identifiers are one above record numbers: pole 1 is read from record 0.
  if (!ReadPole(state, poleId - 1, pole)) return false;
  Unload();
  auto* window = new PoleWindow(state, parent);
  open_ = window;
  window->Fill(poleId, pole);
  // Set before show(), because a change of modality has no effect on a window already visible.
  window->setWindowModality(Qt::ApplicationModal);
  if (keep.isValid()) window->PlaceBeside(keep);
  window->show();
  return true;
}

// Beside what it describes, on the first side (right, left, below, above) where it fits on
// the screen's available area without covering `keep`; where none has the room, on the side
// that covers the least of it.
void PoleWindow::PlaceBeside(const QRect& keep) {
  const QScreen* screen = QGuiApplication::screenAt(keep.center());
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  // The frame is known only once shown: the parent's own, drawn by the same window system.
  const QWidget* owner = parentWidget();
  const QSize frame = owner ? owner->frameGeometry().size() - owner->size() : QSize(0, 0);
  const QSize outer = size() + frame;
  constexpr int kGap = 12;  // pixels between what is kept clear and the window
  const QPoint middle(keep.center().x() - outer.width() / 2,
                      keep.center().y() - outer.height() / 2);
  // right() and bottom() are the last pixels inside, hence the + 1: a `keep` from 100 to 149 puts
  // the window at 162, with pixels 150 to 161 left free.
  const QPoint sides[] = {{keep.right() + 1 + kGap, middle.y()},
                          {keep.left() - kGap - outer.width(), middle.y()},
                          {middle.x(), keep.bottom() + 1 + kGap},
                          {middle.x(), keep.top() - kGap - outer.height()}};
  QRect best;
  std::int64_t bestCover = -1;
  for (const QPoint& side : sides) {
    QRect place(side, outer);
    // Judged before the clamping, so a side that had to be pushed back in loses to a later one
    // that fits unmoved, even if it covers nothing. Among the rest the earlier side wins a tie.
    const bool fits = area.contains(place);
    // The inner max keeps the bounds in order for std::clamp when the window is larger than the
    // area: 321 pixels in an area from 0 to 299 would give an upper bound of -21, raised here to
    // 0.
    place.moveLeft(std::clamp(place.left(), area.left(),
                              std::max(area.left(), area.right() + 1 - outer.width())));
    place.moveTop(std::clamp(place.top(), area.top(),
                             std::max(area.top(), area.bottom() + 1 - outer.height())));
    const QRect covered = place.intersected(keep);
    const std::int64_t cover =
        covered.isEmpty() ? 0 : std::int64_t(covered.width()) * covered.height();
    if (fits && cover == 0) return move(place.topLeft());
    if (bestCover < 0 || cover < bestCover) best = place, bestCover = cover;
  }
  move(best.topLeft());
}

PoleWindow* PoleWindow::Instance() {
  return open_;
}

void PoleWindow::Unload() {
  // close() emits finished before it returns, so `open_` is already null when Open goes on to
  // build the next window.
  if (open_) open_->close();
}

void PoleWindow::Fill(std::int64_t poleId, const PoleRecord& record) {
  descriptionLabel_->setText(QString::fromUtf8(PoleDescription(poleId, record)));
  poleIdLabel_->setText(Whole(poleId));
  // 0 means that a slot is not chosen yet; its label then stays empty, which is what enables its
  // button below.
  if (state_.manualPole1 != 0) pole1Label_->setText(Whole(state_.manualPole1));
  if (state_.manualPole2 != 0) pole2Label_->setText(Whole(state_.manualPole2));
  takePole1Button_->setEnabled(pole1Label_->text().isEmpty());
  takePole2Button_->setEnabled(pole2Label_->text().isEmpty());
}

void PoleWindow::OnTakePole1() {
  TakeSlot(1);
}

void PoleWindow::OnTakePole2() {
  TakeSlot(2);
}

void PoleWindow::TakeSlot(int slot) {
  const QLabel* otherSlot = slot == 1 ? pole2Label_ : pole1Label_;
  // Both texts come from Whole, so equal identifiers give equal texts, and the empty label of a
  // free slot does not match. After the refusal the window stays open.
  if (otherSlot->text().compare(poleIdLabel_->text(), Qt::CaseInsensitive) == 0) {
    state_.Tell(this, slot == 1 ? msg::kSameAsPole2 : msg::kSameAsPole1);
    return;
  }
  const std::int64_t poleId = poleIdLabel_->text().toLongLong();
  (slot == 1 ? state_.manualPole1 : state_.manualPole2) = poleId;
  if (state_.mainWindow) state_.mainWindow->SetPoleBox(slot, poleId);
  close();
}

}  // namespace trelin::map
