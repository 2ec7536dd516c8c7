#include "scenery_generator.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "realistic_layout.h"
#include "realistic_tracks.h"
#include "scenery_layout.h"
#include "scenery_lines.h"
#include "true_masts.h"
#include "true_spans.h"

namespace trelin::bench {
namespace {

namespace fs = std::filesystem;

constexpr const char* kMainFile = "trelin_bench.scn";
constexpr const char* kSharedFile = "wspolne/obiekty.scm";
constexpr const char* kMissingFile = "brak/nieistniejacy.scm";
constexpr const char* kTracksFile = "tory/wszystkie_tory.scm";  // includes every line's tracks

// One scenery file, written through a large buffer.
class SceneryFile {
 public:
  SceneryFile(const fs::path& path, const char* eol) : eol_(eol) {
    fs::create_directories(path.parent_path());
    file_ = std::fopen(path.string().c_str(), "wb");
    if (!file_) throw std::runtime_error("cannot create " + path.string());
    buffer_.reserve(kBuffer + 4096);
  }
  ~SceneryFile() {
    if (file_) std::fclose(file_);
  }
  SceneryFile(const SceneryFile&) = delete;
  SceneryFile& operator=(const SceneryFile&) = delete;

  // The text of the next lines: append to it, then call EndLine() (one line without its end)
  // or Appended() (whole lines).
  std::string& Text() { return buffer_; }
  std::string_view Eol() const { return eol_; }
  void EndLine() {
    buffer_ += eol_;
    Appended();
  }
  void Appended() {
    if (buffer_.size() >= kBuffer) Drain();
  }
  void Line(std::string_view text) {
    buffer_ += text;
    EndLine();
  }
  // Closes the file; its size in bytes.
  std::int64_t Close() {
    Drain();
    bool ok = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!ok) throw std::runtime_error("cannot write a scenery file");
    return bytes_;
  }

 private:
  static constexpr std::size_t kBuffer = 1u << 20;
  void Drain() {
    if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size())
      throw std::runtime_error("cannot write a scenery file");
    bytes_ += static_cast<std::int64_t>(buffer_.size());
    buffer_.clear();
  }

  std::FILE* file_ = nullptr;
  const char* eol_;
  std::string buffer_;
  std::int64_t bytes_ = 0;
};

// The files besides the main one: groups (one per line folder) that include the sections,
// which hold the poles, and one file of common objects that every section includes.
struct FilePlan {
  int groups = 1, sections = 1;
  explicit FilePlan(int files) {
    groups = std::max(1, files / 25);
    sections = files - groups - 1;
  }
  int GroupOf(int section) const {
    return static_cast<int>(static_cast<long long>(section) * groups / sections);
  }
  static std::string Numbered(const char* format, int a, int b = 0) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, a, b);
    return buf;
  }
  std::string Group(int g) const { return Numbered("grupy/grupa_%03d.scm", g); }
  std::string Section(int k) const {
    return Numbered("linia_%03d/odcinek_%04d.scm", GroupOf(k), k);
  }
};

// The letter case a file and its folders have on the disk: fixed for a name, so that all the
// files of one folder agree on the folder's case.
std::string DiskCase(const std::string& name, std::uint64_t seed) {
  return Recased(name, '/', [seed](std::string_view part) {
    std::uint64_t h = seed ^ 0xCBF29CE484222325ull;
    for (char c : part) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
    return static_cast<int>((h >> 32) % 4);
  });
}

// The poles of the layout, one after another across its lines; a realistic line's tracks go
// to `tracks` as the line is made.
class PoleStream {
 public:
  using TrackSink = std::function<void(const std::string&)>;
  PoleStream(const SceneryParams& p, TrackSink tracks)
      : layout_(p.poles, p.seed),
        tracks_(std::move(tracks)),
        side_(p.packedSide),
        packed_(p.seed + 17) {
    if (p.realistic) realistic_.emplace(p.poles, p.seed, RealisticOptions{p.misturned});
  }
  bool Next(PlacedPole& pole) {
    while (next_ == line_.size()) {
      if (!NextLine()) return false;
      next_ = 0;
    }
    pole = line_[next_++];
    if (side_ > 0) {
      pole.x = side_ * packed_.Uniform();
      pole.y = side_ * packed_.Uniform();
    }
    return true;
  }
  // The realistic layout's spans so far, and its poles of a structure, in pole numbers.
  const std::vector<TrueSpan>& Spans() const { return spans_; }
  const PoleKinds& Kinds() const { return kinds_; }

 private:
  bool NextLine() {
    if (!realistic_) return layout_.NextLine(line_);
    first_ += static_cast<std::int64_t>(line_.size());
    if (!realistic_->NextLine(line_, lineSpans_, lineTracks_)) return false;
    for (const LaidSpan& s : lineSpans_) spans_.push_back({first_ + s.first, first_ + s.second});
    for (std::size_t k = 0; k < line_.size(); ++k)
      if (line_[k].kind != StructureKind::OpenLine)
        kinds_.emplace_back(first_ + static_cast<std::int64_t>(k), line_[k].kind);
    tracks_(lineTracks_);
    return true;
  }

