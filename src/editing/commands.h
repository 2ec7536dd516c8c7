#pragma once
// The commands that change the result after a run, and the single pole calculator. Each takes
// the texts of the window's boxes and the program folder; the window shows what comes back.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/feedback.h"
#include "editing/result.h"
#include "platform/change_places.h"
#include "settings/settings.h"

namespace trelin::editing {

// The identifiers of Text3 and Text4 after the checks of manual wiring or wire removal.
struct PoleCheck {
  std::string refusal;                // empty when accepted; else the message to show
  std::int64_t pole1 = 0, pole2 = 0;  // the identifiers as read (ManualPole1, ManualPole2)
  // Manual wiring only: the identifiers in the order of the run (smaller first) and the box
  // texts to show during the run; `exchanged` when they changed places.
  bool exchanged = false;
  std::string text3, text4;
  // A refusal's second line, for a front end with room for one: the identifiers that dane.bin
  // holds, or the folder where it was looked for; may be empty.
  std::string hint;
  bool Accepted() const { return refusal.empty(); }
};

// Manual wiring ("Drutuj"): checks the identifiers, dane.bin and the range, in that order,
// and puts the smaller identifier first; then refuses a pair that trelin.scm holds a span of
// already (a second one would draw its wires twice, and its removal would leave both counts
// one too high). Changes nothing.
PoleCheck CheckLink(const std::string& programFolder, std::string_view text3,
                    std::string_view text4);
// Manual wiring, the run: re-reads the configuration into `settings` and runs the
// engine on the two poles for an accepted check. A change refused is shown and returned;
// throws RunFailure (the run's failure) and RunCancelled.
Result RunLink(const std::string& programFolder, Settings& settings, const PoleCheck& check,
               std::uint64_t seed, Feedback& feedback);

// Wire removal ("Usuń trelin"): the identifier checks of manual wiring (without the
// exchange), then trelin.scm present and longer than 4 bytes. Changes nothing.
PoleCheck CheckUnlink(const std::string& programFolder, std::string_view text3,
                      std::string_view text4);

struct UnlinkResult : Result {
  bool found = false;  // when done: a declaration of the pair was removed, the counts lowered
};
// Wire removal, the run for an accepted check: re-reads the configuration, writes trelin.scm anew
// without the pair's declarations and lowers the two counts once in place, in one change kept
// for undo. Refused when a file is no regular file (or the journal is unusable); a failing
// read or write leaves trelin.scm and dane.bin untouched and is reported.
UnlinkResult RunUnlink(const std::string& programFolder, Settings& settings, const PoleCheck& check,
                       Feedback& feedback);

struct PruneResult : Result {
  std::int64_t kept = 0;     // when done: the copy's declarations written to trelin.scm
  std::int64_t dropped = 0;  // and those left out (comment lines of the copy, each)
  bool tooManyKeys = false;  // refused: trelin.scm names more pairs than the command compares
};
// Done when trelin.scm was rebuilt. Refused with a message when trelin.scm is no regular file
// (or the journal unusable) or names too many pairs; refused without one when trelin.scm or
// the copy file is missing or shorter than 10 bytes, as it always has ended. Failed: a read or
// a write failed, and trelin.scm is unchanged.
// Removal of redundant wires ("Likwiduj nadmiarowe trelin"): rebuilds trelin.scm from the
// copy file named by settings.CopyFilePath, keeping the declarations whose pair trelin.scm holds.
// The path is the one held when the command starts (it re-reads the configuration after); a
// relative one resolves against the current folder. The new content is put in place only when
// complete; every failure leaves trelin.scm as it was and is reported through `feedback`.
PruneResult Prune(const std::string& programFolder, Settings& settings, Feedback& feedback);

// "Wstaw do scenerii": the wire module put into a scenery in one step.
// Done: the module is in the scenery folder and the scenery includes it.
struct InstallResult : Result {
  bool includeAdded = false;  // an include line was added to the scenery file
  bool masts = false;         // trelin-maszty.scm went with trelin.scm
  std::string warning;        // a binary cache of the scenery is there: the message shown
};
inline constexpr const char* kModuleName = platform::kModuleFile;
// Copies trelin.scm of `programFolder` into the scenery folder as `moduleName` and, unless the
// scenery file `scenery` (a name in the scenery folder) includes that module already, as the
// scenery grammar reads it (IncludesModule), adds "include NAME end" after its last line, in
// place: every other byte, line end and code of that file kept, and the file itself with its
// permissions, owner and other names. Both files change in one change of the journal, kept for
// undo: the previous copy comes back and the include goes with "Cofnij". Refused, with the
// message shown and nothing changed: no trelin.scm or one of 4 bytes or less, no scenery folder,
// no such scenery, a scenery folder reached through a symbolic link, a scenery file that is a
// link or read-only; a write that fails changes nothing either. When the scenery folder holds a
// binary cache of that scenery (NAME.sbt beside NAME.scn, any letter case), which the simulator
// loads in place of the text files, the user is warned. When the last run placed masts of its
// own (trelin.run), trelin-maszty.scm goes with it in the same change, copied and included
// before it in the same addition (refused when it is missing). The caller holds the command
// lock.
InstallResult InstallModule(const std::string& programFolder, const Settings& settings,
                            const std::string& scenery, Feedback& feedback,
                            const std::string& moduleName = kModuleName);

// The status line after each command: "Dodano przęsło A-B." after manual wiring, "Usunięto
// przęsło A-B." or "Nie znaleziono przęsła A-B." after a removal (A the smaller identifier),
// "Zachowano N deklaracji, usunięto M." after redundant-wire removal, or the message that was
// shown when the command did not get through.
std::string LinkLine(const PoleCheck& check);
// "A-B": the pair of a check, the smaller identifier first.
std::string PairText(const PoleCheck& check);
std::string UnlinkLine(const PoleCheck& check, const UnlinkResult& result);
std::string PruneLine(const PruneResult& result);
// "Wstawiono trelin.scm do katalogu scenerii i dołączono go do scenerii X." (or "...; dołącza
// go już sceneria X."; with the masts "Wstawiono trelin.scm i trelin-maszty.scm ... je ..."),
// or the message of the refusal.
std::string InstallLine(const std::string& scenery, const InstallResult& result,
                        const std::string& moduleName = kModuleName);

// "Cofnij": restores trelin.scm, dane.bin and whatever else the last change replaced, from the
// newest generation of the undo store (platform/undo_store.h), in one change; a second call
// restores the one before. Refused, with the message shown, when nothing is kept
// (msg::kNothingToUndo), when a file is no longer what that change left (msg::kUndoChanged...),
// when the newest generation is damaged (msg::kUndoDamaged..., never an older one instead), or
// when a file is no regular file; Failed when a write failed. Every file stays as it was unless
// Done.
Result UndoLastChange(const std::string& programFolder, Feedback& feedback);

// Done: `lines`, one line per wire: X Z Y, each line ended by CR LF.
struct CalcResult : Result {
  std::string lines;
};
// The single pole calculator ("Oblicz"): re-reads the configuration, then gives the result
// lines, or refuses when the entry gives no output: its model is no pole type, it lacks x,
// height, y or rotation Z, one of its values or of the coordinates is not finite, or its
// rotation Z is not a 32-bit whole number; the message then gives the reason in the program's
// words, for the status line. A type with fewer than four parameter positions is refused too,
// and reported through `feedback`. Never throws.
CalcResult Calculate(const std::string& programFolder, Settings& settings, std::string_view entry,
                     Feedback& feedback);

}  // namespace trelin::editing
