/*
 * Runs the plan's single top-level window: it wires the tool row and status line to a PlanView and
 * keeps the picture in step with the program folder. A folder change starts the settle timer,
 * whose timeout calls Reload; Reload compares a stamp of the files, takes the command lock, builds
 * a new scene, hands it to the view and starts the track loader. The tracks arrive later and are
 * put into that same scene, which window and view share. The step buttons and the id box look
 * poles up in the view's current scene.
 */
#include "gui/plan/plan_window.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSaveFile>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "base/messages.h"
#include "base/numbers.h"
#include "base/ordered_jobs.h"
#include "engine/records/program_files.h"
#include "gui/map/map_entry.h"
#include "gui/map/pole_window.h"
#include "gui/plan/plan_view.h"
#include "gui/plan/track_loader.h"
#include "gui/shared/folder_watch.h"
#include "gui/shared/shared_state.h"
#include "gui/widgets/screen_fit.h"
#include "plan/map_search.h"
#include "plan/plan_reading.h"
#include "plan/plan_svg.h"
#include "platform/files.h"

namespace trelin::plan {
namespace {

QPointer<PlanWindow> open_;

constexpr int kSettleMs = 300;
// Scenery units around a clicked pole kept in view: a little more than a long span.
constexpr double kNeighbourhood = 100;

QString Text(const char* utf8) {
  return QString::fromUtf8(utf8);
}

QPushButton* NewButton(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  // A click on a button leaves the keyboard focus in the view, so the arrows, + and - keep working
  // there.
  button->setFocusPolicy(Qt::TabFocus);
  return button;
}

// The plan of the folder with its indexes, its tracks still to come; null, with the refusal,
// when there is none.
std::shared_ptr<plan::PlanScene> LoadScene(const std::string& folder, std::string& refusal) {
  plan::PlanModel model;
  const plan::PlanLoad load = plan::LoadPlan(folder, model, WorkerThreads(), false);
  refusal = load.refusal;
  if (!load.Ok()) return nullptr;
  return std::make_shared<plan::PlanScene>(std::move(model));
}

// Scenery coordinates for the status line, to a tenth of a unit.
QString Coordinate(double value) {
  return QString::fromStdString(NumberText(RoundHalfEven(value, 1)));
}

}  // namespace

void PlanWindow::Open(gui::SharedState& state) {
  if (!map::CheckMapData(state)) return;
  if (open_) {
    open_->raise();
    open_->activateWindow();
    return;
  }
  auto* window = new PlanWindow(state);
  open_ = window;
  window->show();
}

PlanWindow* PlanWindow::Instance() {
  return open_;
}

void PlanWindow::Unload() {
  if (open_) open_->close();
}

PlanWindow::PlanWindow(gui::SharedState& state) : QWidget(nullptr, Qt::Window), state_(state) {
  setObjectName(QStringLiteral("FormPlan"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(Text(msg::kPlanTitle));
  BuildControls();
  settleTimer_ = new QTimer(this);
  // Each start() begins the wait anew: changes at 0 and 200 ms give one reload at about 500 ms.
  settleTimer_->setSingleShot(true);
  settleTimer_->setInterval(kSettleMs);
  connect(settleTimer_, &QTimer::timeout, this, [this] { Reload(); });
  // The program's one watch of the folder; a change settles before the files are read.
  if (state_.watch)
    connect(state_.watch, &gui::FolderWatch::ResultsChanged, settleTimer_,
            qOverload<>(&QTimer::start));
  tracks_ = new TrackLoader(this);
  connect(tracks_, &TrackLoader::Loaded, this, &PlanWindow::OnTracksLoaded);
  // As large as the screen it opens on holds, up to the size the plan is best read at.
  widgets::FitIntoScreen(this, QSize(1100, 760),
                         state_.mainWindow ? state_.mainWindow->Widget() : nullptr);
  // Comes after the controls, the timer and the loader, since Reload uses all of them; forced, so
  // the first reading doesn't hang on comparing stamps.
  Reload(true);
  view_->setFocus();
}

PlanWindow::~PlanWindow() = default;

void PlanWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  widgets::KeepOnScreen(this);
  // Some window systems put the frame on a moment after the window shows.
  QTimer::singleShot(100, this, [this] { widgets::KeepOnScreen(this); });
}

void PlanWindow::closeEvent(QCloseEvent* event) {
  // Deletion follows only later through the event loop, so a pending reload must not fire in the
  // meantime.
  settleTimer_->stop();
  tracks_->Stop();
  if (open_ == this) open_ = nullptr;
  event->accept();
}

void PlanWindow::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(ToolRow());
  view_ = new PlanView(this);
  layout->addWidget(view_, 1);
  auto* status = new QHBoxLayout;
  coordinatesLabel_ = new QLabel(this);
  coordinatesLabel_->setObjectName(QStringLiteral("PlanCoordinates"));
  summaryLabel_ = new QLabel(this);
  summaryLabel_->setObjectName(QStringLiteral("PlanSummary"));
  status->addWidget(coordinatesLabel_);
  status->addStretch(1);
  status->addWidget(summaryLabel_);
  layout->addLayout(status);
  Connect();
}

QHBoxLayout* PlanWindow::ToolRow() {
  auto* tools = new QHBoxLayout;
  fitButton_ = NewButton(this, "PlanFit", Text(msg::kPlanFit));
  zoomInButton_ = NewButton(this, "PlanZoomIn", Text(msg::kPlanZoomIn));
  zoomOutButton_ = NewButton(this, "PlanZoomOut", Text(msg::kPlanZoomOut));
  for (QPushButton* zoom : {zoomInButton_, zoomOutButton_})
    zoom->setFixedWidth(zoom->sizeHint().height() * 3 / 2);
  auto* idLabel = new QLabel(Text(msg::kPlanId), this);
  idBox_ = new QLineEdit(this);
  idBox_->setObjectName(QStringLiteral("PlanId"));
  idBox_->setMaximumWidth(90);
  idLabel->setBuddy(idBox_);
  showButton_ = NewButton(this, "PlanShow", Text(msg::kPlanShow));
  // Modes count from 1 and the array from 0; the captions stay empty until UpdateTexts knows the
  // counts.
  for (int mode = 1; mode <= kStepModes; ++mode)
    stepButtons_[mode - 1] = NewButton(this, ("PlanStep" + std::to_string(mode)).c_str(), {});
  exportButton_ = NewButton(this, "PlanExport", Text(msg::kPlanExport));
  for (QPushButton* b : {fitButton_, zoomInButton_, zoomOutButton_}) tools->addWidget(b);
  tools->addSpacing(12);
  tools->addWidget(idLabel);
  tools->addWidget(idBox_);
  tools->addWidget(showButton_);
  tools->addSpacing(12);
  for (QPushButton* b : stepButtons_) tools->addWidget(b);
  tools->addStretch(1);
  tools->addWidget(exportButton_);
  return tools;
}

void PlanWindow::Connect() {
  connect(fitButton_, &QPushButton::clicked, view_, &PlanView::FitAll);
  connect(zoomInButton_, &QPushButton::clicked, view_, [this] { view_->ZoomBy(1.5); });
  connect(zoomOutButton_, &QPushButton::clicked, view_, [this] { view_->ZoomBy(1 / 1.5); });
  connect(showButton_, &QPushButton::clicked, this, &PlanWindow::OnShowId);
  connect(idBox_, &QLineEdit::returnPressed, this, &PlanWindow::OnShowId);
  for (int mode = 1; mode <= kStepModes; ++mode)
    connect(stepButtons_[mode - 1], &QPushButton::clicked, this, [this, mode] { OnStep(mode); });
  connect(exportButton_, &QPushButton::clicked, this, &PlanWindow::OnExport);
  connect(view_, &PlanView::PoleClicked, this, &PlanWindow::OnPoleClicked);
  connect(view_, &PlanView::CursorMoved, this, &PlanWindow::OnCursor);
}

bool PlanWindow::Reload(bool force) {
  // Taken before the reading: if a file changes meanwhile, the stored stamp is already out of date
  // and the next check reads again.
  const std::string stamp = plan::PlanFilesStamp(state_.programFolder);
  if (!force && stamp == stamp_) return false;
  CommandLock lock;
  std::string refusal;
  if (!map::LockForReading(state_, lock, refusal)) {
    // Another process keeps the folder: read again once it is done.
    if (!view_->Scene()) summaryLabel_->setText(QString::fromUtf8(refusal));
    // stamp_ still belongs to the last reading, so a change found above is found again when the
    // timer fires.
    settleTimer_->start();
    return false;
  }
  // Kept even when the load below is refused, so the same unreadable files aren't read again until
  // they change or force is given.
  stamp_ = stamp;
  scene_ = LoadScene(state_.programFolder, refusal);
  // The loader is restarted or stopped right after, on the same thread, so tracks from an earlier
  // reading can't land in this scene.
  view_->SetScene(scene_);
  if (scene_)
    tracks_->Start(state_.programFolder);
  else
    tracks_->Stop();
  UpdateTexts();
  // Comes after UpdateTexts, which clears the summary when there is no scene and would wipe the
  // refusal.
  if (!refusal.empty()) summaryLabel_->setText(QString::fromUtf8(refusal));
  return true;
}

void PlanWindow::OnTracksLoaded(std::shared_ptr<const plan::TrackLayer> tracks) {
  if (!scene_) return;
  // The view holds this same object as const, so it sees the new tracks but must be told to
  // repaint.
  scene_->SetTracks(std::move(tracks));
  view_->TracksChanged();
}

void PlanWindow::UpdateTexts() {
  const plan::PlanScene* scene = view_->Scene();
  static const char* const kSteps[] = {msg::kPlanStep1, msg::kPlanStep2, msg::kPlanStep3,
                                       msg::kPlanStep4};
  for (int mode = 1; mode <= kStepModes; ++mode) {
    // Without a scene every count is 0, which disables all the steps and leaves captions ending in
    // (0) ».
    const std::int64_t count = scene ? plan::ProblemCount(scene->Model(), mode) : 0;
    QPushButton* button = stepButtons_[mode - 1];
    button->setText(Text(kSteps[mode - 1]) + QStringLiteral(" (") + QString::number(count) +
                    QStringLiteral(") »"));
    button->setEnabled(count > 0);
  }
  stepButtons_[3]->setVisible(scene && scene->Model().tractionWires > 0);
  if (!scene) return summaryLabel_->clear();
  const plan::PlanModel& m = scene->Model();
  QString summary = Text(msg::kPlanPoles) + QString::number(m.poles.size()) +
                    Text(msg::kPlanSpans) + QString::number(m.spans.size());
  if (m.badComments > 0) summary += Text(msg::kPlanBadComments) + QString::number(m.badComments);
  summaryLabel_->setText(summary);
}

void PlanWindow::OnShowId() {
  const plan::PlanScene* scene = view_->Scene();
  // 12.7 means pole 12. The bound of 9e18 below keeps the cast inside 64 bits, whose limit is
  // about 9.22e18, and a NaN fails both comparisons.
  const double id = std::floor(LeadingNumber(idBox_->text().toStdString()));
  const std::optional<std::size_t> index =
      scene && id >= 2 && id < 9e18 ? scene->Model().IndexOfPoleId(static_cast<std::int64_t>(id))
                                    : std::nullopt;
  // An index implies a scene, so scene isn't null in the second test. Poles without a place are
  // refused here because ShowPole would ignore them silently.
  if (!index || !scene->Model().poles[*index].placed) return state_.Tell(this, msg::kBadPole1);
  view_->ShowPole(static_cast<std::int64_t>(*index));
}

void PlanWindow::OnStep(int mode) {
  const plan::PlanScene* scene = view_->Scene();
  if (!scene) return;
  const std::optional<std::size_t> next =
      plan::NextProblemPole(scene->Model(), stepAt_[mode - 1], mode);
  if (!next) return;
  stepAt_[mode - 1] = next;
  view_->ShowPole(static_cast<std::int64_t>(*next));
}

void PlanWindow::OnPoleClicked(std::int64_t index) {
  // Beside the pole, whose neighbours stay in view.
  map::PoleWindow::Open(state_, plan::PlanModel::PoleIdOf(static_cast<std::size_t>(index)), this,
                        view_->ScreenAreaOf(index, kNeighbourhood));
}

void PlanWindow::OnCursor(double x, double y) {
  coordinatesLabel_->setText(Text(msg::kPlanX) + Coordinate(x) + Text(msg::kPlanY) + Coordinate(y));
}

void PlanWindow::OnExport() {
  QString filter = Text(msg::kPlanPngFilter);
  const QString filters = filter + QStringLiteral(";;") + Text(msg::kPlanSvgFilter);
  // The dialog writes the filter picked into the last argument, which starts as PNG. The folder is
  // joined to the name without a separator, so programFolder must end in one.
  const QString path = QFileDialog::getSaveFileName(
      this, Text(msg::kPlanExportTitle),
      QString::fromStdString(state_.programFolder) + QStringLiteral("plan.png"), filters, &filter);
  if (path.isEmpty()) return;
  ExportTo(ExportPath(path, filter == Text(msg::kPlanSvgFilter)));
}

QString PlanWindow::ExportPath(const QString& chosen, bool svgFilter) {
  // The name's own extension decides; the filter only gives one to a name without it.
  for (const QString& suffix : {QStringLiteral(".png"), QStringLiteral(".svg")})
    if (chosen.endsWith(suffix, Qt::CaseInsensitive)) return chosen;
  // The name plan with the SVG filter becomes plan.svg, plan.PNG stays under either filter, and
  // plan.jpg becomes plan.jpg.png under PNG.
  return chosen + (svgFilter ? QStringLiteral(".svg") : QStringLiteral(".png"));
}

bool PlanWindow::ExportTo(const QString& path) {
  const plan::PlanScene* scene = view_->Scene();
  bool ok = false;
  if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
    plan::SvgPicture picture;
    // The SVG is made from the model, for the area on view, not from the painted pixels; the
    // pointers below borrow from the scene, which outlives the call.
    picture.area = view_->Viewport().VisibleRect();
    picture.width = view_->width();
    picture.highlight = view_->Highlight();
    // Without a scene the SVG fails and is reported, while the PNG branch saves a white picture.
    if (scene) {
      picture.tracks = &scene->Tracks().Tracks();
      picture.index = &scene->Poles();
    }
    ok = scene && plan::SavePlanSvg(scene->Model(), picture, QFile::encodeName(path).toStdString(),
                                    WorkerThreads());
  } else {
    // Complete before it replaces a picture of the same name.
    QSaveFile file(path);
    // Each step runs only if the one before worked. Without commit() QSaveFile drops its temporary
    // file, and an existing picture stays untouched.
    ok = file.open(QIODevice::WriteOnly) && view_->Picture().save(&file, "PNG") && file.commit();
  }
  if (!ok) state_.Tell(this, msg::kCannotWriteFile + path.toStdString());
  return ok;
}

}  // namespace trelin::plan
