#include "gui/map/map_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

#include "base/messages.h"
#include "engine/records/program_files.h"
#include "gui/map/map_entry.h"
#include "gui/map/map_marker.h"
#include "gui/map/pole_window.h"
#include "gui/shared/shared_state.h"
#include "gui/widgets/classic_font.h"
#include "gui/widgets/screen_fit.h"
#include "gui/widgets/twips.h"
#include "plan/map_search.h"

namespace trelin::map {
namespace {

using widgets::TwipsRect;

QPointer<MapWindow> open_;

// Scenery units around a clicked square kept in view: a little more than a long span.
constexpr int kNeighbourhood = 100;

// The committed dane.bin of the folder, with the roles of dane.rol.
void ReadFolderData(const std::string& folder, MapData& data) {
  ReadMapData(PoleDataView(folder), data, PoleRolesView(folder));
}

}  // namespace

MapWindow::MapWindow(gui::SharedState& state)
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

  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &QWidget::close);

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
  FitToAvailableArea();
  brokerConnection_ = connect(&state_.broker, &gui::EventBroker::Click, this,
                              &MapWindow::OnMarkerClicked, Qt::DirectConnection);
  setWindowTitle(QString::fromUtf8(MapCaption(state_.mapMode)));
  drawTimer_->start();
}

void MapWindow::FitToAvailableArea() {
  // The screen of the main window, which the map is opened from.
  const QScreen* screen =
      widgets::ScreenOf(state_.mainWindow ? state_.mainWindow->Widget() : nullptr);
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
  // The window system's frame is known once the window is shown.
  const QSize frame = isVisible() ? frameGeometry().size() - size() : QSize(0, 0);
  setFixedSize((area.size() - frame).expandedTo(QSize(1, 1)));
  move(area.topLeft());
}

void MapWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FitToAvailableArea();
  // Some window systems put the frame on a moment after the window shows.
  QTimer::singleShot(100, this, &MapWindow::FitToAvailableArea);
}

void MapWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The squares are placed for the client area: a frame that came late redraws them.
  if (centre_ != 0 && !drawTimer_->isActive()) Refresh();
}

void MapWindow::closeEvent(QCloseEvent* event) {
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
  CommandLock lock;
  std::string refusal;
  if (!LockForReading(state_, lock, refusal)) {
    close();
    return state_.Tell(state_.mainWindow ? state_.mainWindow->Widget() : nullptr, refusal);
  }
  MapData data;
  ReadFolderData(state_.programFolder, data);  // unreadable: nothing is found
  const MapSearch found = FindCentrePole(data, state_.mapSearchStart, state_.mapMode);
  Show(data, found.centre, found.nextStart);
}

void MapWindow::Refresh() {
  setWindowTitle(QString::fromUtf8(MapCaption(state_.mapMode)));
  if (drawTimer_->isActive()) return;
  PoleWindow::Unload();
  // A file that is gone or empty (a run of a scenery without poles) is said as such, not as a
  // scenery without the mode's problem.
  if (!CheckMapData(state_)) return void(close());
  CommandLock lock;
  std::string refusal;
  if (!LockForReading(state_, lock, refusal)) return;  // drawn again at the next change
  MapData data;
  ReadFolderData(state_.programFolder, data);
  PoleRecord centre;
  if (centre_ >= 1 && MapRecord(data, centre_, centre) &&
      MapProblem(data, centre_, centre, state_.mapMode))
    return Show(data, centre_, centre_ + 1);
  const MapSearch found = FindCentrePole(data, state_.mapSearchStart, state_.mapMode);
  Show(data, found.centre, found.nextStart);
}

void MapWindow::Show(const MapData& data, std::int64_t centre, std::int64_t nextStart) {
  state_.mapSearchStart = nextStart;
  ClearMarkers();
  centre_ = centre;
  if (centre != 0) DrawMarkers(data, centre);
  waitLabel_->hide();
  if (centre == 0) NothingFound();
}

void MapWindow::DrawMarkers(const MapData& data, std::int64_t centre) {
  // The scale follows the client area: 2000 scenery units across its width and its height.
  const std::int64_t width = widgets::PixelsToTwips(this->width(), logicalDpiX());
  const std::int64_t height = widgets::PixelsToTwips(this->height(), logicalDpiY());
  const std::vector<MarkerPlace> markers =
      MarkersAround(data, centre, state_.mapMode, width, height);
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
  nextButton_->raise();
  setUpdatesEnabled(true);
}

void MapWindow::ClearMarkers() {
  // The labels belong to the window; a drawing in the same window replaces them.
  for (const auto& marker : markers_) delete marker->Label();
  markers_.clear();
}

void MapWindow::NothingFound() {
  const int mode = state_.mapMode;
  state_.mapSearchStart = 1;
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
  close();
  OpenMapWindow(state_);
}

void MapWindow::OnMarkerClicked(qint64 index, const QString&) {
  const QLabel* square = findChild<QLabel*>(QStringLiteral("Label_%1").arg(index));
  // The square with its neighbours: the poles within a span or so, at the map's scale.
  const int reach = width() * kNeighbourhood / 2000;
  const QRect keep = square ? QRect(square->mapToGlobal(QPoint(0, 0)), square->size())
                                  .adjusted(-reach, -reach, reach, reach)
                            : QRect();
  if (PoleWindow::Open(state_, index, this, keep)) return;
  // The file changed under the map since it was drawn.
  state_.Tell(this, msg::kPoleGone + std::to_string(index) + msg::kPoleGoneSuffix);
  Refresh();
}

}  // namespace trelin::map
