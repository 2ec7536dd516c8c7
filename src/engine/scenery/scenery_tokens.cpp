#include "engine/scenery/scenery_tokens.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

namespace trelin {

std::size_t WordStop(std::string_view text, std::size_t from) {
  const char* p = text.data();
  const std::size_t n = text.size();
  std::size_t at = from;
#if defined(__SSE2__) || defined(_M_X64)
  // Sixteen bytes at a time: most words are longer than the separators between them.
  const __m128i blank = _mm_set1_epi8(' '), tab = _mm_set1_epi8('\t'), cr = _mm_set1_epi8('\r'),
                lf = _mm_set1_epi8('\n'), semicolon = _mm_set1_epi8(';'),
                slash = _mm_set1_epi8('/');
  for (; at + 16 <= n; at += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
    const __m128i hit =
        _mm_or_si128(_mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, blank), _mm_cmpeq_epi8(v, tab)),
                                  _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf))),
                     _mm_or_si128(_mm_cmpeq_epi8(v, semicolon), _mm_cmpeq_epi8(v, slash)));
    if (const int mask = _mm_movemask_epi8(hit))
      return at + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
  }
#endif
  for (; at < n; ++at)
    if (IsTokenSeparator(p[at]) || p[at] == '/') return at;
  return n;
}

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

namespace {

char LowerByte(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The first byte from `from` on that is `a`, `b`, `c`, `d` or "/", or the text's size.
std::size_t FindAny(std::string_view text, std::size_t from, char a, char b, char c, char d) {
  const char* p = text.data();
  const std::size_t n = text.size();
  std::size_t at = from;
#if defined(__SSE2__) || defined(_M_X64)
  const __m128i va = _mm_set1_epi8(a), vb = _mm_set1_epi8(b), vc = _mm_set1_epi8(c),
                vd = _mm_set1_epi8(d), slash = _mm_set1_epi8('/');
  for (; at + 16 <= n; at += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
    const __m128i hit =
        _mm_or_si128(_mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, va), _mm_cmpeq_epi8(v, vb)),
                                  _mm_or_si128(_mm_cmpeq_epi8(v, vc), _mm_cmpeq_epi8(v, vd))),
                     _mm_cmpeq_epi8(v, slash));
    if (const int mask = _mm_movemask_epi8(hit))
      return at + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
  }
#endif
  for (; at < n; ++at)
    if (p[at] == a || p[at] == b || p[at] == c || p[at] == d || p[at] == '/') return at;
  return n;
}

}  // namespace

bool SceneryTokens::TokenIs(std::size_t at, std::string_view word) const {
  if (at + word.size() > text_.size()) return false;
  for (std::size_t k = 0; k < word.size(); ++k)
    if (LowerByte(text_[at + k]) != LowerByte(word[k])) return false;
  const std::size_t end = at + word.size();
  return end == text_.size() || IsTokenSeparator(text_[end]) ||
         (text_[end] == '/' && CommentAt(end));
}

bool SceneryTokens::SkipPast(std::string_view word, bool stopAtNode, std::string_view& token) {
  if (word.empty()) return false;
  const char first = LowerByte(word[0]);
  const char firstUpper =
      static_cast<char>(first >= 'a' && first <= 'z' ? first - 'a' + 'A' : first);
  // Without the stop, "n" and "N" are looked for as the first letter again: no harm.
  const char n = stopAtNode ? 'n' : first, nUpper = stopAtNode ? 'N' : firstUpper;
  const std::size_t size = text_.size();
  // pos_ stands where no token starts (at its start, a separator or a comment) or at the end of
  // a token; past a comment a token may start at once.
  std::size_t at = pos_, tokenMayStart = pos_ == 0 ? 0 : size + 1;
  for (;;) {
    at = FindAny(text_, at, first, firstUpper, n, nUpper);
    if (at >= size) {
      pos_ = size;
      return false;
    }
    if (text_[at] == '/') {
      if (!CommentAt(at)) {
        ++at;
        continue;
      }
      pos_ = at;
      SkipComment();
      at = tokenMayStart = pos_;
      continue;
    }
    const bool starts = at == tokenMayStart || (at > 0 && IsTokenSeparator(text_[at - 1]));
    if (starts && TokenIs(at, word)) {
      token = text_.substr(at, word.size());
      pos_ = at + word.size();
      return true;
    }
    if (starts && stopAtNode && TokenIs(at, "node")) {
      pos_ = at;
      return false;
    }
    ++at;
  }
}

bool ParameterTokens::SkipPast(std::string_view word, bool stopAtNode) {
  auto equal = [](std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k)
      if (LowerByte(a[k]) != LowerByte(b[k])) return false;
    return true;
  };
  if (again_ && !ended_) {
    again_ = false;
    if (equal(last_, word)) return true;
    if (stopAtNode && equal(last_, "node")) {
      again_ = true;
      return false;
    }
  }
  std::string_view token;
  if (!substitute_) {
    const bool found = tokens_.SkipPast(word, stopAtNode, token);
    last_ = found ? token : std::string_view();
    if (!found && stopAtNode) {
      // Stopped before "node" (read it as the last token, to be read again) or at the end.
      if (tokens_.Next(token)) {
        last_ = token;
        again_ = true;
      } else {
        ended_ = true;
      }
    } else if (!found) {
      ended_ = true;
    }
    return found;
  }
  while (Next(token)) {
    if (equal(token, word)) return true;
    if (stopAtNode && equal(token, "node")) {
      Unread();
      return false;
    }
  }
  return false;
}

bool HasParameterMarks(std::string_view text) {
  for (std::size_t at = text.find('('); at != std::string_view::npos; at = text.find('(', at + 1))
    if (at + 1 < text.size() && (text[at + 1] == 'p' || text[at + 1] == 'P')) return true;
  return false;
}

ParameterTokens::ParameterTokens(std::string_view text,
                                 std::span<const std::string_view> parameters, bool substitute)
    : tokens_(text), parameters_(parameters), substitute_(substitute) {}

std::string_view ParameterTokens::Substituted(std::string_view token) {
  std::string out;
  std::size_t at = 0;
  while (at < token.size()) {
    std::size_t digits = at + 2, number = 0;
    const bool mark =
        token[at] == '(' && at + 1 < token.size() && (token[at + 1] == 'p' || token[at + 1] == 'P');
    // The number is taken as far as a whole parameter list could reach; more digits name no
    // parameter.
    while (mark && digits < token.size() && token[digits] >= '0' && token[digits] <= '9') {
      if (number < 1000000) number = number * 10 + static_cast<std::size_t>(token[digits] - '0');
      ++digits;
    }
    if (!mark || digits == at + 2 || digits >= token.size() || token[digits] != ')') {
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
