#include "settings/simulator_folder.h"

#include <algorithm>
#include <optional>

#include "base/messages.h"
#include "base/numbers.h"
#include "base/text.h"
#include "platform/files.h"
#include "platform/journal_format.h"
#include "platform/path_text.h"
#include "platform/transaction.h"

namespace trelin {
namespace {

// Where line `number` (1-based) of `bytes` starts, ends (without its line end) and where the
// next begins, as LineReader counts lines: CR LF, a lone CR or a lone LF ends one.
struct LineSpan {
  std::size_t start = 0, end = 0, next = 0;
};
std::optional<LineSpan> FindLine(std::string_view bytes, int number) {
  LineSpan span;
  for (int n = 1;; ++n) {
    span.end = bytes.find_first_of("\r\n", span.start);
    if (span.end == std::string_view::npos) span.end = bytes.size();
    span.next = span.end;
    if (span.next < bytes.size()) span.next += bytes.compare(span.end, 2, "\r\n") == 0 ? 2 : 1;
    if (n == number) return span;
    if (span.next >= bytes.size()) return std::nullopt;
    span.start = span.next;
  }
}

// The line end the file uses first; CR LF, as the program writes, for a file without one.
std::string LineEndOf(std::string_view bytes) {
  const std::size_t at = bytes.find_first_of("\r\n");
  if (at == std::string_view::npos) return "\r\n";
  if (bytes.compare(at, 2, "\r\n") == 0) return "\r\n";
  return std::string(1, bytes[at]);
}

// True when the reader takes `text` back as the folder it names: not a comment, not a title,
// and unchanged by the line normaliser but for its separators.
bool ReadsBack(const std::string& text) {
  std::string normalised = text;
  NormaliseLine(normalised);
  std::string plain = text;
  std::replace(plain.begin(), plain.end(), '/', '\\');
  const bool title = text.find('[') != std::string::npos && text.find(']') != std::string::npos;
  return !text.empty() && normalised == plain && plain.rfind("\\\\", 0) != 0 && !title;
}

}  // namespace

std::string SimulatorFolderOf(const std::string& chosen) {
  std::string folder = chosen;
  while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  const char sep = platform::Separator();
  if (platform::FolderExists(platform::ResolvePath(folder + sep + "scenery"))) return folder + sep;
  const std::size_t cut = folder.find_last_of("/\\");
  if (cut != std::string::npos && EqualNoCase(folder.substr(cut + 1), "scenery"))
    return folder.substr(0, cut + 1);
  return "";
}

std::string WithSimulatorFolder(std::string_view ini,
                                decltype(Settings::SimulatorFolderLines) lines,
                                const std::string& text) {
  const std::string eol = LineEndOf(ini);
  std::string out(ini);
  if (const auto value = lines.value > 0 ? FindLine(ini, lines.value) : std::nullopt)
    return out.replace(value->start, value->end - value->start, text);
  if (const auto title = lines.title > 0 ? FindLine(ini, lines.title) : std::nullopt) {
    const bool ended = title->next > title->end;
    return out.insert(title->next, (ended ? "" : eol) + text + eol);
  }
  if (!out.empty() && out.back() != '\n' && out.back() != '\r') out += eol;
  return out + kSimulatorFolderTitle + eol + text + eol;
}

std::string WriteSimulatorFolder(const std::string& programFolder, const std::string& folder) {
  const std::string path = programFolder + "trelin.ini";
  const bool exists = platform::KindOf(path) != platform::PathKind::Missing;
  const std::optional<std::string> ini = exists ? platform::journal::ReadWhole(path) : "";
  if (!ini) return msg::kCannotWriteIni;
  const std::optional<std::string> text = platform::TextOfPath(folder, platform::EncodingOf(*ini));
  if (!text) return msg::kFolderPrefix + folder + msg::kFolderNotInEncodingSuffix;
  if (!ReadsBack(*text)) return msg::kFolderPrefix + folder + msg::kFolderNotStorableSuffix;
  Settings found;
  NullFeedback quiet;
  ReadSettings(programFolder, found, quiet);
  platform::Transaction change(programFolder);
  change.KeepUndo(false);
  platform::TextWriter* out = change.Stage(path);
  if (!out) return msg::kCannotWriteIni;
  out->Write(WithSimulatorFolder(*ini, found.SimulatorFolderLines, *text));
  return out->Ok() && change.Commit() ? "" : msg::kCannotWriteIni;
}

}  // namespace trelin
