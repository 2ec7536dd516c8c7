#pragma once
// The map windows' tests: a temporary program folder with dane.bin, a bare stand-in for the
// main window with the controls the map hands values to, a recording output and the shared
// state.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include "engine/records/pole_data.h"
#include "gui/map/map_entry.h"
#include "gui/map/map_window.h"
#include "gui/map/pole_window.h"
#include "gui/plan/plan_window.h"
#include "gui/shared/folder_watch.h"
#include "gui/shared/shared_state.h"
#include "support/test_support.h"
#include "ui/recording_output.h"

namespace trelin::test {

// A pole wired on both sides, neither turned nor crossed.
inline PoleRecord SoundPole(double x, double y, double z = 0) {
  PoleRecord r;
  r.PosX = x;
  r.PosY = y;
  r.PosZ = z;
  r.LinkCount = 2;
  return r;
}

// A pole with the problem of `mode` only.
inline PoleRecord ProblemPole(int mode, double x, double y) {
  PoleRecord r = SoundPole(x, y);
  if (mode == 1) r.LinkCount = 1;
  if (mode == 2) r.Turned = 1;
  if (mode == 3) r.Crossed = 1;
  return r;
}

// Deletes the windows that were closed (they delete themselves from the event loop).
inline void DeleteClosedWindows() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Stands in for the main window: its identifier boxes and map buttons, found by object name.
class MainWindowStandIn : public QWidget, public gui::MainWindowLink {
 public:
  MainWindowStandIn() {
    setObjectName(QStringLiteral("Form1"));
    for (const char* name : {"Text3", "Text4"})
      (new QLineEdit(this))->setObjectName(QString::fromUtf8(name));
    for (const char* name : {"Command4", "Command6", "Command7"})
      (new QPushButton(this))->setObjectName(QString::fromUtf8(name));
  }
  QWidget* Widget() override { return this; }
  void SetPoleBox(int slot, std::int64_t poleId) override {
    Box(slot == 1 ? "Text3" : "Text4")->setText(QString::number(poleId));
  }
  void ClearPoleBoxes() override {
    Box("Text3")->clear();
    Box("Text4")->clear();
  }
  void DisableMapButton(int mode) override {
    const char* names[] = {"Command4", "Command6", "Command7"};
    Button(names[mode - 1])->setEnabled(false);
  }
  QLineEdit* Box(const char* name) { return findChild<QLineEdit*>(QString::fromUtf8(name)); }
  QPushButton* Button(const char* name) { return findChild<QPushButton*>(QString::fromUtf8(name)); }
};

class MapFixture {
 public:
  MapFixture() {
    state.programFolder = tmp.Folder();
    state.mainWindow = &main;
    state.output = &feedback;
    state.watch = &watch;
    watch.Start(state.programFolder);
  }
  ~MapFixture() {
    plan::PlanWindow::Unload();
    map::UnloadMapWindows();
    DeleteClosedWindows();
  }
  MapFixture(const MapFixture&) = delete;
  MapFixture& operator=(const MapFixture&) = delete;

  void WriteData(const std::vector<PoleRecord>& records, const std::string& tail = "") const {
    std::string bytes;
    for (const PoleRecord& r : records) {
      RecordBytes b = EncodeRecord(r);
      bytes.append(reinterpret_cast<const char*>(b.data()), b.size());
    }
    WriteFile(tmp / "dane.bin", bytes + tail);
  }

  QLineEdit* Box(const char* name) { return main.Box(name); }
  QPushButton* Button(const char* name) { return main.Button(name); }

  TempFolder tmp;
  RecordingOutput feedback;
  MainWindowStandIn main;
  gui::FolderWatch watch;
  gui::SharedState state;
};

// The open map window once its drawing is done (Lbl1 hidden), or null when it closed or did
// not draw within `ms`.
inline map::MapWindow* DrawnMap(int ms = 5000) {
  auto drawn = [] {
    map::MapWindow* map = map::MapWindow::Instance();
    return map && map->findChild<QLabel*>(QStringLiteral("Lbl1"))->isHidden();
  };
  return QTest::qWaitFor(drawn, ms) ? map::MapWindow::Instance() : nullptr;
}

// The squares of a map window, in the order they were drawn.
inline QList<QLabel*> Squares(const QWidget* map) {
  QList<QLabel*> squares;
  for (QLabel* label : map->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
    if (label->objectName().startsWith(QStringLiteral("Label_"))) squares.push_back(label);
  return squares;
}

}  // namespace trelin::test
