#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "base/messages.h"
#include "base/text.h"
#include "engine/records/pole_data.h"
#include "engine/records/pole_roles.h"
#include "engine/records/program_files.h"
#include "engine/wiring_run.h"
#include "plan/map_search.h"
#include "support/module_grammar.h"
#include "support/test_support.h"

namespace trelin {
namespace {

using test::ExampleIni;

class RunFixture : public ::testing::Test {
 protected:
  void Configure(const std::string& ini) {
    test::WriteFile(tmp / "trelin.ini", ini);
    ReadSettings(tmp.Folder(), settings, feedback);
  }
  RunStats WireExample(std::uint64_t seed = 5) {
    std::string scenery = "demo.scn";
    return WireScenery(tmp.Folder(), settings, &scenery, seed, feedback).stats;
  }
  std::string Module() const { return test::ReadFile(tmp / "trelin.scm"); }
  std::string Data() const { return test::ReadFile(tmp / "dane.bin"); }
  PoleRecord Record(std::int64_t n) const {
    std::string d = Data();
    return DecodeRecord(reinterpret_cast<const unsigned char*>(d.data()) + (n - 1) * kRecordSize);
  }

  test::TempFolder tmp;
  Settings settings;
  test::RecordingFeedback feedback;
};

TEST_F(RunFixture, ExampleSceneryMatchesTheCheckedOutput) {
  Configure(ExampleIni());
  ASSERT_TRUE(feedback.messages.empty());
  RunStats stats = WireExample();
  EXPECT_EQ(stats.poles, 54);
  EXPECT_EQ(stats.files, 4);
  EXPECT_EQ(stats.spans, 50);
  const std::string module = Module();
  // Checked by hand: pole 2 (0, 10, 100, Z 90) to pole 4 (50, 10, 100.25): its first wire leaves
  // at (0, 7.2, 105.5) and sags 0.6 sin 22.5° = .2296 below the chord after one step.
  // The power source stands first, at the contact wire of pole 2: 1.7 m from its foot towards
  // the track, 5.6 m up.
  const std::string source =
      "node -1 0 trelin tractionpowersource 0 105.6 8.3 3000 0 .2 4500 1 3 60 end\r\n\r\n";
  EXPECT_EQ(module.substr(0, source.size()), source);
  EXPECT_EQ(module.substr(source.size(), 78),
            "// 2-4 4-2\r\nnode 1000 0 none lines 30 30 30 2 \r\n0 105.5 7.2 6.25 105.302 7.2\r\n");
  // The span's traction node after its last declaration: from pole 2's contact wire to pole
  // 4's (50, 10, 100.25), the messengers 1.3 m above at the rows N.
  const std::string traction =
      "endline\r\n\r\nnode 1000 0 none traction\r\ntrelin 3000 4500 .075 cu 3 0\r\n"
      "0 105.6 8.3\r\n50 105.85 8.3\r\n0 106.9 7.8\r\n50 107.15 7.8\r\n.4 4 2 .04 unvis\r\n"
      "endtraction\r\n\r\n// 3-5 5-3\r\n";
  EXPECT_NE(module.find(traction), std::string::npos);
  EXPECT_EQ(module, test::ReadFile(std::string(TRELIN_TEST_DATA) + "/example/trelin.scm"));
  EXPECT_EQ(Data(), test::ReadFile(std::string(TRELIN_TEST_DATA) + "/example/dane.bin"));
  // The station beyond the curve is out of reach: the poles at both ends of the gap are wired
  // on one side only.
  EXPECT_EQ(Record(53).LinkCount, 1);
  EXPECT_EQ(Record(27).LinkCount, 1);
  // The pole turned by 180 degrees and the two set the wrong way round.
  EXPECT_EQ(Record(20).Turned, 1);
  EXPECT_EQ(Record(9).Crossed, 1);
  EXPECT_EQ(Record(15).Crossed, 1);
  EXPECT_EQ(feedback.statuses.back(), "");
}

// Asks the run to stop at the first progress whose text begins with `prefix`.
class StopAt : public test::RecordingFeedback {
 public:
  explicit StopAt(std::string prefix) : prefix_(std::move(prefix)) {}
  void ShowProgress(const Progress& progress) override {
    RecordingFeedback::ShowProgress(progress);
    if (statuses.back().rfind(prefix_, 0) == 0) stop_ = true;
  }
  bool StopRequested() override { return stop_; }
  std::size_t Count(const std::string& prefix) const {
    std::size_t n = 0;
    for (const std::string& s : statuses) n += s.rfind(prefix, 0) == 0;
    return n;
  }

