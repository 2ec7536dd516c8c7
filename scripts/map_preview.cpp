// Opens the map window on a generated station, for looking at it:
//   map_preview FOLDER [MODE] [POLEID]
// writes FOLDER/dane.bin (a double-track line through a four-track station, some poles not
// wired on both sides, turned or crossed), opens the map in MODE (default 1) and, given POLEID,
// clicks that pole's square a second later. Built and run by scripts/map_screenshot.sh.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "engine/pole_data.h"
#include "map/map_entry.h"
#include "widgets/shared_state.h"

namespace {

using namespace trelin;

class PrintOutput : public widgets::UserOutput {
 public:
  void Message(QWidget*, const std::string& text) override {
    std::fprintf(stderr, "%s\n", text.c_str());
  }
  void Status(const std::string&) override {}
};

// Stands in for the main window's boxes and buttons.
class MainWindowStandIn : public QWidget, public widgets::MainWindowLink {
 public:
  QWidget* Widget() override { return this; }
  void SetPoleBox(int slot, std::int64_t poleId) override {
    std::fprintf(stderr, "pole %d: %lld\n", slot, static_cast<long long>(poleId));
  }
  void ClearPoleBoxes() override {}
  void DisableMapButton(int) override {}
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
  widgets::SharedState state;
  state.programFolder = std::string(argv[1]) + "/";
  std::ofstream out(state.programFolder + "dane.bin", std::ios::binary | std::ios::trunc);
  for (const PoleRecord& r : Station()) {
    RecordBytes bytes = EncodeRecord(r);
    out.write(reinterpret_cast<const char*>(bytes.data()), kRecordSize);
  }
  out.close();

  MainWindowStandIn main;
  PrintOutput output;
  state.mainWindow = &main;
  state.output = &output;

  trelin::map::MapModeButton(state, argc > 2 ? std::atoi(argv[2]) : 1);
  if (argc > 3) {
    const qint64 poleId = std::atoll(argv[3]);
    QTimer::singleShot(1000, [&state, poleId] { state.broker.ObjectClicked(poleId, "Label"); });
  }
  return app.exec();
}
