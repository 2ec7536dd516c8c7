// Opens the map window on a generated station, for looking at it:
//   map_preview FOLDER [MODE] [POLEID]
// writes FOLDER/dane.bin (a double-track line through a four-track station, some poles not
// wired on both sides, turned or crossed), opens the map in MODE (default 1) and, given POLEID,
// clicks that pole's square a second later. Built and run by scripts/map_screenshot.sh.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "app/module1.h"
#include "engine/pole_data.h"
#include "map/c_event_handler.h"
#include "map/map_entry.h"
#include "settings/feedback.h"

namespace {

using namespace trelin;

class PrintFeedback : public Feedback {
 public:
  void Message(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
  void Status(const std::string&) override {}
  void PumpEvents() override {}
};

std::vector<PoleRecord> Station() {
  std::vector<PoleRecord> poles;
  auto add = [&](double x, double y, int links, int turned = 0, int crossed = 0) {
    PoleRecord r;
    r.PosX = x;
    r.PosY = y;
    r.LinkCount = links;
    r.Turned = static_cast<std::uint8_t>(turned);
    r.Crossed = static_cast<std::uint8_t>(crossed);
    poles.push_back(r);
  };
  // The line: poles every 60 units on both sides of a gentle curve.
  for (int i = -40; i <= 40; ++i) {
    const double x = i * 60.0, y = 0.00012 * x * x;
    const bool end = i == -40 || i == 40;
    add(x, y + 8, end ? 1 : 2, i % 17 == 5, i == 12);
    add(x, y - 8, end ? 1 : 2, 0, i == 12);
  }
  // The station: two more tracks between -400 and 400, their first and last poles end poles.
  for (int i = -6; i <= 6; ++i) {
    const double x = i * 60.0 + 30, y = 0.00012 * x * x;
    add(x, y + 24, std::abs(i) == 6 ? 1 : 2);
    add(x, y - 24, std::abs(i) == 6 ? 1 : 2, i == 2);
  }
  add(150, 300, 0);  // a pole the run could not join to anything
  return poles;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: map_preview FOLDER [MODE] [POLEID]\n");
    return 2;
  }
  namespace Module1 = trelin::app::Module1;
  Module1::ProgramFolder = std::string(argv[1]) + "/";
  std::ofstream out(Module1::ProgramFolder + "dane.bin", std::ios::binary | std::ios::trunc);
  for (const PoleRecord& r : Station()) {
    RecordBytes bytes = EncodeRecord(r);
    out.write(reinterpret_cast<const char*>(bytes.data()), kRecordSize);
  }
  out.close();

  QWidget main;  // stands in for the main window's boxes and buttons
  for (const char* name : {"Text3", "Text4"})
    (new QLineEdit(&main))->setObjectName(QString::fromUtf8(name));
  for (const char* name : {"Command4", "Command6", "Command7"})
    (new QPushButton(&main))->setObjectName(QString::fromUtf8(name));
  trelin::map::cEventHandler handler;
  PrintFeedback feedback;
  Module1::MainForm = &main;
  Module1::SharedEventHandler = &handler;
  Module1::UserFeedback = &feedback;

  trelin::map::MapModeButton(argc > 2 ? std::atoi(argv[2]) : 1);
  if (argc > 3) {
    const qint64 poleId = std::atoll(argv[3]);
    QTimer::singleShot(1000, [&handler, poleId] { handler.ObjectClicked(poleId, "Label"); });
  }
  return app.exec();
}