  SceneryLayout layout_;
  std::optional<RealisticLayout> realistic_;
  TrackSink tracks_;
  std::vector<PlacedPole> line_;
  std::vector<LaidSpan> lineSpans_;
  std::string lineTracks_;
  std::vector<TrueSpan> spans_;
  PoleKinds kinds_;
  std::int64_t first_ = 1;  // pole number of the line's first pole
  std::size_t next_ = 0;
  double side_;
  BenchRandom packed_;
};

// The electrification of every track with the realistic layout's models, wired by the tracks.
void ElectrifySections(SceneryFile& ini) {
  ini.Line("[Dobor sasiadow wedlug torow]");
  ini.Line("1.0");
  ini.Line("");
  ini.Line("[Elektryfikacja]");
  ini.Line("maszt_lewy=trakcja/wieszak.inc");
  ini.Line("kotwa=trakcja/kotwa.inc");
  ini.Line("bramka=trakcja/bramka.inc");
  ini.Line("zwis=trakcja/wieszak.inc");
  ini.Line("");
}

std::int64_t WriteIni(const fs::path& root, const fs::path& sim, bool realistic, bool electrify) {
  const char* eol = "\r\n";
  SceneryFile ini(root / "trelin.ini", eol);
  auto section = [&](const char* title, const std::string& value) {
    ini.Line(title);
    ini.Line(value);
    ini.Line("");
  };
  ini.Line("// trelin.ini of a generated benchmark scenery");
  section("[Sciezka dostepu]", sim.string());
  section("[Maksymalna odleglosc miedzy slupami]",
          std::to_string(int(realistic ? kRealisticMaxPoleDistance : kLayoutMaxPoleDistance)));
  section("[Minimalna odleglosc miedzy slupami]",
          std::to_string(int(realistic ? kRealisticMinPoleDistance : kLayoutMinPoleDistance)));
  section("[Wartosc ugiecia]", "0.6");
  section("[Maksymalny procent zmiany ugiecia]", "20");
  section("[Ilosc krokow na jeden narysowny drut]", "8");
  section("[Przedzial przy ktorym nastapi symulowany obrot slupa o 180 stopni]", "170 190");
  section("[Przedzial roznicy wysokosci identyfikacji krzyzowania drutow]", "0 0.2");
  section("[Maksymalna ilosc linii w deklaracli LINE]", "40");
  section("[Wartosc node]", "1000");
  section("[Wartosc R]", "30");
  section("[Wartosc G]", "30");
  section("[Wartosc B]", "30");
  section("[Grubosc linii]", "2");
  if (electrify) ElectrifySections(ini);
  ini.Line("[Konfiguracja slupow]");
  ini.Text() += realistic ? RealisticPoleTypeSection(eol) : PoleTypeSection(eol);
  return ini.Close();
}

class Generator {
 public:
  Generator(const SceneryParams& params, const fs::path& scenery)
      : params_(params),
        scenery_(scenery),
        plan_(params.files),
        random_(params.seed ^ 0x7E57u),
        filler_(random_, params.realistic),
        poles_(params, [this](const std::string& text) { TrackFile(text); }) {}

  void Run(GeneratedScenery& out) {
    out.bytes += MainFile();
    for (int g = 0; g < plan_.groups; ++g) out.bytes += GroupFile(g);
    for (int k = 0; k < plan_.sections; ++k) out.bytes += SectionFile(k, out.poleEntries);
    out.bytes += SharedFile();
    out.files = 2 + plan_.groups + plan_.sections;
    if (params_.realistic) {
      out.bytes += TrackFiles() + trackBytes_;
      out.files += 2 + static_cast<std::int64_t>(trackFiles_.size());
    }
  }
  const std::vector<TrueSpan>& TrueSpans() const { return poles_.Spans(); }
  const PoleKinds& Kinds() const { return poles_.Kinds(); }
  const std::vector<TrueMast>& Masts() const { return masts_; }

 private:
  fs::path OnDisk(const std::string& name) const { return scenery_ / DiskCase(name, params_.seed); }

  // Includes `name`; the simulator's grammar ends every include with "end", the program's own
  // scan does not need it.
  void Include(SceneryFile& file, const std::string& name, bool withEnd) {
    std::string& text = file.Text();
    text += "include ";
    text += MixedCase(name, random_);
    if (withEnd || params_.realistic) text += random_.Chance(0.5) ? " end" : ";end";
    file.EndLine();
  }

  std::int64_t MainFile() {
    SceneryFile file(scenery_ / kMainFile, "\r\n");
    file.Line("// generated benchmark scenery");
    file.Line("//include stare/wszystko.scm");
    for (int g = 0; g < plan_.groups; ++g) Include(file, plan_.Group(g), g % 2 == 1);
    if (params_.realistic) Include(file, kTracksFile, true);
    file.Line(std::string("include ") + kMissingFile + " end");  // skipped: no such file
    return file.Close();
  }

