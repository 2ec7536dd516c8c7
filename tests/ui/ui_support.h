#pragma once
// Shared pieces of the window tests: a program folder with a small scenery, a recording
// feedback that also shows the status texts in Label1, and lookups by object name.
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QtTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/editing_support.h"
#include "engine/records/pole_data.h"
#include "gui/app/main_window.h"
#include "support/test_support.h"
#include "ui/recording_output.h"

namespace trelin::test {

using WindowRecorder = RecordingOutput;

// One pole type of two sagging wires; the entry's parameters 2, 3, 4, 5 are x, z, y and the
// rotation about Z.
inline std::string IniText(const std::string& simulatorFolder, const std::string& copyFile = "") {
  std::string ini = "[Sciezka dostepu]\r\n" + simulatorFolder + "\r\n\r\n";
  ini +=
      "[Maksymalna odleglosc miedzy slupami]\r\n300\r\n"
      "[Minimalna odleglosc miedzy slupami]\r\n1\r\n"
      "[Wartosc ugiecia]\r\n0.5\r\n"
      "[Maksymalny procent zmiany ugiecia]\r\n0\r\n"
      "[Ilosc krokow na jeden narysowny drut]\r\n4\r\n"
      "[Przedzial przy ktorym nastapi symulowany obrot slupa o 180 stopni]\r\n170 190\r\n"
      "[Przedzial roznicy wysokosci identyfikacji krzyzowania drutow]\r\n0 0.2\r\n"
      "[Maksymalna ilosc linii w deklaracli LINE]\r\n40\r\n"
      "[Wartosc node]\r\n1000\r\n[Wartosc R]\r\n30\r\n[Wartosc G]\r\n30\r\n[Wartosc B]\r\n30\r\n"
      "[Grubosc linii]\r\n2\r\n"
      "[Konfiguracja slupow]\r\n"
      "poles/mast1.inc 2 3 4 5\r\n"
      "-0.8 0 5.5\r\n"
      "0.8 0 5.5\r\n";
  if (!copyFile.empty()) ini += "[Kopiowanie pliku]\r\n" + copyFile + "\r\n";
  return ini;
}

// `count` poles in a line, 50 apart, all turned alike: the two end poles are wired on one
// side only (LinkCount 1), nothing is turned or crossed. The poles have the IDs 2 to count + 1.
inline std::string LineOfPoles(int count) {
  std::string scn = "// test line\r\n";
  for (int i = 0; i < count; ++i)
    scn += "include poles/mast1.inc 1 " + std::to_string(i * 50) + " 100 0 90 end\r\n";
  return scn;
}

// A program folder with trelin.ini and a simulator folder whose scenery folder holds
// line.scn (six poles) and other.scn; with a copy file, trelin.ini names kopia.scm in it.
struct ProgramFolder {
  TempFolder temp;
  std::string folder = temp.Folder();
  std::string sim = temp / "sim";
  std::string copy = temp / "kopia.scm";

  explicit ProgramFolder(bool withCopyFile = false) {
    WriteFile(temp / "trelin.ini", IniText(sim, withCopyFile ? copy : ""));
    WriteFile(temp / "sim/scenery/line.scn", LineOfPoles(6));
    WriteFile(temp / "sim/scenery/other.scn", "// nothing\r\n");
  }
  std::string Path(const std::string& name) const { return temp / name; }
};

inline PoleRecord Record(int linkCount, int turned = 0, int crossed = 0) {
  PoleRecord r;
  r.LinkCount = linkCount;
  r.Turned = static_cast<std::uint8_t>(turned);
  r.Crossed = static_cast<std::uint8_t>(crossed);
  return r;
}

template <typename T = QWidget>
T* Child(QWidget* form, const char* name) {
  T* widget = form->findChild<T*>(QString::fromLatin1(name));
  if (!widget) qFatal("no control %s", name);
  return widget;
}

// A main window on a test folder, its output recorded.
struct Window {
  WindowRecorder recorder;
  std::unique_ptr<app::MainWindow> form = std::make_unique<app::MainWindow>();

  Window() {
    form->State().output = &recorder;
    recorder.target = &form->Output();
  }
  gui::SharedState& State() const { return form->State(); }
  bool Load(const std::string& folder) { return form->Load(folder); }
  QWidget* operator()(const char* name) const { return Child(form.get(), name); }
  template <typename T>
  T* Get(const char* name) const {
    return Child<T>(form.get(), name);
  }
  void Click(const char* name) const { QTest::mouseClick(Child(form.get(), name), Qt::LeftButton); }
  // Waits until the command on the worker thread has ended; false when it has not in `ms`.
  bool WaitForCommand(int ms = 60000) const {
    return QTest::qWaitFor([this] { return !form->CommandRunning(); }, ms);
  }
  // Clicks `name` and waits for the command it started.
  bool Run(const char* name) const {
    Click(name);
    return WaitForCommand();
  }
  QString Status() const { return Child<QLabel>(form.get(), "Label1")->text(); }
};

inline void SelectScenery(const Window& window, const QString& name) {
  auto* list = window.Get<QListWidget>("File1");
  const QList<QListWidgetItem*> items = list->findItems(name, Qt::MatchExactly);
  QCOMPARE(items.size(), 1);
  items.first()->setSelected(true);
}

}  // namespace trelin::test
