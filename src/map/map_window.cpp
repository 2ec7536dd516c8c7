/*
 * Shows the neighbourhood of one problem pole per window. Construction sizes the window and starts
 * a one-shot timer; when it fires, the pole data is searched and the markers are placed. Clicks on
 * markers arrive through the shared event broker and open the pole's properties. The place in the
 * search is kept in the shared state, so the next window continues where this one stopped.
 */
#include "map/map_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "engine/map_search.h"
#include "map/map_entry.h"
#include "map/map_marker.h"
#include "map/pole_window.h"
#include "settings/messages.h"
#include "widgets/classic_font.h"
#include "widgets/shared_state.h"
#include "widgets/twips.h"

namespace trelin::map {
namespace {

using widgets::TwipsRect;

// A QPointer becomes null when its window is destroyed, so no dangling pointer is left here even
// if closeEvent did not run.
QPointer<MapWindow> open_;

}  // namespace

MapWindow::MapWindow(widgets::SharedState& state)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      state_(state) {
  setObjectName(QStringLiteral("Form2"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString::fromUtf8(msg::kMapTitle));

  nextButton_ = new QPushButton(QString::fromUtf8(msg::kMapNext), this);
  nextButton_->setObjectName(QStringLiteral("Command1"));
  nextButton_->setFont(widgets::ClassicFont(13.5));
  nextButton_->setGeometry(TwipsRect(this, 0, 0, 495, 390));
  connect(nextButton_, &QPushButton::clicked, this, &MapWindow::OnNext);

  waitLabel_ = new QLabel(QString::fromUtf8(msg::kMapWaiting), this);
  waitLabel_->setObjectName(QStringLiteral("Lbl1"));
  waitLabel_->setFont(widgets::ClassicFont(13.5));
  waitLabel_->setWordWrap(true);
  waitLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QPalette red = waitLabel_->palette();
  red.setColor(QPalette::WindowText, QColor(255, 0, 0));
  waitLabel_->setPalette(red);
  waitLabel_->setGeometry(TwipsRect(this, 360, 720, 4095, 1155));

  drawTimer_ = new QTimer(this);
  drawTimer_->setObjectName(QStringLiteral("Timer1"));
  drawTimer_->setSingleShot(true);
  drawTimer_->setInterval(200);
  connect(drawTimer_, &QTimer::timeout, this, &MapWindow::OnDrawTimer);

  open_ = this;
  Load();
}

MapWindow::~MapWindow() = default;

MapWindow* MapWindow::Instance() {
  return open_;
}

void MapWindow::Unload() {
  if (open_) open_->close();
}

void MapWindow::Load() {
  QScreen* screen = QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->geometry() : QRect(0, 0, 800, 600);
  // Marker places are computed in twips, 1440 to the inch: a screen 1920 pixels wide at 96 dpi is
  // 28800 twips.
  screenWidth_ = widgets::PixelsToTwips(area.width(), logicalDpiX());
  screenHeight_ = widgets::PixelsToTwips(area.height(), logicalDpiY());
  setFixedSize(TwipsRect(this, 0, 0, screenWidth_, screenHeight_).size());
  move(area.topLeft());
  // The connection is kept so that closeEvent can break it. The broker is shared, and a closed
  // window waiting for deletion would otherwise still react to clicks on its successor's markers.
  brokerConnection_ = connect(&state_.broker, &widgets::EventBroker::Click, this,
                              &MapWindow::OnMarkerClicked, Qt::DirectConnection);
  setWindowTitle(QString::fromUtf8(MapCaption(state_.mapMode)));
  drawTimer_->start();
}

void MapWindow::closeEvent(QCloseEvent* event) {
  // A window closed before the timer fires must not search any more, because the search would move
  // the shared start past a pole that was not shown.
  drawTimer_->stop();
  disconnect(brokerConnection_);
  if (open_ == this) open_ = nullptr;
  event->accept();
}

void MapWindow::OnDrawTimer() {
  SearchAndDraw();
  drawTimer_->stop();
}

void MapWindow::SearchAndDraw() {
  markers_.clear();
  MapData data;
  ReadMapData(PoleDataPath(state_.programFolder), data);  // unreadable: nothing is found
  const MapSearch found = FindCentrePole(data, state_.mapSearchStart, state_.mapMode);
  // Stored before anything is drawn, so that a later window goes on from the record after this
  // centre.
  state_.mapSearchStart = found.nextStart;
  if (found.centre != 0) DrawMarkers(data, found.centre);
  waitLabel_->hide();
  // Comes last because NothingFound closes the window.
  if (found.centre == 0) NothingFound();
}

void MapWindow::DrawMarkers(const MapData& data, std::int64_t centre) {
  const std::vector<MarkerPlace> markers =
      MarkersAround(data, centre, state_.mapMode, screenWidth_, screenHeight_);
  // One repaint for all the squares, not one per square.
  setUpdatesEnabled(false);
  markers_.reserve(markers.size());
  for (const MarkerPlace& m : markers) {
    auto marker = std::make_unique<MapMarker>(&state_.broker);
    marker->SetWindow(this);
    marker->SetContainer(this);
    marker->Draw(QStringLiteral("Label"), QStringLiteral("Label_") + QString::number(m.poleId),
                 m.top, m.left, kMarkerSide, kMarkerSide, m.colour);
    markers_.push_back(std::move(marker));
  }
  // Widgets created later lie above earlier siblings, so the markers could cover the button and
  // take its clicks.
  nextButton_->raise();
  setUpdatesEnabled(true);
}

void MapWindow::NothingFound() {
  const int mode = state_.mapMode;
  state_.mapSearchStart = 1;
  // Closing with WA_DeleteOnClose defers the deletion to the event loop, so state_ can still be
  // used below. The message is placed over the main window because this one is already closed.
  close();
  QWidget* owner = nullptr;
  if (state_.mainWindow) {
    state_.mainWindow->DisableMapButton(mode);
    owner = state_.mainWindow->Widget();
  }
  state_.Tell(owner, MapNothingFound(mode));
}

void MapWindow::OnNext() {
  PoleWindow::Unload();
  // closeEvent clears open_, without which OpenMapWindow would find this window and merely raise
  // it instead of building the next one.
  close();
  OpenMapWindow(state_);
}

void MapWindow::OnMarkerClicked(qint64 index, const QString&) {
  PoleWindow::Open(state_, index, this);
}

}  // namespace trelin::map
