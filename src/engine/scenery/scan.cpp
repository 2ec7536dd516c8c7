#include "engine/scenery/scan.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

#include "base/errors.h"
#include "base/messages.h"
#include "base/numbers.h"
#include "base/ordered_jobs.h"
#include "base/text.h"
#include "engine/scenery/scenery_tokens.h"
#include "platform/files.h"
#include "platform/line_reader.h"

namespace trelin {
namespace {

constexpr std::size_t kFilesAhead = 4;  // per thread: bounds the memory of a long scan

// The words of NormaliseLine(line) split at its single blanks, in one pass: the runs of
// characters between the scenery's separators (a line holds no CR or LF, so these are blanks,
// semicolons and TABs), with every "/" turned into "\\". `buffer` holds them. No word at all
// where NormaliseLine would leave one empty word.
void NormalisedWords(std::string_view line, std::string& buffer,
                     std::vector<std::string_view>& words) {
  buffer.assign(line);
  words.clear();
  char* text = buffer.data();
  const std::size_t n = buffer.size();
  std::size_t start = 0;
  bool inWord = false;
  for (std::size_t i = 0; i < n; ++i) {
    const char c = text[i];
    if (IsTokenSeparator(c)) {
      if (inWord) words.emplace_back(text + start, i - start);
      inWord = false;
      continue;
    }
    if (c == '/') text[i] = '\\';
    if (!inWord) start = i;
    inWord = true;
  }
  if (inWord) words.emplace_back(text + start, n - start);
}

}  // namespace

// What one file gives the scan, in the order of its lines: read apart from the run, so that
// several files can be read at once, and taken into the run in the run's order.
struct SceneryScan::FileScan {
  bool found = false;   // a file of 4 bytes or more: its progress text is shown
  bool opened = false;  // and it could be opened: it counts as read
  std::string path;
  std::int64_t length = 0;
  std::vector<Pole> poles;
  std::vector<std::string> includes;     // the file names of its include lines
  std::vector<std::size_t> polesBefore;  // the poles of the file before each of them
  std::exception_ptr failure;            // what ended the file after all the above

