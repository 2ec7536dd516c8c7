/*
 * Shows one pole in a modal dialog and lets the user take it as one of the two poles for manual
 * wiring. Open reads the record and Fill writes it into the labels, which then serve as the
 * dialog's state: the hidden Label4 holds the pole's identifier, Label2 and Label3 the poles
 * already taken. TakeSlot works from those texts, stores the choice in Module1, copies it to the
 * main window's box and closes the dialog.
 */
#include "map/form3.h"

#include <QLabel>
#include <QPointer>

#include "app/classic_font.h"
#include "app/module1.h"
#include "app/wrapping_button.h"
#include "engine/map_search.h"
#include "map/main_form.h"
#include "map/twips.h"
#include "settings/messages.h"
#include "settings/numbers.h"

namespace trelin::map {
namespace {

namespace Module1 = app::Module1;

QPointer<Form3> open_;

QLabel* NewLabel(QWidget* parent, const char* name, QRect place) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromUtf8(name));
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setGeometry(place);
  return label;
}

QPushButton* NewButton(QWidget* parent, const char* name, const char* caption, QRect place) {
  auto* button = new app::WrappingButton(QString::fromUtf8(caption), parent);
  button->setObjectName(QString::fromUtf8(name));
  // Buttons in a QDialog are auto-default otherwise, and Enter would then take a pole unasked.
  button->setAutoDefault(false);
  button->setGeometry(place);
  return button;
}

QString Whole(std::int64_t value) {
  return QString::fromStdString(WholeText(value));
}

// Opens the file anew for each call, so the dialog shows what the file holds now. False covers
// both a file that does not open and a record that cannot be read.
bool ReadPole(std::int64_t record, PoleRecord& pole) {
  PoleDataFile data;
  return data.OpenForReading(PoleDataPath(Module1::ProgramFolder)) && data.Read(record, pole);
}

}  // namespace

Form3::Form3(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("Form3"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString::fromUtf8(msg::kPoleTitle));
  // The sizes of the controls are made for the classic dialog font; larger ones cut captions.
  setFont(app::ClassicFont(8.25));
  setFixedSize(TwipsRect(this, 0, 0, 4815, 3000).size());
  Label1 = NewLabel(this, "Label1", TwipsRect(this, 120, 120, 4515, 1095));
  Label1->setWordWrap(true);
  Command1 = NewButton(this, "Command1", msg::kTakePole1, TwipsRect(this, 240, 1680, 1695, 495));
  Label2 = NewLabel(this, "Label2", TwipsRect(this, 2040, 1800, 1695, 375));
  Command2 = NewButton(this, "Command2", msg::kTakePole2, TwipsRect(this, 240, 2400, 1695, 495));
  Label3 = NewLabel(this, "Label3", TwipsRect(this, 2040, 2400, 1575, 375));
  Label4 = NewLabel(this, "Label4", TwipsRect(this, 4200, 2040, 495, 615));
  Label4->hide();
  connect(Command1, &QPushButton::clicked, this, &Form3::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &Form3::Command2_Click);
  // However it closes (a button, the close box, Esc), it no longer counts as open.
  connect(this, &QDialog::finished, this, [this] {
    if (open_ == this) open_ = nullptr;
  });
}

void Form3::Open(std::int64_t poleId, QWidget* parent) {
  PoleRecord pole;
  // Identifiers count from 1 and records from 0, so pole 15 is record 14. Reading comes before
  // Unload: when it fails, a dialog already open stays as it is.
  if (!ReadPole(poleId - 1, pole)) return;
  Unload();
  auto* window = new Form3(parent);
  open_ = window;
  window->Fill(poleId, pole);
  window->setWindowModality(Qt::ApplicationModal);
  window->show();
}

Form3* Form3::Instance() {
  return open_;
}

void Form3::Unload() {
  if (open_) open_->close();
}

void Form3::Fill(std::int64_t poleId, const PoleRecord& record) {
  Label1->setText(QString::fromUtf8(PoleDescription(poleId, record)));
  Label4->setText(Whole(poleId));
  // 0 means a free slot, and its label stays empty; the buttons below depend on that.
  if (Module1::ManualPole1 != 0) Label2->setText(Whole(Module1::ManualPole1));
  if (Module1::ManualPole2 != 0) Label3->setText(Whole(Module1::ManualPole2));
  // A slot already taken cannot be overwritten from here. With ManualPole1 at 15, Label2 reads
  // "15" and Command1 is disabled, while Command2 still works if ManualPole2 is 0.
  Command1->setEnabled(Label2->text().isEmpty());
  Command2->setEnabled(Label3->text().isEmpty());
}

void Form3::Command1_Click() {
  // Each button checks against the other slot's label: this one fills slot 1, so it compares with
  // Label3, which shows slot 2.
  TakeSlot(Label3, msg::kSameAsPole2, Module1::ManualPole1, "Text3");
}

void Form3::Command2_Click() {
  TakeSlot(Label2, msg::kSameAsPole1, Module1::ManualPole2, "Text4");
}

void Form3::TakeSlot(const QLabel* otherSlot, const char* refusal, std::int64_t& slot,
                     const char* box) {
  // A pole cannot be wired to itself. If the other slot shows "15" and this is pole 15, the
  // refusal appears and the dialog stays open; an empty label never matches, as Label4 holds a
  // number.
  if (otherSlot->text().compare(Label4->text(), Qt::CaseInsensitive) == 0) {
    Tell(refusal);
    return;
  }
  // The reference leads straight to ManualPole1 or ManualPole2 in Module1, so the choice outlives
  // this dialog and the next one opened shows it as taken.
  slot = Label4->text().toLongLong();
  SetMainFormText(box, Whole(slot));
  close();
}

}  // namespace trelin::map
