#pragma once
// The configuration file trelin.ini and its reader.
#include <string>
#include <vector>

#include "base/feedback.h"
#include "settings/electrify_settings.h"
#include "settings/pole_types.h"
#include "settings/traction_settings.h"

namespace trelin {

// Something in trelin.ini that the reader took otherwise than its writer may have meant: the
// line (1-based) and the program's words, for `trelin-cli check` and the window.
struct SettingsWarning {
  int line = 0;
  std::string text;
};

struct Settings {
  std::string SimulatorFolder;  // ends with a backslash, or empty
  // The simulator folder as trelin.ini names it, kept also when it has no scenery folder; and
  // the lines (1-based, 0: none) of the value the reader took and of the last title of its
  // section, where the window writes the folder the user chooses.
  std::string SimulatorFolderAsWritten;
  struct {
    int value = 0, title = 0;
  } SimulatorFolderLines;
  double MaxPoleDistance = 0, MinPoleDistance = 0;
  double WireSag = 0, SagVariation = 0;  // SagVariation as a length after a read
  double StepsPerWire = 0;
  double TurnIntervalFrom = 0, TurnIntervalTo = 0;
  double CrossingHeightFrom = 0, CrossingHeightTo = 0;
  double MaxLinesPerDeclaration = 0;
  std::string NodeRange, ColourRed, ColourGreen, ColourBlue, LineThickness;
  std::string CopyFilePath;
  // Angle tolerance of the along-track neighbour rule; not above 0: the nearest-pole rule.
  double AlongTrackTolerance = 0;
  // The track-guided neighbour rule, "[Dobor sasiadow wedlug torow]": its value lines in
  // order. It replaces the other rules when WireLimit is above 0; every read of the file
  // starts from these defaults, so that a file without the section wires as before.
  struct TrackRuleLimits {
    double WireLimit = 0;     // m from a pole's wire point to a track it serves (at most 50)
    double SideLimit = 4.5;   // m: poles farther than WireLimit but within this are side poles
    double KinkLimit = 45;    // degrees: a walk goes on through a joint with a smaller kink
    double WalkFactor = 1.3;  // a walk goes at most this many maximum pole distances (1 to 3)
  } TrackRule;
  // How many changes "Cofnij" can take back, "[Ilosc zmian do cofniecia]": 0 to 3; every read
  // starts from 3.
  int UndoChanges = 3;
  // "[Siec trakcyjna]"; every read starts from its defaults, absent.
  TractionSettings Traction;
  // "[Elektryfikacja]"; every read starts from its defaults, absent.
  ElectrifySettings Electrify;
  PoleTypeTable Poles;
  // What the last read found wrong, in the order of the lines (those of no line last).
  std::vector<SettingsWarning> warnings;
  // The titles of the sections the last read met, as the program spells them, and whether the
  // file was read as UTF-8.
  std::vector<std::string> sectionsRead;
  bool readAsUtf8 = false;
};

// How a read ended, beyond the messages it has shown: for a front end that says more.
struct SettingsRead {
  enum class File { Read, Missing, Empty } file = File::Read;
  // The simulator folder whose "Scenery" subfolder was not found (and which was emptied), as a
  // path of this host.
  std::string withoutScenery;
};

inline constexpr const char* kSimulatorFolderTitle = "[Sciezka dostepu]";

// ReadSettings ("odczyt_ini"): reads `programFolder` + "trelin.ini" into `settings`. A missing
// file or one shorter than 10 bytes is reported through `feedback` and changes nothing; a
// simulator folder without a "Scenery" subfolder is reported and emptied. What the file holds
// that its writer may have meant otherwise is collected in `settings.warnings`, not shown.
// A file saved as UTF-8 (with or without its mark) has its texts turned into Windows-1250, the
// sceneries' code page, and its paths into the host's. `programFolder` ends with a separator.
SettingsRead ReadSettings(const std::string& programFolder, Settings& settings, Feedback& feedback);

// The warnings of the last read as one text, a line each ("trelin.ini, wiersz 12: ..."), or
// "" when there are none.
std::string WarningsText(const Settings& settings);

// The read of a command that is about to run: ReadSettings, then its warnings as one message.
SettingsRead ReadSettingsForRun(const std::string& programFolder, Settings& settings,
                                Feedback& feedback);

// One section of trelin.ini as the last read left it: its title, the value as the program takes
// it ("" for a section without a value of its own), whether the file holds the section, and
// further lines (the pole types, one each).
struct SectionReport {
  std::string title, value;
  bool inFile = false;
  std::vector<std::string> details;
};
std::vector<SectionReport> ReportSections(const Settings& settings);

}  // namespace trelin
