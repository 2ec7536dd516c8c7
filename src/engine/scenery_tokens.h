#pragma once
// The words of a scenery file as the simulator reads them. The pole scan splits its include
// lines at the same separators; the scenery reader takes whole files as a stream of tokens,
// without comments, and with an include's parameters put in place of (p1), (p2), ...
#include <cstddef>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace trelin {

// Blanks, TABs, CR, LF and semicolons separate the words of a scenery.
inline bool IsTokenSeparator(char c) {
  return c == ' ' || c == '\t' || c == ';' || c == '\r' || c == '\n';
}

// The tokens of one text: runs of bytes between separators. "//" starts a comment that runs to
// the line end (CR or LF), "/*" one that runs past the next "*/" (to the end of the text when
// there is none), wherever they stand, also inside a word, which they end. The text must
// outlive the tokens.
class SceneryTokens {
 public:
  explicit SceneryTokens(std::string_view text) : text_(text) {}
  // The next token; false at the end of the text.
  bool Next(std::string_view& token);

 private:
  // Past the comment that starts at pos_ (a "/" followed by "/" or "*").
  void SkipComment();

  std::string_view text_;
  std::size_t pos_ = 0;
};

// True when `text` holds a parameter mark "(p" in either case: only such a file reads
// differently with other parameters.
bool HasParameterMarks(std::string_view text);

// The tokens of a file read in place of an include: every (pN) of a token (N a whole number
// from 1, "p" in either case) becomes the include's N-th parameter, "none" when it has fewer.
// Tokens with parameters put in are kept until the source goes, so every token stays valid as
// long as the source and the text do. Unread() gives the last token again.
class ParameterTokens {
 public:
  // `parameters` may be empty; `substitute` false reads the text as it stands.
  ParameterTokens(std::string_view text, std::span<const std::string_view> parameters,
                  bool substitute);
  bool Next(std::string_view& token);
  void Unread() { again_ = true; }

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