  std::int64_t GroupFile(int g) {
    SceneryFile file(OnDisk(plan_.Group(g)), "\r\n");
    file.Line("// linia " + std::to_string(g));
    for (int k = 0; k < plan_.sections; ++k)
      if (plan_.GroupOf(k) == g) Include(file, plan_.Section(k), random_.Chance(0.5));
    // A section of the previous line again, in another spelling: read once all the same (not
    // where the scenery is read as the simulator reads it, which would read it twice).
    if (g > 0 && !params_.realistic) Include(file, plan_.Section(0), true);
    return file.Close();
  }

  std::int64_t SectionFile(int k, std::int64_t& written) {
    SceneryFile file(OnDisk(plan_.Section(k)), k % 7 == 3 ? "\n" : "\r\n");
    file.Line("// odcinek " + std::to_string(k));
    Include(file, kSharedFile, random_.Chance(0.5));
    const std::int64_t n = params_.poles;
    const std::int64_t quota = n * (k + 1) / plan_.sections - n * k / plan_.sections;
    PlacedPole pole;
    for (std::int64_t i = 0; i < quota && poles_.Next(pole); ++i) {
      if (params_.noPoles) {
        masts_.push_back({pole.x, pole.y, pole.z, pole.model, pole.kind});
      } else {
        AppendPoleEntry(file.Text(), pole, random_);
        file.EndLine();
        ++written;
      }
      // A block may overrun the lines of one pole; the next pole's lines make up for it.
      for (lineDebt_ += params_.linesPerPole; lineDebt_ > 0; file.Appended())
        lineDebt_ -= filler_.AppendBlock(file.Text(), pole, file.Eol());
    }
    return file.Close();
  }

  std::int64_t SharedFile() {
    SceneryFile file(OnDisk(kSharedFile), "\r\n");
    file.Line("// obiekty wspolne");
    PlacedPole origin;
    for (int l = 0; l < 40;) l += filler_.AppendBlock(file.Text(), origin, file.Eol());
    return file.Close();
  }

  // One line's tracks in a file of their own.
  void TrackFile(const std::string& text) {
    const std::string name =
        FilePlan::Numbered("tory/linia_%05d.scm", static_cast<int>(trackFiles_.size()));
    SceneryFile file(OnDisk(name), "\r\n");
    file.Text() += text;
    file.Appended();
    trackBytes_ += file.Close();
    trackFiles_.push_back(name);
  }

  // The file that includes every line's tracks, and the turnout template they include.
  std::int64_t TrackFiles() {
    SceneryFile all(OnDisk(kTracksFile), "\r\n");
    all.Line("// tory wszystkich linii");
    for (const std::string& name : trackFiles_) Include(all, name, true);
    SceneryFile turnout(OnDisk(kTurnoutTemplateFile), "\r\n");
    turnout.Text() += LineTracks::TurnoutTemplate("\r\n");
    turnout.Appended();
    return all.Close() + turnout.Close();
  }

  const SceneryParams& params_;
  fs::path scenery_;
  FilePlan plan_;
  BenchRandom random_;
  FillerLines filler_;
  PoleStream poles_;
  int lineDebt_ = 0;
  std::vector<std::string> trackFiles_;
  std::int64_t trackBytes_ = 0;
  std::vector<TrueMast> masts_;
};

}  // namespace

GeneratedScenery GenerateScenery(const SceneryParams& params, const std::string& folder) {
  if (params.poles < 0 || params.files < 3 || params.linesPerPole < 0)
    throw std::runtime_error("poles >= 0, files >= 3 and lines per pole >= 0 are needed");
  if (params.noPoles && !params.realistic)
    throw std::runtime_error("the poles are set aside from the realistic layout only");
  const fs::path root = fs::absolute(folder).lexically_normal();
  if (root.string().find_first_of(" \t;") != std::string::npos)
    throw std::runtime_error("the folder's path must hold no blank, TAB or semicolon");
  const fs::path sim = root / "sim";
  fs::create_directories(sim / "scenery");
  GeneratedScenery out;
  out.programFolder = (root / "").string();
  out.sceneryName = kMainFile;
  WriteIni(root, sim, params.realistic, params.noPoles);
  Generator generator(params, sim / "scenery");
  generator.Run(out);
  if (params.realistic) {
    WriteTrueSpans((root / kTrueSpansFile).string(), generator.TrueSpans());
    WriteStructureKinds((root / kStructureKindsFile).string(), generator.Kinds());
    out.trueSpans = static_cast<std::int64_t>(generator.TrueSpans().size());
    if (params.noPoles) WriteTrueMasts((root / kTrueMastsFile).string(), generator.Masts());
    out.trueMasts = static_cast<std::int64_t>(generator.Masts().size());
  }
  return out;
}

}  // namespace trelin::bench
