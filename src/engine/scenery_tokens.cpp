/*
 * Cuts a text into words in one forward pass and, for an included text, swaps parameter marks for
 * the include's values. ParameterTokens::Next pulls each word from SceneryTokens::Next, which
 * steps over separators and comments from a shared position that never moves back. A word holding
 * a mark is rebuilt by Substituted before it is handed out and remembered for a repeat.
 */
#include "engine/scenery_tokens.h"

#include <array>
#include <cstring>

namespace trelin {
namespace {

enum : unsigned char { kWord = 0, kSeparator = 1, kSlash = 2 };

constexpr std::array<unsigned char, 256> MakeClasses() {
  std::array<unsigned char, 256> classes{};
  for (char c : {' ', '\t', ';', '\r', '\n'}) classes[static_cast<unsigned char>(c)] = kSeparator;
  classes['/'] = kSlash;
  return classes;
}
constexpr std::array<unsigned char, 256> kClasses = MakeClasses();

unsigned char ClassOf(char c) {
  return kClasses[static_cast<unsigned char>(c)];
}

}  // namespace

// Needs pos_ on a "/" with "/" or "*" after it, since the next byte is read unchecked. The line
// form stops on the line end, which Next then skips as a separator.
void SceneryTokens::SkipComment() {
  const std::size_t n = text_.size();
  if (text_[pos_ + 1] == '/') {
    pos_ += 2;
    while (pos_ < n && text_[pos_] != '\n' && text_[pos_] != '\r') ++pos_;
    return;
  }
  const std::size_t close = text_.find("*/", pos_ + 2);
  pos_ = close == std::string_view::npos ? n : close + 2;
}

bool SceneryTokens::Next(std::string_view& token) {
  const std::size_t n = text_.size();
  const char* text = text_.data();
  for (;;) {
    while (pos_ < n && ClassOf(text[pos_]) == kSeparator) ++pos_;
    if (pos_ >= n) return false;
    if (text[pos_] == '/' && pos_ + 1 < n && (text[pos_ + 1] == '/' || text[pos_ + 1] == '*')) {
      SkipComment();
      continue;
    }
    const std::size_t start = pos_;
    // The first byte is taken untested, so a lone "/" is a word and the loop always advances.
    // "a/b" stays whole, while "a//b" ends at "a".
    for (++pos_; pos_ < n; ++pos_) {
      const unsigned char k = ClassOf(text[pos_]);
      if (k == kSeparator) break;
      if (k == kSlash && pos_ + 1 < n && (text[pos_ + 1] == '/' || text[pos_ + 1] == '*')) break;
    }
    token = text_.substr(start, pos_ - start);
    return true;
  }
}

bool HasParameterMarks(std::string_view text) {
  for (std::size_t at = text.find('('); at != std::string_view::npos; at = text.find('(', at + 1))
    if (at + 1 < text.size() && (text[at + 1] == 'p' || text[at + 1] == 'P')) return true;
  return false;
}

ParameterTokens::ParameterTokens(std::string_view text,
                                 std::span<const std::string_view> parameters, bool substitute)
    : tokens_(text), parameters_(parameters), substitute_(substitute) {}

bool ParameterTokens::Next(std::string_view& token) {
  if (again_) {
    // A repeat after the end gives an empty token and false again.
    again_ = false;
    token = last_;
    return !ended_;
  }
  if (!tokens_.Next(token)) {
    ended_ = true;
    last_ = {};
    return false;
  }
  if (substitute_ && HasParameterMarks(token)) token = Substituted(token);
  // Stored after substitution, so a repeat does not substitute twice.
  last_ = token;
  return true;
}

std::string_view ParameterTokens::Substituted(std::string_view token) {
  std::string out;
  std::size_t at = 0;
  // Inserted values are not scanned again. With parameters a and b, "x(p2)_(p3)" becomes
  // "xb_none".
  while (at < token.size()) {
    std::size_t digits = at + 2, number = 0;
    const bool mark =
        token[at] == '(' && at + 1 < token.size() && (token[at + 1] == 'p' || token[at + 1] == 'P');
    // The number is taken as far as a whole parameter list could reach; more digits name no
    // parameter.
    while (mark && digits < token.size() && token[digits] >= '0' && token[digits] <= '9') {
      // Growth stops at seven digits, so a long run of digits cannot wrap round to a valid index.
      if (number < 1000000) number = number * 10 + static_cast<std::size_t>(token[digits] - '0');
      ++digits;
    }
    if (!mark || digits == at + 2 || digits >= token.size() || token[digits] != ')') {
      // Only one byte is copied, so in "(p(p1)" the inner mark is still found.
      out += token[at++];
      continue;
    }
    if (number >= 1 && number <= parameters_.size())
      out += parameters_[number - 1];
    else
      out += "none";
    at = digits + 1;
  }
  made_.push_back(std::move(out));
  return made_.back();
}

}  // namespace trelin
