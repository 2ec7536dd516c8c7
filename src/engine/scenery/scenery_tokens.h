#pragma once
// The words of a scenery file as the simulator reads them. The pole scan splits its include
// lines at the same separators; the scenery reader takes whole files as a stream of tokens,
// without comments, and with an include's parameters put in place of (p1), (p2), ...; so does
// install, to find an include of the wire module.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/raw_file.h"

namespace trelin {

namespace detail {
constexpr std::array<bool, 256> SeparatorTable() {
  std::array<bool, 256> table{};
  for (char c : {' ', '\t', ';', '\r', '\n'}) table[static_cast<unsigned char>(c)] = true;
  return table;
}
inline constexpr std::array<bool, 256> kSeparators = SeparatorTable();
}  // namespace detail

// Blanks, TABs, CR, LF and semicolons separate the words of a scenery.
inline bool IsTokenSeparator(char c) {
  return detail::kSeparators[static_cast<unsigned char>(c)];
}

// True when `text` holds a parameter mark "(p" in either case: only such a file reads
// differently with other parameters.
bool HasParameterMarks(std::string_view text);

// Whether an include name names the module file `module` (a plain name in lower case) in any
// letter case, in any folder of the scenery: the one rule by which the readings know the
// program's own modules.
bool NamesModule(std::string_view includeName, std::string_view module);
// Whether an include names the program's own wire module (trelin.scm): both readings of a
// scenery pass it over, so that an installed module is not read for poles and tracks again by
// every later run. The masts module is read (its masts carry the next wiring); only the run
// that places them anew passes it over (SceneryReader::SkipModule).
bool IsOwnModule(std::string_view includeName);

// The first separator or "/" in `text` from `from` on, or the text's size when there is none.
std::size_t WordStop(std::string_view text, std::size_t from);

// The memory a file's tokens are read through; kept from one file to the next, so that the
// pages of a large scenery's files are neither zeroed nor mapped anew for every file.
struct TokenBuffer {
  std::unique_ptr<char[]> bytes;
  std::size_t capacity = 0;
};

// The tokens of one text: runs of bytes between separators. "//" starts a comment that runs to
// the line end (CR or LF), "/*" one that runs past the next "*/" (to the end of the text when
// there is none), wherever they stand, also inside a word, which they end.
//
// The text is a text in memory, which must outlive the tokens, or an open file read a chunk at
// a time: its memory is that of a chunk and a token, whatever the file's size. A token is valid
// until the next call of Next or SkipPast. A token longer than kMaxToken is read past, not held:
// it is given as kOverlong and counted.
class SceneryTokens {
 public:
  static constexpr std::size_t kMaxToken = 64 << 10;
  static constexpr std::string_view kOverlong = "\x7f";
  static constexpr std::size_t kChunk = 1 << 20;

  explicit SceneryTokens(std::string_view text)
      : data_(text.data()), end_(text.size()), marks_(HasParameterMarks(text)) {}
  // `file` (and `buffer`, when given) must outlive the tokens; `chunk` is the bytes read at a
  // time.
  explicit SceneryTokens(platform::RawFile& file, TokenBuffer* buffer = nullptr,
                         std::size_t chunk = kChunk);
  ~SceneryTokens();
  SceneryTokens(const SceneryTokens&) = delete;
  SceneryTokens& operator=(const SceneryTokens&) = delete;

  // The next token; false at the end of the text.
  bool Next(std::string_view& token) {
    // Nearly every token lies wholly inside the window, its end and the byte after it known,
    // with no comment about: read here at once; any other at the window's edge.
    std::size_t at = pos_;
    while (at < end_ && IsTokenSeparator(data_[at])) ++at;
    if (at + 1 < end_ && data_[at] != '/') {
      const std::size_t stop = WordStop(Window(), at + 1);
      if (stop + 1 < end_ && data_[stop] != '/' && stop - at <= kMaxToken) {
        token = std::string_view(data_ + at, stop - at);
        pos_ = stop;
        return true;
      }
    }
    pos_ = at;
    return NextAtTheEdge(token);
  }

