#pragma once
// The words of a scenery file as the simulator reads them. The pole scan splits its include
// lines at the same separators; the scenery reader takes whole files as a stream of tokens,
// without comments, and with an include's parameters put in place of (p1), (p2), ...
#include <array>
#include <cstddef>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

// The first separator or "/" in `text` from `from` on, or the text's size when there is none.
std::size_t WordStop(std::string_view text, std::size_t from);

// The tokens of one text: runs of bytes between separators. "//" starts a comment that runs to
// the line end (CR or LF), "/*" one that runs past the next "*/" (to the end of the text when
// there is none), wherever they stand, also inside a word, which they end. The text must
// outlive the tokens.
class SceneryTokens {
 public:
  explicit SceneryTokens(std::string_view text) : text_(text) {}
  // The next token; false at the end of the text.
  bool Next(std::string_view& token) {
    const std::size_t n = text_.size();
    const char* text = text_.data();
    for (;;) {
      while (pos_ < n && IsTokenSeparator(text[pos_])) ++pos_;
      if (pos_ >= n) return false;
      if (text[pos_] == '/' && CommentAt(pos_)) {
        SkipComment();
        continue;
      }
      const std::size_t start = pos_;
      // A word runs to a separator or to a comment inside it.
      for (pos_ = WordStop(text_, pos_ + 1); pos_ < n && text[pos_] == '/' && !CommentAt(pos_);)
        pos_ = WordStop(text_, pos_ + 1);
      token = text_.substr(start, pos_ - start);
      return true;
    }
  }

  // Reads past the next token that is `word` (any letter case), sets `token` to it and
  // returns true; with `stopAtNode` stops before a token "node" instead (the next token is that
  // one) and returns false; false at the end of the text. The same as reading token by token,
  // at the speed of a byte scan.
  bool SkipPast(std::string_view word, bool stopAtNode, std::string_view& token);

 private:
  // Whether the token that starts at `at` is `word` (any letter case).
  bool TokenIs(std::size_t at, std::string_view word) const;
  bool CommentAt(std::size_t at) const {
    return at + 1 < text_.size() && (text_[at + 1] == '/' || text_[at + 1] == '*');
  }
  // Past the comment that starts at pos_ (a "/" followed by "/" or "*").
  void SkipComment();

  std::string_view text_;
  std::size_t pos_ = 0;
};

// The tokens of a file read in place of an include: every (pN) of a token (N a whole number
// from 1, "p" in either case) becomes the include's N-th parameter, "none" when it has fewer.
// Tokens with parameters put in are kept until the source goes, so every token stays valid as
// long as the source and the text do. Unread() gives the last token again.
class ParameterTokens {
 public:
  // `parameters` may be empty; `substitute` false reads the text as it stands.
  ParameterTokens(std::string_view text, std::span<const std::string_view> parameters,
                  bool substitute);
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

 private:
  std::string_view Substituted(std::string_view token);

  SceneryTokens tokens_;
  std::span<const std::string_view> parameters_;
  bool substitute_;
  bool again_ = false, ended_ = false;
  std::string_view last_;
  std::deque<std::string> made_;
};

}  // namespace trelin