  void Clear() {
    found = opened = false;
    path.clear();
    length = 0;
    poles.clear();
    includes.clear();
    polesBefore.clear();
    failure = nullptr;
  }
};

SceneryScan::SceneryScan(const Settings& settings, PoleTable& poles, Feedback& feedback,
                         int threads)
    : settings_(settings), poles_(poles), feedback_(feedback), threads_(threads) {
  const PoleTypeTable& types = settings.Poles;
  for (int row = types.PoleTypeCount(); row >= 1; --row)
    typeByName_[LowerText(types.Type(row).ModelName)] = row;
  if (poles_.empty()) poles_.resize(1);
}

int SceneryScan::FindType(std::string_view model, std::string& lower) const {
  lower.assign(model);  // a buffer kept between lines: no allocation per pole entry
  for (char& c : lower) c = LowerAscii(c);
  auto it = typeByName_.find(lower);
  return it == typeByName_.end() ? 0 : it->second;
}

void SceneryScan::Run(const std::string& selected) {
  files_.clear();
  known_.clear();
  files_.push_back(selected);
  known_.insert(LowerText(selected));
  if (threads_ <= 0) {
    FileScan file;
    for (std::size_t next = 0; next < files_.size(); ++next) {
      ReadFile(files_[next], scratch_, file);
      Take(file, nullptr);
      file.Clear();
    }
    return;
  }
  // Files are read as soon as their names are known, and taken in the order of the list.
  auto scratch = std::make_unique<Scratch[]>(static_cast<std::size_t>(threads_));
  OrderedJobs<FileScan> jobs(threads_, kFilesAhead * static_cast<std::size_t>(threads_));
  auto add = [&] {
    jobs.Add([this, &scratch, name = files_.back()](int worker, FileScan& file) {
      ReadFile(name, scratch[static_cast<std::size_t>(worker)], file);
    });
  };
  add();
  for (std::size_t next = 0; next < files_.size(); ++next) {
    Take(jobs.Wait(next), add);
    jobs.Release(next);
  }
}

void SceneryScan::ReadFile(const std::string& name, Scratch& scratch, FileScan& file) const {
  if (name.empty()) return;
  file.path = platform::ResolvePath(settings_.SimulatorFolder + "scenery\\" + name);
  file.length = platform::FileLength(file.path);
  if (file.length < 4) return;
  file.found = true;
  if (!scratch.reader.Open(file.path)) return;
  file.opened = true;
  try {
    std::string_view line, include;
    Pole pole;
    // A line too long to hold ends this file only.
    while (scratch.reader.Next(line) == platform::LineReader::Result::Line) {
      switch (ParseLine(line, scratch, pole, include)) {
        case LineKind::Include:
          file.polesBefore.push_back(file.poles.size());
          file.includes.emplace_back(include);
          break;
        case LineKind::Pole:
          file.poles.push_back(pole);
          break;
        case LineKind::Other:
          break;
      }
    }
  } catch (...) {
    file.failure = std::current_exception();
  }
  scratch.reader.Close();
}

void SceneryScan::Take(FileScan& file, const std::function<void()>& added) {
  if (!file.found) return;
  feedback_.ShowProgress({Phase::Reading, 0, 0, file.path});
  StopPoint(feedback_);
  if (!file.opened) return;
  ++stats_.files;
  stats_.bytesIn += file.length;
  MakeRoom(file.poles.size());
  std::size_t pole = 0;
  for (std::size_t i = 0; i < file.includes.size(); ++i) {
    for (; pole < file.polesBefore[i]; ++pole) poles_.push_back(file.poles[pole]);
    if (AddIncludedFile(std::move(file.includes[i])) && added) added();
  }
  poles_.insert(poles_.end(), file.poles.begin() + static_cast<std::ptrdiff_t>(pole),
                file.poles.end());
  if (file.failure) std::rethrow_exception(file.failure);
}

void SceneryScan::MakeRoom(std::size_t more) {
  const std::size_t needed = poles_.size() + more;
  if (needed <= poles_.capacity()) return;
  // As many poles again in every file listed and not taken yet; at most eight times as many
  // as needed, at least twice the room there was.
  const double perFile = static_cast<double>(needed) / static_cast<double>(stats_.files);
  const std::size_t estimate = static_cast<std::size_t>(std::min(
      perFile * static_cast<double>(files_.size()) * 1.25, 8.0 * static_cast<double>(needed)));
  poles_.reserve(std::max({needed, 2 * poles_.capacity(), estimate}));
}

void SceneryScan::ScanLine(std::string_view line) {
  Pole pole;
  std::string_view include;
  switch (ParseLine(line, scratch_, pole, include)) {
    case LineKind::Include:
      AddIncludedFile(std::string(include));
      break;
    case LineKind::Pole:
      poles_.push_back(pole);
      break;
    case LineKind::Other:
      break;
  }
}

SceneryScan::LineKind SceneryScan::ParseLine(std::string_view line, Scratch& scratch, Pole& pole,
                                             std::string_view& include) const {
  if (line.size() >= 2 && line[0] == '/' && line[1] == '/') return LineKind::Other;
  if (!ContainsNoCase(line, "include")) return LineKind::Other;
  NormalisedWords(line, scratch.line, scratch.words);
  const std::vector<std::string_view>& words = scratch.words;
  if (words.size() <= 3) {
    // A single word names no file.
    if (words.size() < 2) return LineKind::Other;
    include = words[1];
    return LineKind::Include;
  }
  if (words.size() >= 5) {
    const int type = FindType(words[1], scratch.lower);
    if (type && ReadPoleEntry(words, type, pole)) return LineKind::Pole;
  }
  return LineKind::Other;
}

bool SceneryScan::AddIncludedFile(std::string name) {
  if (!known_.insert(LowerText(name)).second) return false;
  if (static_cast<int>(files_.size()) == kMaxFiles)
    throw RunFailure("more than 5000 scenery files");
  files_.push_back(std::move(name));
  return true;
}

bool SceneryScan::ReadPoleEntry(const std::vector<std::string_view>& words, int type,
                                Pole& pole) const {
  const ParameterSlots& slots = settings_.Poles.Slots(type);
  // A type with fewer than four positions cannot place a pole: its entries are passed over.
  if (!slots.Usable()) return false;
  double v[6] = {0, 0, 0, 0, 0, 0};  // x, z, y, rotation Z, X, Y
  if (slots.ReadEntry(words, v) < 4) return false;
  pole = Pole{};
  pole.x = v[0];
  pole.y = v[2];
  pole.z = v[1];
  const std::optional<double> rotZ = NormaliseRotationZ(v[3]);
  if (!rotZ) throw RunFailure("rotation about z does not fit a 32-bit whole number");
  pole.rotZ = *rotZ;
  pole.rotX = v[4];
  pole.rotY = v[5];
  pole.type = type;
  return true;
}

}  // namespace trelin