 private:
  std::string prefix_;
  bool stop_ = false;
};

TEST_F(RunFixture, StopRequestEndsTheRunAtItsNextStopPoint) {
  // 1,000 poles in a line, 999 spans: four batches of spans.
  std::string scn;
  for (int i = 0; i < 1000; ++i)
    scn += "include poles/mast2.inc 1 " + std::to_string(i * 50) + " 0 0 90 end\r\n";
  test::WriteFile(tmp / "sim/scenery/line.scn", scn);
  std::string ini = ExampleIni();
  const std::string examples = std::string(TRELIN_EXAMPLES) + "/sim";
  ini.replace(ini.find(examples), examples.size(), (tmp / "sim"));
  Configure(ini);
  struct Case {
    const char* name;
    const char* stopAt;
    std::size_t reading, neighbours;  // status texts of each phase before the stop
    bool someSpans;
  };
  const Case cases[] = {
      {"at the first file of the scan", msg::kReading, 1, 0, false},
      {"during the neighbour search", msg::kNeighbours, 1, 1000, false},
      {"during the spans", msg::kDrawing, 1, 1000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StopAt stop(c.stopAt);
    std::string scenery = "line.scn";
    EXPECT_THROW(WireScenery(tmp.Folder(), settings, &scenery, 1, stop), RunCancelled);
    EXPECT_EQ(stop.Count(msg::kReading), c.reading);
    EXPECT_EQ(stop.Count(msg::kNeighbours), c.neighbours);
    const std::size_t drawn = stop.Count(msg::kDrawing);
    EXPECT_EQ(drawn > 0, c.someSpans);
    EXPECT_LT(drawn, 999u);
    EXPECT_TRUE(stop.messages.empty());
  }
}

// Without the section the program writes what it has always written: the checked module of the
// example, which has it, less its traction nodes and its source.
TEST_F(RunFixture, WithoutTheTractionSectionTheModuleIsTheCheckedOneLessItsTraction) {
  Configure(test::WithoutSection(ExampleIni(), "[Siec trakcyjna]"));
  ASSERT_FALSE(settings.Traction.present);
  const RunStats stats = WireExample();
  EXPECT_FALSE(stats.traction.used);
  const std::string golden = test::ReadFile(std::string(TRELIN_TEST_DATA) + "/example/trelin.scm");
  ASSERT_NE(golden.find("endtraction"), std::string::npos);
  EXPECT_EQ(Module(), test::WithoutTraction(golden));
  EXPECT_EQ(Data(), test::ReadFile(std::string(TRELIN_TEST_DATA) + "/example/dane.bin"));
}

TEST_F(RunFixture, EveryModuleLineHasItsForm) {
  // The example's configuration draws its traction wires beside the LINE wires; without the
  // section and with the traction drawn alone the module keeps its grammar too.
  const std::vector<const char*> tractions = {"", "[Siec trakcyjna]\r\nwidocznosc=vis\r\n",
                                              nullptr};
  for (const char* traction : tractions) {
    SCOPED_TRACE(traction ? traction : "example");
    std::string ini = ExampleIni();
    if (traction) ini = test::WithoutSection(ini, "[Siec trakcyjna]") + traction;
    Configure(ini);
    settings.SagVariation = 0.3;
    WireExample(77);
    const std::string module = Module();
    EXPECT_EQ(test::ModuleGrammarFault(module, 0), "");
    EXPECT_GT(std::count(module.begin(), module.end(), '\n'), 400);
  }
}

TEST_F(RunFixture, NothingSelectedLeavesBothFilesEmpty) {
  Configure(ExampleIni());
  WireExample();
  ASSERT_GT(Module().size(), 0u);
  WireScenery(tmp.Folder(), settings, nullptr, 1, feedback);
  EXPECT_TRUE(std::filesystem::exists(tmp.Path() / "trelin.scm"));
  EXPECT_EQ(Module(), "");
  EXPECT_EQ(Data(), "");
}

TEST_F(RunFixture, TwoPoleRunAppendsOneSpan) {
  Configure(ExampleIni());
  WireExample();
  const std::string before = Module();
  RunRequest request;
  request.mode = WiringMode::TwoPoles;
  request.ManualPole1 = 52;  // identifiers 53 and 28: the ends of the station gap
  request.ManualPole2 = 53;
  PoleRecord a = Record(52), b = Record(53);
  RunStats stats = RunWiring(tmp.Folder(), settings, request, feedback).stats;
  EXPECT_EQ(stats.spans, 1);
  const std::string after = Module();
  ASSERT_EQ(after.compare(0, before.size(), before), 0);
  EXPECT_EQ(after.substr(before.size(), 16), "// 53-54 54-53\r\n");
  EXPECT_EQ(Record(52).LinkCount, a.LinkCount + 1);
  EXPECT_EQ(Record(53).LinkCount, b.LinkCount + 1);
  EXPECT_FALSE(std::filesystem::exists(tmp.Path() / "trelin.journal"));
  EXPECT_NE(std::find(feedback.statuses.begin(), feedback.statuses.end(),
                      "Rysuje trelin dla słupa: 52/0"),
            feedback.statuses.end());
}

TEST_F(RunFixture, FailedTwoPoleRunChangesNothing) {
  Configure(ExampleIni());
  WireExample();
  const std::string module = Module();
  std::string data = Data();
  // A damaged record: a pole type the configuration does not hold.
  PoleRecord bad = Record(3);
  bad.TypeIndex = 77;
  RecordBytes bytes = EncodeRecord(bad);
  std::copy(bytes.begin(), bytes.end(), data.begin() + 2 * kRecordSize);
  test::WriteFile(tmp / "dane.bin", data);
  struct Case {
    std::int64_t a, b;
  } cases[] = {{1, 3}, {1, 55}, {0, 2}, {2, 2}};
  for (const Case& c : cases) {
    RunRequest request;
    request.mode = WiringMode::TwoPoles;
    request.ManualPole1 = c.a;
    request.ManualPole2 = c.b;
    EXPECT_THROW(RunWiring(tmp.Folder(), settings, request, feedback), RunFailure) << c.a;
    EXPECT_EQ(Module(), module);
    EXPECT_EQ(Data(), data);
    EXPECT_FALSE(std::filesystem::exists(tmp.Path() / "trelin.journal"));
  }
}

TEST_F(RunFixture, FailureKeepsThePreviousPair) {
  // Two coincident poles make a sagging wire of zero length: the run fails at their span,
  // after the span before it was drawn; the files of the run before stay as they were.
  Configure(ExampleIni());
  WireExample();
  const std::string module = Module(), data = Data();
  std::string scenery = "demo.scn";
  test::WriteFile(tmp / "sim/scenery/demo.scn",
                  test::CrLf({"include poles/mast1.inc 1 0 100 10 90 end",
                              "include poles/mast1.inc 1 50 100 10 90 end",
                              "include poles/mast1.inc 1 500 100 10 90 end",
                              "include poles/mast1.inc 1 500 100 10 90 end"}));
  settings.SimulatorFolder = tmp.Folder() + "sim\\";
  settings.MinPoleDistance = 0;
  EXPECT_THROW(WireScenery(tmp.Folder(), settings, &scenery, 1, feedback), RunFailure);
  EXPECT_EQ(Module(), module);
  EXPECT_EQ(Data(), data);
  EXPECT_FALSE(std::filesystem::exists(tmp / "trelin.journal"));
}

}  // namespace
}  // namespace trelin

namespace trelin {
namespace {

// A line with tracks in the simulator's grammar (a curve, a turnout, triangles, an origin block
// with a turn, a template): without the track-guided section, or with it empty or not above 0,
// the nearest-pole and the along-axis rules write what they always wrote, byte for byte.
TEST_F(RunFixture, WithoutTheTrackSectionTheOtherRulesWriteWhatTheyAlwaysWrote) {
  const std::string data = std::string(TRELIN_TEST_DATA) + "/other-modes/";
  std::string base = test::ReadFile(std::string(TRELIN_EXAMPLES) + "/trelin.ini.in");
  base = test::WithoutSection(base, "[Dobor sasiadow wedlug torow]");
  base = test::WithoutSection(base, "[Siec trakcyjna]");
  base.replace(base.find("@TRELIN_EXAMPLE_SIM@"), 20, data + "sim");
  const std::string along = "\r\n[Dobor sasiadow wzdluz toru]\r\n10\r\n";
  const std::string tracks = "\r\n[Dobor sasiadow wedlug torow]\r\n";
  struct Case {
    const char* name;
    std::string extra;
    const char* golden;
  } cases[] = {
      {"nearest", "", "nearest"},
      {"nearest, the section empty", tracks, "nearest"},
      {"nearest, the section 0", tracks + "0\r\n", "nearest"},
      {"along", along, "along"},
      {"along, the section negative", along + tracks + "-1\r\n4\r\n", "along"},
      {"along, the section not a number", along + tracks + "tak\r\n", "along"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Configure(base + c.extra);
    std::string scenery = "tory.scn";
    const RunStats stats = WireScenery(tmp.Folder(), settings, &scenery, 7, feedback).stats;
    EXPECT_FALSE(stats.track.used);
    EXPECT_EQ(stats.poles, 28);
    EXPECT_EQ(Module(), test::ReadFile(data + c.golden + "/trelin.scm"));
    EXPECT_EQ(Data(), test::ReadFile(data + c.golden + "/dane.bin"));
    EXPECT_FALSE(test::Exists(tmp / "dane.rol"));
  }
}

}  // namespace
}  // namespace trelin

namespace trelin {
namespace {

// The example scenery by its tracks, as the shipped configuration wires it. Worked out from the
// scenery: the line's two tracks carry a mast every 50 m on either side (PoleIDs 2 to 27 on the
// straight, 28 to 43 on the curve, which the line includes at its end), the station's four
// tracks six masts a side (44 to 55). Each mast spans to the next one along its own track; the
// line's last masts (42, 43) and the station's first (44, 45) face each other over the turnout
// of the throat, but 80 m apart, beyond the 70 m of the window: a pole is missing there, so those
// four are problems; the line's first two and the station's last two end their wires where the
// tracks end, which the roles keep from being problems.
TEST_F(RunFixture, TheExampleByItsTracks) {
  Configure(ExampleIni("", true));
  ASSERT_GT(settings.TrackRule.WireLimit, 0);
  const RunStats stats = WireExample();
  EXPECT_TRUE(stats.track.used);
  EXPECT_EQ(stats.poles, 54);
  EXPECT_EQ(stats.track.tracks, 45);
  EXPECT_EQ(stats.track.wirePoles, 54);
  EXPECT_EQ(stats.track.sidePoles + stats.track.legs + stats.track.trackless, 0);
  EXPECT_EQ(stats.track.dropped, 0);
  std::vector<std::pair<int, int>> expected;
  for (int n = 2; n <= 53; ++n)
    if (n != 42 && n != 43) expected.push_back({n, n + 2});
  std::vector<std::pair<int, int>> spans;
  const std::string module = Module();
  for (std::size_t at = module.find("// "); at != std::string::npos;
       at = module.find("\r\n// ", at + 1)) {
    int a = 0, b = 0;
    std::sscanf(module.c_str() + at + (module[at] == '/' ? 3 : 5), "%d-%d", &a, &b);
    spans.push_back({a, b});
  }
  std::sort(spans.begin(), spans.end());
  EXPECT_EQ(spans, expected);
  // Pole 26 (600, 10, 103, Z 90) to pole 28 on the curve (648.623, 13.043, 103.25, Z 83): the
  // first wire leaves at (600, 7.2, 108.5) for (648.623 + 2.8 cos 83°, 13.043 - 2.8 sin 83°,
  // 108.75) = (648.964, 10.264, 108.75); after one step of eight it is at x 606.12, y 7.583,
  // and 108.5 + 0.25 / 8 - 0.6 sin 22.5° = 108.302 high.
  EXPECT_NE(module.find("// 26-28 28-26\r\nnode 1000 0 none lines 30 30 30 2 \r\n"
                        "600 108.5 7.2 606.12 108.302 7.583\r\n"),
            std::string::npos);
  EXPECT_EQ(Record(27).PosX, 648.623);  // PoleID 28: the curve comes before the station
  EXPECT_EQ(Record(43).PosX, 968.032);
  for (int id : {2, 3, 42, 43, 44, 45, 54, 55}) EXPECT_EQ(Record(id - 1).LinkCount, 1) << id;
  EXPECT_EQ(Record(40).LinkCount, 2);
  // The map's first mode finds the gap's four while dane.rol matches dane.bin (records are
  // PoleIDs less one), and all eight ends by the nearest-pole rule, which removes dane.rol.
  MapData data;
  ASSERT_TRUE(ReadMapData(PoleDataView(tmp.Folder()), data, PoleRolesView(tmp.Folder())));
  EXPECT_EQ(ProblemRecords(data, 1), (std::vector<std::int64_t>{41, 42, 43, 44}));
  Configure(ExampleIni());
  WireExample();
  EXPECT_FALSE(test::Exists(tmp / "dane.rol"));
  ASSERT_TRUE(ReadMapData(PoleDataView(tmp.Folder()), data, PoleRolesView(tmp.Folder())));
  EXPECT_EQ(ProblemRecords(data, 1).size(), 8u);
}

}  // namespace
}  // namespace trelin
