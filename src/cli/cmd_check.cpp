// trelin-cli check: trelin.ini as the program reads it.
#include <cstdio>
#include <vector>

#include "base/messages.h"
#include "base/numbers.h"
#include "cli/cli_app.h"
#include "cli/console_text.h"

namespace trelin::cli {
namespace {

// Keeps the messages of the read: a file that was read reports them among its warnings.
class KeptMessages : public Feedback {
 public:
  void Message(const std::string& text) override { texts.push_back(text); }
  void Status(const std::string&) override {}
  void ShowProgress(const Progress&) override {}
  void PumpEvents() override {}
  std::vector<std::string> texts;
};

void PrintSection(const SectionReport& section) {
  std::string line = section.title;
  line += ' ';
  line += section.value.empty() ? msg::kCheckEmpty : section.value;
  // Tested apart from the value, so a section that is not in the file but has a value shows both
  // the value and the mark.
  if (!section.inFile) line += msg::kCheckAbsent;
  PrintLine(stdout, line);
  for (const std::string& detail : section.details) PrintLine(stdout, "  " + detail);
}

}  // namespace

// Reads the settings through a collecting feedback instead of ReadConfiguration, because for a
// file that was read the messages belong in the report on stdout and in its count. kRefused stands
// for a refused lock, a file that was not read and a report with warnings alike; kDone needs both
// lists empty.
int Check(Context& context, const Args&) {
  if (!BeginCommand(context, CommandLock::Access::ReadOnly)) return kRefused;
  KeptMessages kept;
  const SettingsRead read = ReadSettings(context.programFolder, context.settings, kept);
  // The missing scenery folder is the read's last message: the folder it looked in joins it.
  if (!read.withoutScenery.empty() && !kept.texts.empty())
    kept.texts.back() += std::string(" ") + msg::kLookedForScenery + read.withoutScenery;
  // With no file read there are no sections to report, so the kept messages go to the context's
  // feedback and stdout stays empty.
  if (read.file != SettingsRead::File::Read) {
    for (const std::string& text : kept.texts) context.feedback.Message(text);
    if (read.file == SettingsRead::File::Missing)
      context.feedback.Message(msg::kLookedInProgramFolder + context.programFolder +
                               msg::kOtherProgramFolder);
    return kRefused;
  }
  const Settings& s = context.settings;
  PrintLine(stdout, msg::kCheckFile + context.programFolder + "trelin.ini" +
                        (s.readAsUtf8 ? msg::kCheckUtf8 : msg::kCheckCp1250));
  for (const SectionReport& section : ReportSections(s)) PrintSection(section);
  // Two settings warnings and one kept message give 3.
  const std::size_t count = s.warnings.size() + kept.texts.size();
  if (count == 0) {
    PrintLine(stdout, msg::kCheckClean);
    return kDone;
  }
  PrintLine(stdout, msg::kCheckWarnings + WholeText(static_cast<std::int64_t>(count)));
  // Kept messages alone can bring the run here, so the settings' own list may be empty.
  if (!s.warnings.empty()) PrintLine(stdout, WarningsText(s));
  for (const std::string& text : kept.texts) PrintLine(stdout, msg::kWarnFile + text);
  return kRefused;
}

}  // namespace trelin::cli
