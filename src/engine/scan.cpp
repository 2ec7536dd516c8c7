/*
 * Walks a scenery from its selected file and fills the pole table. Run works through files_ as a
 * queue while ScanLine, called for each line read, appends included names to it and poles to
 * poles_. Pole numbers follow from this order of files and lines, so changing the walk renumbers
 * the records. The buffers are members reused from line to line, which makes a scan object unfit
 * for use by two threads at once.
 */
#include "engine/scan.h"

#include <cmath>

#include "engine/span.h"
#include "engine/wiring_run.h"
#include "platform/files.h"
#include "platform/line_reader.h"
#include "settings/messages.h"
#include "settings/numbers.h"
#include "settings/text.h"

namespace trelin {
namespace {

// Neighbouring blanks give empty words: "a  b" becomes three words, and an empty line one empty
// word. The word counts in ScanLine therefore rely on NormaliseLine having run first.
void SplitWords(std::string_view line, std::vector<std::string_view>& words) {
  words.clear();
  std::size_t start = 0;
  for (;;) {
    std::size_t pos = line.find(' ', start);
    if (pos == std::string_view::npos) {
      words.push_back(line.substr(start));
      return;
    }
    words.push_back(line.substr(start, pos - start));
    start = pos + 1;
  }
}

}  // namespace

SceneryScan::SceneryScan(const Settings& settings, PoleTable& poles, Feedback& feedback)
    : settings_(settings), poles_(poles), feedback_(feedback) {
  const PoleTypeTable& types = settings.Poles;
  // Runs from the last row down so that, of rows sharing a model name, the lowest overwrites the
  // others and wins.
  for (int row = types.PoleTypeCount(); row >= 1; --row)
    typeByName_[LowerText(types.Type(row).ModelName)] = row;
  // Row 0 is a filler, so the first pole pushed becomes row 1.
  if (poles_.empty()) poles_.resize(1);
}

int SceneryScan::FindType(std::string_view model) {
  lower_.assign(model);  // a buffer kept between lines: no allocation per pole entry
  for (char& c : lower_) c = LowerAscii(c);
  auto it = typeByName_.find(lower_);
  return it == typeByName_.end() ? 0 : it->second;
}

void SceneryScan::Run(const std::string& selected) {
  files_.clear();
  known_.clear();
  files_.push_back(selected);
  known_.insert(LowerText(selected));
  for (std::size_t next = 0; next < files_.size(); ++next) {
    std::string name = files_[next];  // the list may grow while the file is read
    ScanSceneryFile(name);
  }
}

void SceneryScan::ScanSceneryFile(const std::string& name) {
  if (name.empty()) return;
  const std::string path = platform::ResolvePath(settings_.SimulatorFolder + "scenery\\" + name);
  std::int64_t length = platform::FileLength(path);
  // A file this short, or one that fails to open below, is skipped without ending the run or
  // counting in the statistics.
  if (length < 4) return;
  status_.assign(msg::kReading);
  status_ += path;
  feedback_.Status(status_);
  if (!reader_.Open(path)) return;
  ++stats_.files;
  stats_.bytesIn += length;
  std::string_view line;
  // A line too long to hold ends this file only.
  while (reader_.Next(line) == platform::LineReader::Result::Line) ScanLine(line);
  reader_.Close();
}

void SceneryScan::ScanLine(std::string_view line) {
  if (line.size() >= 2 && line[0] == '/' && line[1] == '/') return;
  if (!ContainsNoCase(line, "include")) return;
  line_.assign(line);
  NormaliseLine(line_);
  // The words are views into line_ and hold only until the next line is assigned to it.
  SplitWords(line_, words_);
  // The word count decides the kind: two or three words include a file, five or more may be a
  // pole, and four are ignored.
  if (words_.size() <= 3) {
    AddIncludedFile(words_);
  } else if (words_.size() >= 5) {
    if (int type = FindType(words_[1])) ReadPoleEntry(words_, type);
  }
}

void SceneryScan::AddIncludedFile(const std::vector<std::string_view>& words) {
  if (words.size() < 2) return;
  std::string name(words[1]);
  // Names are compared in lower case, so a file that includes itself or an earlier one is not
  // queued again and the walk ends.
  if (!known_.insert(LowerText(name)).second) return;
  if (static_cast<int>(files_.size()) == kMaxFiles)
    throw RunFailure("more than 5000 scenery files");
  files_.push_back(std::move(name));
}

void SceneryScan::ReadPoleEntry(const std::vector<std::string_view>& words, int type) {
  const ParameterSlots& slots = settings_.Poles.Slots(type);
  // A type with fewer than four positions cannot place a pole: its entries are passed over.
  if (!slots.Usable()) return;
  double v[6] = {0, 0, 0, 0, 0, 0};  // x, z, y, rotation Z, X, Y
  // The values come as x, z, y, so the second goes to z and the third to y below. One that
  // ReadEntry leaves unset counts as 0.
  if (slots.ReadEntry(words, v) < 4) return;
  Pole pole;
  pole.x = v[0];
  pole.y = v[2];
  pole.z = v[1];
  pole.rotZ = NormaliseRotationZ(v[3]);
  pole.rotX = v[4];
  pole.rotY = v[5];
  pole.type = type;
  poles_.push_back(pole);
}

}  // namespace trelin
