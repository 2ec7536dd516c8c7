/*
 * Draws one span by hand into a staged copy of the module and changes the two pole records in the
 * same transaction. Both records are read and checked first, so a failure or refusal there comes
 * before anything is staged. The link counts are raised in memory, the drawer sets its marks on
 * the same two records, and only then are they patched into the change. Nothing is in place until
 * the commit at the end.
 */
#include "engine/two_poles.h"

#include <cmath>
#include <optional>
#include <string>

#include "base/messages.h"
#include "base/numbers.h"
#include "engine/records/pole_data.h"
#include "engine/records/pole_table.h"
#include "engine/records/program_files.h"
#include "engine/run_change.h"
#include "engine/traction/module_source.h"
#include "engine/wires/span.h"
#include "platform/files.h"
#include "platform/transaction.h"

namespace trelin {
namespace {

// The marks of the two-pole run, on its two records: pole `a`'s, or else the other's.
class TwoPoleMarks : public PoleMarks {
 public:
  TwoPoleMarks(std::int64_t a, PoleRecord& ra, PoleRecord& rb) : a_(a), ra_(ra), rb_(rb) {}
  void MarkTurned(std::int64_t n) override { Of(n).Turned = 1; }
  void MarkCrossed(std::int64_t n) override { Of(n).Crossed = 1; }

 private:
  PoleRecord& Of(std::int64_t n) { return n == a_ ? ra_ : rb_; }
  std::int64_t a_;
  PoleRecord &ra_, &rb_;
};

// A module that does not exist yet counts as copied: the first span then simply starts the file.
bool CopyModule(const std::string& from, platform::TextWriter& out) {
  return platform::KindOf(from) == platform::PathKind::Missing || platform::AppendFile(from, out);
}

// The values go in by position, with the z rotation ahead of x and y. A swapped pair would still
// compile.
SpanPole RecordPole(std::int64_t n, const PoleRecord& r) {
  return SpanPole{n, r.PosX, r.PosY, r.PosZ, r.RotZ, r.RotX, r.RotY, r.TypeIndex};
}

// A span outside the distance window is no span of any rule: manual wiring is refused too. (Poles
// of no place, whose records are damaged, fail the run as before.)
std::optional<Refusal> OutsideWindow(const Settings& settings, std::int64_t a, const PoleRecord& ra,
                                     std::int64_t b, const PoleRecord& rb) {
  Pole p, q;
  p.x = ra.PosX, p.y = ra.PosY, p.z = ra.PosZ;
  q.x = rb.PosX, q.y = rb.PosY, q.z = rb.PosZ;
  const double d = PoleDistance(p, q);
  // Both limits belong to the window: with 10 to 70, a distance of exactly 70 passes. A distance
  // that is not finite gives no refusal here.
  if (!std::isfinite(d) || (settings.MinPoleDistance <= d && d <= settings.MaxPoleDistance))
    return std::nullopt;
  std::string text = msg::kOutsideWindow1;
  // The message shows record numbers plus one, as the span's comment line in the module does:
  // record 4 appears as 5.
  AppendWholeText(text, a + 1);
  text += msg::kOutsideWindow2;
  AppendWholeText(text, b + 1);
  text += msg::kOutsideWindow3;
  // Only the text is rounded to three decimals; the comparison above took the full distance.
  text += NumberText(RoundHalfEven(d, 3));
  text += msg::kOutsideWindow4;
  text += NumberText(settings.MinPoleDistance);
  text += msg::kOutsideWindow5;
  text += NumberText(settings.MaxPoleDistance);
  text += msg::kOutsideWindow6;
  return Refusal{text};
}

}  // namespace

RunResult WireTwoPoles(const std::string& folder, const Settings& settings,
                       const RunRequest& request, Feedback& feedback) {
  const std::int64_t a = request.ManualPole1, b = request.ManualPole2;
  PoleRecord ra, rb;
  {
    PoleDataFile data;
    if (!data.OpenForReading(PoleDataPath(folder))) throw RunFailure("dane.bin cannot be opened");
    if (a == b || !data.Read(a, ra) || !data.Read(b, rb))
      throw RunFailure("a record number outside dane.bin");
  }
  // The drawer looks both types up in the table without a check of its own, so they are settled
  // here.
  if (!settings.Poles.HasType(ra.TypeIndex) || !settings.Poles.HasType(rb.TypeIndex))
    throw RunFailure("a pole type that the configuration does not hold");
  if (auto refusal = OutsideWindow(settings, a, ra, b, rb)) return RunResult{{}, refusal};
  ra.LinkCount = AddWrapping(ra.LinkCount, 1);
  rb.LinkCount = AddWrapping(rb.LinkCount, 1);
  platform::Transaction change(folder);
  change.Describe(msg::kLabelLink);
  change.KeepGenerations(settings.UndoChanges);
  platform::TextWriter* module = change.Stage(ModulePath(folder));
  if (!module) return RefusedRun(change);
  // A module wired without its source, or before the section was there, gets it first.
  const TractionSettings& traction = settings.Traction;
  // ModuleHasSource reads the module still in place, not the staged text, which is empty so far.
  if (traction.present && traction.WritesSource() &&
      !ModuleHasSource(ModulePath(folder), traction.power)) {
    std::vector<TractionWire> wires;
    SpanTractionWires(ContactRows(settings.Poles), RecordPole(a, ra), RecordPole(b, rb), wires);
    // Written before the old text is copied, so the source node stands at the head of the module.
    // A pair of poles without a contact wire adds none.
    if (!wires.empty()) module->Write(TractionText(settings).SourceNode(wires.front().contact[0]));
  }
  if (!CopyModule(ModulePath(folder), *module)) throw RunFailure("trelin.scm cannot be copied");
  SagRandom random(request.Seed);
  TwoPoleMarks marks(a, ra, rb);
  // The marks refer to ra and rb themselves, so what the drawer sets reaches the patches below.
  // The 0 is the pole total in the progress reports.
  SpanDrawer drawer(settings, *module, random, 0, marks, feedback);
  drawer.DrawSpan(RecordPole(a, ra), RecordPole(b, rb));
  if (!module->Ok()) throw RunFailure("trelin.scm cannot be written");
  // The patches must follow the drawing, which may set Turned and Crossed. The commit is tried
  // only when both patches were accepted.
  if (!PatchRecord(change, folder, a, ra) || !PatchRecord(change, folder, b, rb) ||
      !change.Commit())
    return RefusedRun(change);
  RunResult result;
  result.stats.spans = 1;
  result.stats.wires = drawer.Wires();
  result.stats.bytesOut = static_cast<std::int64_t>(module->Written());
  return result;
}

}  // namespace trelin