  // Reads past the next token that is `word` (any letter case), sets `token` to it and
  // returns true; with `stopAtNode` stops before a token "node" instead (the next token is that
  // one) and returns false; false at the end of the text. The same as reading token by token,
  // at the speed of a byte scan.
  bool SkipPast(std::string_view word, bool stopAtNode, std::string_view& token);

  // Tokens longer than kMaxToken met so far.
  std::int64_t Overlong() const { return overlong_; }
  // Whether the bytes read so far hold a parameter mark (HasParameterMarks), comments included.
  bool Marks() const { return marks_; }
  // True when a read error ended the file early.
  bool Failed() const { return failed_; }

 private:
  // Reads more of the file after the window, keeping its bytes from `keep` on and the one
  // before (so that a token's start can be told); every offset into the window goes down by
  // shift_, whatever the answer. False when no byte came: the end of the text.
  bool More(std::size_t keep);
  // Makes `n` bytes from `at` available where the text has them (`at` follows the window).
  void Have(std::size_t& at, std::size_t n);
  std::string_view Window() const { return {data_, end_}; }
  // Next for a token at the window's edge, or by a comment.
  bool NextAtTheEdge(std::string_view& token);
  // The word that starts at pos_, or kOverlong.
  void Word(std::string_view& token);
  // Whether the token that starts at `at` is `word` (any letter case); reads ahead as needed.
  bool TokenIs(std::size_t& at, std::string_view word);
  bool CommentAt(std::size_t at) const {
    return at + 1 < end_ && (data_[at + 1] == '/' || data_[at + 1] == '*');
  }
  // Past the comment that starts at pos_ (a "/" followed by "/" or "*").
  void SkipComment();

  const char* data_ = nullptr;
  std::size_t pos_ = 0, end_ = 0;
  platform::RawFile* file_ = nullptr;
  TokenBuffer own_;
  char* buffer_ = nullptr;
  std::size_t chunk_ = 0, capacity_ = 0, shift_ = 0;
  bool discarded_ = false;  // bytes before the window are gone
  bool failed_ = false, ended_ = false, marks_ = false;
  std::int64_t overlong_ = 0;
};

// The tokens of a file read in place of an include: every (pN) of a token (N a whole number
// from 1, "p" in either case) becomes the include's N-th parameter, "none" when it has fewer.
// A token is valid until the next call of Next or SkipPast; Unread() gives the last token
// again.
class ParameterTokens {
 public:
  // `parameters` may be empty; `substitute` false reads the text as it stands.
  ParameterTokens(std::string_view text, std::span<const std::string_view> parameters,
                  bool substitute);
  ParameterTokens(platform::RawFile& file, std::span<const std::string_view> parameters,
                  bool substitute, TokenBuffer* buffer = nullptr,
                  std::size_t chunk = SceneryTokens::kChunk);
  bool Next(std::string_view& token) {
    if (again_) {
      again_ = false;
      token = last_;
      return !ended_;
    }
    // Made in a local first: reading back what was just written through `token` stalls.
    std::string_view next;
    if (!tokens_.Next(next)) {
      ended_ = true;
      last_ = {};
      return false;
    }
    if (substitute_ && HasParameterMarks(next)) next = Substituted(next);
    last_ = next;
    token = next;
    return true;
  }
  void Unread() { again_ = true; }
  // The same as SceneryTokens::SkipPast (the last token read counts once more after Unread).
  bool SkipPast(std::string_view word, bool stopAtNode);
  // Whether the text read so far holds a parameter mark (HasParameterMarks).
  bool Marks() const { return tokens_.Marks(); }
  std::int64_t Overlong() const { return tokens_.Overlong() + overlongMade_; }
  bool Failed() const { return tokens_.Failed(); }

 private:
  std::string_view Substituted(std::string_view token);

  SceneryTokens tokens_;
  std::span<const std::string_view> parameters_;
  bool substitute_;
  bool again_ = false, ended_ = false;
  std::string_view last_;
  std::string made_;  // the last token with parameters put in
  std::int64_t overlongMade_ = 0;
};

}  // namespace trelin
