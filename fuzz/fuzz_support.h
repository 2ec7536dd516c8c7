#pragma once
// What the harnesses share: one program folder per process, files written into it per input,
// a feedback that records messages, and the checks that end a run with a report.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/feedback.h"
#include "settings/settings.h"

namespace trelin::fuzz {

// The program folder of this process (with a trailing separator), created at the first call
// on a memory file system when there is one, so that durable flushes cost nothing; removed at
// exit.
const std::string& Folder();

// Writes `bytes` as `name` in the folder (creating subfolders), and reads a file back ("" when
// there is none).
void Put(const std::string& name, std::string_view bytes);
std::string Get(const std::string& name);
bool Exists(const std::string& name);
void Remove(const std::string& name);

// Splits `data` at the first `separator`; without one, all of it is the first part.
std::pair<std::string_view, std::string_view> Split(std::string_view data,
                                                    std::string_view separator);

// The lines of a text as the program reads them (ends at CR LF, a lone CR or a lone LF), by an
// independent model of its reader: a last line without an end counts, an empty text is one
// empty line.
std::vector<std::string_view> Lines(std::string_view text);

// Messages are kept for the checks; the rest is dropped.
class QuietFeedback : public NullFeedback {
 public:
  void Message(const std::string& text) override { messages.push_back(text); }
  // No message but the one that a command about to run shows of the configuration's warnings
  // (the harnesses' pole types hold unusable ones on purpose).
  bool OnlyWarningsOf(const Settings& settings) const {
    return messages.empty() || (messages.size() == 1 && !settings.warnings.empty() &&
                                messages[0] == WarningsText(settings));
  }
  std::vector<std::string> messages;
};

// True when a wire module is of the grammar the program writes (test::ModuleGrammarFault): the
// power source, comment lines naming a pair of identifiers, LINE declarations and traction
// nodes. `maxId` bounds the identifiers (0: no bound).
bool ModuleLooksWritten(std::string_view module, std::int64_t maxId);

// The settings of the scenery harnesses, read once per process from the harnesses'
// configuration (fuzz_configs.h, `wide` picking its run values, `traction` adding the traction
// wires) over the simulator folder sim/ of Folder(), whose scenery folder holds Sub/Inc.scm.
const Settings& SceneryHarnessSettings(bool wide, bool traction);

// The input of a scenery harness: one byte (bit 0 picks the run values, bit 1 adds the traction
// wires), then the main file,
// the separator line "--8<--", then the included file. Writes the two files as
// sim/scenery/main.scn and sim/scenery/Sub/Inc.scm and gives the settings; nullptr for an
// empty input.
const Settings* PutSceneryInput(const std::uint8_t* data, std::size_t size);

// Reports the broken expectation and aborts, so that libFuzzer keeps the input.
[[noreturn]] void Broken(const char* what, const char* file, int line);

}  // namespace trelin::fuzz

#define FUZZ_EXPECT(condition) \
  ((condition) ? (void)0 : ::trelin::fuzz::Broken(#condition, __FILE__, __LINE__))
