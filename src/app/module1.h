#pragma once
// The state that the windows share (one instance each, alive for the whole run).
#include <cstdint>
#include <string>

class QWidget;

namespace trelin {
class Feedback;
namespace map {
class cEventHandler;
}
}  // namespace trelin

namespace trelin::app::Module1 {

// The executable's folder with a trailing separator: trelin.ini, trelin.scm, dane.bin.
inline std::string ProgramFolder;
// Record of dane.bin at which the map's next search starts.
inline std::int64_t MapSearchStart = 1;
// The map's diagnostic: 1, 2 or 3.
inline int MapMode = 1;
// The two pole identifiers for manual wiring and removal; 0 when none.
inline std::int64_t ManualPole1 = 0, ManualPole2 = 0;
// The single event broker of the map's markers; created at start-up.
inline map::cEventHandler* SharedEventHandler = nullptr;
// The main window (Form1), for the windows that hand values back to its boxes and buttons
// (found by object name: "Text3", "Text4", "Command4"...).
inline QWidget* MainForm = nullptr;
// Where the windows' messages and status texts go: message boxes and Label1 in the program,
// a recording fake in the tests.
inline Feedback* UserFeedback = nullptr;

}  // namespace trelin::app::Module1
