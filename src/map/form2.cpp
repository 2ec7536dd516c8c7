/*
 * Shows one problem pole's surroundings across the whole primary screen. The constructor starts a
 * one-shot timer, whose timeout runs rysuj: it reads the pole data, searches from
 * Module1::MapSearchStart, stores where the next search begins and draws the markers. The next
 * button replaces this window with a new one, so the search position has to live in Module1 rather
 * than here. A click on a marker returns through the shared broker and opens Form3 for that pole.
 */
#include "map/form2.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "app/classic_font.h"
#include "app/module1.h"
#include "engine/map_search.h"
#include "map/c_control.h"
#include "map/c_event_handler.h"
#include "map/form3.h"
#include "map/main_form.h"
#include "map/map_entry.h"
#include "map/twips.h"
#include "settings/messages.h"

namespace trelin::map {
namespace {

namespace Module1 = app::Module1;

// Cleared in closeEvent, ahead of the deferred deletion; the guarded pointer also turns null
// should the window be destroyed another way.
QPointer<Form2> open_;

// The main window's button of each mode.
const char* ModeButton(int mode) {
  // Mode 2 gives "Command6"; a mode outside 1 to 3 gives an empty name instead of reading past the
  // table.
  static constexpr const char* kButtons[] = {"Command4", "Command6", "Command7"};
  return mode >= 1 && mode <= 3 ? kButtons[mode - 1] : "";
}

}  // namespace

Form2::Form2()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("Form2"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString::fromUtf8(msg::kMapTitle));

  Command1 = new QPushButton(QString::fromUtf8(msg::kMapNext), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setFont(app::ClassicFont(13.5));
  Command1->setGeometry(TwipsRect(this, 0, 0, 495, 390));
  connect(Command1, &QPushButton::clicked, this, &Form2::Command1_Click);

  Lbl1 = new QLabel(QString::fromUtf8(msg::kMapWaiting), this);
  Lbl1->setObjectName(QStringLiteral("Lbl1"));
  Lbl1->setFont(app::ClassicFont(13.5));
  Lbl1->setWordWrap(true);
  Lbl1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QPalette red = Lbl1->palette();
  red.setColor(QPalette::WindowText, QColor(255, 0, 0));
  Lbl1->setPalette(red);
  Lbl1->setGeometry(TwipsRect(this, 360, 720, 4095, 1155));

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setSingleShot(true);
  // The 200 ms give the event loop time to paint the waiting text before rysuj occupies the window
  // thread.
  Timer1->setInterval(200);
  connect(Timer1, &QTimer::timeout, this, &Form2::Timer1_Timer);

  open_ = this;
  Form_Load();
}

Form2::~Form2() = default;

Form2* Form2::Instance() {
  return open_;
}

void Form2::Unload() {
  if (open_) open_->close();
}

void Form2::Form_Load() {
  QScreen* screen = QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->geometry() : QRect(0, 0, 800, 600);
  // Kept in twips because MarkersAround gets the screen size in the unit of the marker positions;
  // at 96 dpi, 1920 pixels are 28800 twips.
  screenWidth_ = PixelsToTwips(area.width(), logicalDpiX());
  screenHeight_ = PixelsToTwips(area.height(), logicalDpiY());
  setFixedSize(TwipsRect(this, 0, 0, screenWidth_, screenHeight_).size());
  move(area.topLeft());
  // The connection is kept so that closeEvent can cut it before the window is deleted.
  if (Module1::SharedEventHandler)
    EH = connect(Module1::SharedEventHandler, &cEventHandler::Click, this, &Form2::EH_Click,
                 Qt::DirectConnection);
  setWindowTitle(QString::fromUtf8(MapCaption(Module1::MapMode)));
  Timer1->start();
}

void Form2::closeEvent(QCloseEvent* event) {
  // With WA_DeleteOnClose the object outlives its closing until the event loop deletes it. Without
  // these steps a closed window could still draw, or answer clicks meant for its successor.
  Timer1->stop();
  disconnect(EH);
  // The comparison protects the entry of a newer window, should one have registered already.
  if (open_ == this) open_ = nullptr;
  event->accept();
}

void Form2::Timer1_Timer() {
  rysuj();
  Timer1->stop();
}

void Form2::rysuj() {
  Markers.clear();
  MapData data;
  ReadMapData(PoleDataPath(Module1::ProgramFolder), data);  // unreadable: nothing is found
  const MapSearch found = FindCentrePole(data, Module1::MapSearchStart, Module1::MapMode);
  // Stored before drawing, so the next window goes on from here; NothingFound overrides it with 1
  // when the search came up empty.
  Module1::MapSearchStart = found.nextStart;
  if (found.centre != 0) DrawMarkers(data, found.centre);
  Lbl1->hide();
  if (found.centre == 0) NothingFound();
}

void Form2::DrawMarkers(const MapData& data, std::int64_t centre) {
  const std::vector<MapMarker> markers =
      MarkersAround(data, centre, Module1::MapMode, screenWidth_, screenHeight_);
  // One repaint for all the squares, not one per square.
  setUpdatesEnabled(false);
  Markers.reserve(markers.size());
  for (const MapMarker& m : markers) {
    auto marker = std::make_unique<cControl>();
    // Draw lets go of both pointers, and each marker is a new object, so they are set for each
    // one.
    marker->oForm(this);
    marker->oContainer(this);
    marker->Draw(QStringLiteral("Label"), QStringLiteral("Label_") + QString::number(m.poleId),
                 m.top, m.left, kMarkerSide, kMarkerSide, m.colour);
    Markers.push_back(std::move(marker));
  }
  // The markers were created after the button and so stack above it; raising it keeps it visible
  // and clickable where squares overlap it.
  Command1->raise();
  setUpdatesEnabled(true);
}

void Form2::NothingFound() {
  const int mode = Module1::MapMode;
  // The next map opened starts over at record 1 instead of at the end of this search.
  Module1::MapSearchStart = 1;
  close();
  DisableMainFormControl(ModeButton(mode));
  Tell(MapNothingFound(mode));
}

void Form2::Command1_Click() {
  // The pole dialog is a child of this window, so it goes first. close() then clears open_, so
  // Instance() no longer returns this window when OpenMapWindow runs.
  Form3::Unload();
  close();
  OpenMapWindow();
}

// Index is the pole identifier that DrawMarkers put into the label's name.
void Form2::EH_Click(qint64 Index, const QString&) {
  Form3::Open(Index, this);
}

}  // namespace trelin::map
