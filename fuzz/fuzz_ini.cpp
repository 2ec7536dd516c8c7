// The configuration reader over any bytes as trelin.ini.
#include <cmath>
#include <cstdint>
#include <string>

#include "base/messages.h"
#include "base/numbers.h"
#include "fuzz_support.h"
#include "settings/settings.h"

namespace trelin::fuzz {
namespace {

// NaN compares unequal even to itself, so without the second test a NaN field would make identical
// settings differ.
bool Same(double a, double b) {
  return a == b || (std::isnan(a) && std::isnan(b));
}

// Goes from the plain numbers to the texts, the pole types and the wire rows, and stops at the
// first difference. Warnings are not compared. A new double has to go into both x and y at the
// same place, since they are matched by index.
bool SameSettings(const Settings& a, const Settings& b) {
  const double* x[] = {&a.MaxPoleDistance,        &a.MinPoleDistance,    &a.WireSag,
                       &a.SagVariation,           &a.StepsPerWire,       &a.TurnIntervalFrom,
                       &a.TurnIntervalTo,         &a.CrossingHeightFrom, &a.CrossingHeightTo,
                       &a.MaxLinesPerDeclaration, &a.AlongTrackTolerance};
  const double* y[] = {&b.MaxPoleDistance,        &b.MinPoleDistance,    &b.WireSag,
                       &b.SagVariation,           &b.StepsPerWire,       &b.TurnIntervalFrom,
                       &b.TurnIntervalTo,         &b.CrossingHeightFrom, &b.CrossingHeightTo,
                       &b.MaxLinesPerDeclaration, &b.AlongTrackTolerance};
  for (std::size_t i = 0; i < sizeof x / sizeof x[0]; ++i)
    if (!Same(*x[i], *y[i])) return false;
  if (a.SimulatorFolder != b.SimulatorFolder || a.NodeRange != b.NodeRange ||
      a.ColourRed != b.ColourRed || a.ColourGreen != b.ColourGreen ||
      a.ColourBlue != b.ColourBlue || a.LineThickness != b.LineThickness ||
      a.CopyFilePath != b.CopyFilePath)
    return false;
  const PoleTypeTable &p = a.Poles, &q = b.Poles;
  if (p.PoleTypeCount() != q.PoleTypeCount() || p.MaxWiresPerType() != q.MaxWiresPerType())
    return false;
  // The counts were found equal above, so one bound serves both tables.
  for (int row = 1; row <= p.PoleTypeCount(); ++row) {
    const PoleType &s = p.Type(row), &t = q.Type(row);
    if (s.ModelName != t.ModelName || s.ParameterPositions != t.ParameterPositions ||
        s.FirstWire != t.FirstWire || s.LastWire != t.LastWire || s.TurnAxes != t.TurnAxes)
      return false;
  }
  // Every wire row is compared, not just those a type refers to, so a stray write into an unused
  // row shows up too.
  for (int row = 0; row <= PoleTypeTable::kMaxWires; ++row) {
    const WireOffset &s = p.Wire(row), &t = q.Wire(row);
    if (!Same(s.OffsetX, t.OffsetX) || !Same(s.OffsetY, t.OffsetY) || !Same(s.OffsetZ, t.OffsetZ) ||
        s.Straight != t.Straight)
      return false;
  }
  return true;
}

// A wire row as a type holds it: empty, or the plain digits of a row 1..5000.
bool ValidRow(const std::string& text) {
  if (text.empty()) return true;
  // At most four digits reach stoi, so it cannot overflow: 9999 converts and then fails the limit,
  // while 0012 is turned down for its leading zero.
  if (text.size() > 4 || text[0] == '0') return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return std::stoi(text) <= PoleTypeTable::kMaxWires;
}

void CheckTable(const PoleTypeTable& table) {
  FUZZ_EXPECT(table.PoleTypeCount() >= 0 && table.PoleTypeCount() <= PoleTypeTable::kMaxTypes);
  FUZZ_EXPECT(table.MaxWiresPerType() >= 2);
  for (int row = 1; row <= table.PoleTypeCount(); ++row) {
    const PoleType& type = table.Type(row);
    FUZZ_EXPECT(ValidRow(type.FirstWire) && ValidRow(type.LastWire));
    FUZZ_EXPECT(type.FirstWire.empty() == type.LastWire.empty());
    // Compared as numbers, because as text 10 would sort before 9.
    FUZZ_EXPECT(LeadingNumber(type.FirstWire) <= LeadingNumber(type.LastWire));
    FUZZ_EXPECT(type.TurnAxes.size() == 1 && type.TurnAxes[0] >= '0' && type.TurnAxes[0] <= '3');
    const int found = table.FindPoleType(type.ModelName);
    // Two rows may carry the same model name, and the search may then give the earlier one, so
    // found can be below row but not above it.
    FUZZ_EXPECT(found >= 1 && found <= row);
    FUZZ_EXPECT(table.Slots(row).count >= 0 && table.Slots(row).count <= 6);
  }
}

}  // namespace
}  // namespace trelin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace trelin;
  using namespace trelin::fuzz;
  // Reused objects: a fresh 5000-row table per input would cost more than the read itself.
  static const Settings initial;
  static Settings settings;
  // Clears what the input before left behind; otherwise a result would depend on the order of the
  // inputs, and a failure could not be repeated from its own input alone.
  settings = initial;
  Put("trelin.ini", std::string_view(reinterpret_cast<const char*>(data), size));
  QuietFeedback feedback;
  ReadSettings(Folder(), settings, feedback);
  // Nine bytes or fewer count as an empty file: exactly one message, and the settings stay as they
  // were. Ten bytes go on to the checks below.
  if (size < 10) {
    FUZZ_EXPECT(feedback.messages.size() == 1 && feedback.messages[0] == msg::kEmptyIni);
    FUZZ_EXPECT(SameSettings(settings, initial));
    return 0;
  }
  for (const std::string& message : feedback.messages)
    FUZZ_EXPECT(message == msg::kNoSceneryFolder);
  FUZZ_EXPECT(settings.StepsPerWire >= 1 && settings.StepsPerWire <= 50);
  FUZZ_EXPECT(settings.MaxLinesPerDeclaration >= 1);
  FUZZ_EXPECT(settings.SimulatorFolder.empty() || settings.SimulatorFolder.back() == '\\');
  CheckTable(settings.Poles);
  // Each warning names a line of the file (or none), in the order of the lines.
  const auto lines =
      static_cast<int>(Lines(std::string_view(reinterpret_cast<const char*>(data), size)).size());
  // Holds the lowest line the next warning may name. A warning without a line (0) raises it to
  // lines + 1, which no line reaches, so after it just further zeros pass. In a file of 5 lines, 2
  // 2 4 0 holds, while 2 0 4 fails at the 4.
  int previous = 1;
  for (const SettingsWarning& w : settings.warnings) {
    FUZZ_EXPECT(!w.text.empty() && w.line >= 0 && w.line <= lines);
    FUZZ_EXPECT(w.line == 0 || w.line >= previous);
    previous = w.line == 0 ? lines + 1 : w.line;
  }
  return 0;
}
