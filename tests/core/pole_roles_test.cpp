// dane.rol: the roles of a track-guided run's poles, taken only beside the dane.bin they were
// written for, and the one test of the map's first mode that every reader of them shares.
#include "engine/records/pole_roles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/editing_support.h"
#include "plan/map_search.h"
#include "plan/plan_reading.h"
#include "support/test_support.h"

namespace trelin {
namespace {

using test::DataBytes;
using test::PoleAt;

std::uint64_t IdentityOf(const std::vector<PoleRecord>& records) {
  RecordIdentity id;
  for (const PoleRecord& r : records) id.Add(EncodeRecord(r).data());
  return id.Value();
}

// A wire of four poles: its two ends have one span each by design, the inner ones two.
struct Wire {
  std::vector<PoleRecord> records = {PoleAt(0, 0, 1), PoleAt(50, 0, 2), PoleAt(100, 0, 2),
                                     PoleAt(150, 0, 1)};
  std::vector<PoleRoleEntry> roles = {
      {PoleRole::WireEnd, 1}, {PoleRole::Line, 2}, {PoleRole::Line, 2}, {PoleRole::WireEnd, 1}};
};

TEST(PoleRoles, TheFirstModeComparesTheCountWithTheRole) {
  struct Case {
    std::int32_t links;
    PoleRoleEntry role;
    bool problem;
  } cases[] = {
      {2, {}, false},
      {1, {}, true},
      {1, {PoleRole::WireEnd, 1}, false},
      {2, {PoleRole::WireEnd, 1}, true},
      {1, {PoleRole::Anchor, 1}, false},
      {4, {PoleRole::Overlap, 4}, false},
      {3, {PoleRole::Overlap, 4}, true},
      {0, {PoleRole::Leg, 0}, false},
      {1, {PoleRole::Leg, 0}, true},
      {3, {PoleRole::Branch, 3}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.links * 100 + c.role.spans);
    const PoleRecord r = PoleAt(0, 0, c.links, 1, 0);
    EXPECT_EQ(HasProblem(r, 1, c.role), c.problem);
    // The other modes do not depend on the role.
    EXPECT_TRUE(HasProblem(r, 2, c.role));
    EXPECT_FALSE(HasProblem(r, 3, c.role));
  }
}

// The file is taken only whole and only with the data it was written for: its count and the
// identity of the records' positions, turns and types; a link or an unlink, which change only
// counts and marks, keep it.
TEST(PoleRoles, TakenOnlyBesideTheirOwnData) {
  const Wire wire;
  const std::string good = EncodePoleRoles(wire.roles, IdentityOf(wire.records));
  std::vector<PoleRecord> linked = wire.records;
  linked[0].LinkCount = 2;
  linked[0].Turned = 1;
  linked[3].Crossed = 1;
  std::vector<PoleRecord> moved = wire.records;
  moved[2].PosY = 0.001;
  std::vector<PoleRecord> retyped = wire.records;
  retyped[1].TypeIndex = 1;
  std::vector<PoleRecord> shorter(wire.records.begin(), wire.records.end() - 1);
  std::string badRole = good;
  badRole[16] = 9;
  struct Case {
    const char* name;
    std::string roles;
    std::vector<PoleRecord> data;
    bool taken;
  } cases[] = {
      {"its own data", good, wire.records, true},
      {"its data linked and marked", good, linked, true},
      {"a pole moved", good, moved, false},
      {"another type", good, retyped, false},
      {"fewer records", good, shorter, false},
      {"one byte more", good + "x", wire.records, false},
      {"one byte less", good.substr(0, good.size() - 1), wire.records, false},
      {"another header", "ROL1" + good.substr(4), wire.records, false},
      {"the header only", good.substr(0, 16), wire.records, false},
      {"empty", "", wire.records, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder tmp;
    test::WriteFile(tmp / "dane.bin", DataBytes(c.data));
    test::WriteFile(tmp / "dane.rol", c.roles);
    PoleRoleFile file;
    EXPECT_EQ(file.Open({tmp / "dane.rol", {}}, {tmp / "dane.bin", {}}), c.taken);
    EXPECT_EQ(file.Of(1).role, c.taken ? PoleRole::WireEnd : PoleRole::Line);
    EXPECT_EQ(file.Of(2).spans, 2);
    EXPECT_EQ(file.Of(5).role, PoleRole::Line);  // beyond the records
  }
  // A role this program does not know makes that pole an ordinary one.
  test::TempFolder tmp;
  test::WriteFile(tmp / "dane.bin", DataBytes(wire.records));
  test::WriteFile(tmp / "dane.rol", badRole);
  PoleRoleFile file;
  ASSERT_TRUE(file.Open({tmp / "dane.rol", {}}, {tmp / "dane.bin", {}}));
  EXPECT_EQ(file.Of(1).role, PoleRole::Line);
  EXPECT_EQ(file.Of(1).spans, 2);
  EXPECT_EQ(file.Of(4).role, PoleRole::WireEnd);
}

// Many records, read a block at a time: every one keeps its own role.
TEST(PoleRoles, EveryRecordOfALargeFile) {
  std::vector<PoleRecord> records;
  std::vector<PoleRoleEntry> roles;
  for (int i = 0; i < 70000; ++i) {
    records.push_back(PoleAt(i, 0, i % 5));
    roles.push_back({static_cast<PoleRole>(i % 7), static_cast<std::uint8_t>(i % 5)});
  }
  test::TempFolder tmp;
  test::WriteFile(tmp / "dane.bin", DataBytes(records));
  test::WriteFile(tmp / "dane.rol", EncodePoleRoles(roles, IdentityOf(records)));
  const PoleProblems problems({tmp / "dane.bin", {}}, {tmp / "dane.rol", {}});
  for (int i : {0, 32767, 32768, 65535, 69999, 17, 40000}) {
    EXPECT_EQ(problems.RoleOf(i + 1).role, roles[i].role) << i;
    EXPECT_FALSE(problems.Has(i + 1, records[i], 1)) << i;
  }
}

// The map, the plan and the window's buttons ask the same question of the same files.
TEST(PoleRoles, TheMapAndThePlanCountTheRoles) {
  const Wire wire;
  std::vector<PoleRecord> records = wire.records;
  records[1].LinkCount = 1;  // an inner pole lost a span: a problem whatever its role
  test::TempFolder tmp;
  test::WriteFile(tmp / "dane.bin", DataBytes(records));
  test::WriteFile(tmp / "dane.rol", EncodePoleRoles(wire.roles, IdentityOf(records)));
  MapData data;
  ASSERT_TRUE(ReadMapData({tmp / "dane.bin", {}}, data, {tmp / "dane.rol", {}}));
  EXPECT_EQ(ProblemRecords(data, 1), std::vector<std::int64_t>{2});
  EXPECT_EQ(FindCentrePole(data, 3, 1).centre, 2);
  ASSERT_EQ(MarkersAround(data, 2, 1, 1000, 1000).size(), 4u);
  EXPECT_EQ(MarkersAround(data, 2, 1, 1000, 1000)[0].colour, kSoundColour);
  EXPECT_EQ(MarkersAround(data, 2, 1, 1000, 1000)[1].colour, kProblemColour);
  std::vector<plan::PlanPole> poles;
  ASSERT_TRUE(plan::ReadPlanPoles({tmp / "dane.bin", {}}, poles, {tmp / "dane.rol", {}}));
  EXPECT_FALSE(poles[0].notBothSides);
  EXPECT_TRUE(poles[1].notBothSides);
  EXPECT_EQ(poles[3].state, plan::PoleState::Wired);
  plan::PlanModel model;
  ASSERT_TRUE(plan::LoadPlan(tmp.Folder(), model, 1, false).Ok());
  EXPECT_EQ(model.StateCounts()[static_cast<int>(plan::PoleState::NotBothSides)], 1);
  // Without the roles the ends are problems too.
  ASSERT_TRUE(ReadMapData(tmp / "dane.bin", data));
  EXPECT_EQ(ProblemRecords(data, 1), (std::vector<std::int64_t>{1, 2, 4}));
  ASSERT_TRUE(plan::ReadPlanPoles({tmp / "dane.bin", {}}, poles));
  EXPECT_TRUE(poles[0].notBothSides);
}

}  // namespace
}  // namespace trelin
