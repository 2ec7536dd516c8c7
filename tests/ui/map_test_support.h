#pragma once
// The map windows' tests: a temporary program folder with dane.bin, a bare stand-in for the
// main window with the controls the map hands values to, a recording feedback and the shared
// event broker.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include "app/module1.h"
#include "engine/pole_data.h"
#include "map/c_event_handler.h"
#include "map/form2.h"
#include "map/form3.h"
#include "map/map_entry.h"
#include "support/test_support.h"

namespace trelin::test {

namespace Module1 = app::Module1;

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

class MapFixture {
 public:
  MapFixture() {
    main.setObjectName(QStringLiteral("Form1"));
    for (const char* name : {"Text3", "Text4"})
      (new QLineEdit(&main))->setObjectName(QString::fromUtf8(name));
    for (const char* name : {"Command4", "Command6", "Command7"})
      (new QPushButton(&main))->setObjectName(QString::fromUtf8(name));
    Module1::ProgramFolder = tmp.Folder();
    Module1::MainForm = &main;
    Module1::UserFeedback = &feedback;
    if (!Module1::SharedEventHandler) Module1::SharedEventHandler = new map::cEventHandler(qApp);
    Module1::MapSearchStart = 1;
    Module1::MapMode = 1;
    Module1::ManualPole1 = Module1::ManualPole2 = 0;
  }
  ~MapFixture() {
    map::UnloadMapWindows();
    DeleteClosedWindows();
    Module1::MainForm = nullptr;
    Module1::UserFeedback = nullptr;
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

  QLineEdit* Box(const char* name) { return main.findChild<QLineEdit*>(QString::fromUtf8(name)); }
  QPushButton* Button(const char* name) {
    return main.findChild<QPushButton*>(QString::fromUtf8(name));
  }

  TempFolder tmp;
  RecordingFeedback feedback;
  QWidget main;
};

// The open map window once its drawing is done (Lbl1 hidden), or null when it closed or did
// not draw within `ms`.
inline map::Form2* DrawnMap(int ms = 5000) {
  auto drawn = [] {
    map::Form2* map = map::Form2::Instance();
    return map && map->findChild<QLabel*>(QStringLiteral("Lbl1"))->isHidden();
  };
  return QTest::qWaitFor(drawn, ms) ? map::Form2::Instance() : nullptr;
}

// The squares of a map window, in the order they were drawn.
inline QList<QLabel*> Squares(const QWidget* map) {
  QList<QLabel*> squares;
  for (QLabel* label : map->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
    if (label->objectName().startsWith(QStringLiteral("Label_"))) squares.push_back(label);
  return squares;
}

}  // namespace trelin::test
