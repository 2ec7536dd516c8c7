#include "engine/scenery/scenery_tokens.h"

#include <algorithm>
#include <cstring>

#include "platform/change_places.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

namespace trelin {
namespace {

char LowerByte(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool NamesModule(std::string_view includeName, std::string_view module) {
  // Its last bytes and the separator or nothing before them: asked of every include.
  const std::size_t n = includeName.size(), m = module.size();
  if (n < m || (n > m && includeName[n - m - 1] != '/' && includeName[n - m - 1] != '\\'))
    return false;
  for (std::size_t k = 0; k < m; ++k)
    if (LowerByte(includeName[n - m + k]) != module[k]) return false;
  return true;
}

bool IsOwnModule(std::string_view includeName) {
  return NamesModule(includeName, platform::kModuleFile);
}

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

namespace {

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

SceneryTokens::SceneryTokens(platform::RawFile& file, TokenBuffer* buffer, std::size_t chunk)
    : file_(&file), chunk_(std::max<std::size_t>(chunk, 1)) {
  // Room for a chunk after the longest token held and the byte before it.
  capacity_ = chunk_ + kMaxToken + 2;
  TokenBuffer& memory = buffer ? *buffer : own_;
  if (memory.capacity != capacity_) {
    memory.bytes.reset(new char[capacity_]);  // not zeroed: only filled
    memory.capacity = capacity_;
  }
  buffer_ = memory.bytes.get();
  data_ = buffer_;
}

SceneryTokens::~SceneryTokens() = default;

bool SceneryTokens::More(std::size_t keep) {
  shift_ = 0;
  if (!file_ || ended_) return false;
  const std::size_t from = std::min(keep, end_) > 0 ? std::min(keep, end_) - 1 : 0;
  if (from > 0) {
    std::memmove(buffer_, buffer_ + from, end_ - from);
    shift_ = from;
    end_ -= from;
    pos_ -= std::min(pos_, from);
    discarded_ = true;
  }
  // A caller that keeps more than a token and its byte before has broken the bound.
  const std::size_t room = capacity_ - end_ < chunk_ ? capacity_ - end_ : chunk_;
  const std::int64_t got = room > 0 ? file_->ReadSome(buffer_ + end_, room) : -1;
  if (got <= 0) {
    ended_ = true;
    failed_ = got < 0;
    return false;
  }
  // A mark may straddle the chunks: the byte before them is looked at again.
  const std::size_t scanFrom = end_ > 0 ? end_ - 1 : 0;
  end_ += static_cast<std::size_t>(got);
  marks_ = marks_ || HasParameterMarks(std::string_view(data_ + scanFrom, end_ - scanFrom));
  return true;
}

void SceneryTokens::Have(std::size_t& at, std::size_t n) {
  while (end_ - at < n) {
    const bool more = More(at);
    at -= shift_;
    if (!more) return;
  }
}

void SceneryTokens::SkipComment() {
  if (data_[pos_ + 1] == '/') {
    pos_ += 2;
    for (;;) {
      while (pos_ < end_ && data_[pos_] != '\n' && data_[pos_] != '\r') ++pos_;
      if (pos_ < end_ || !More(pos_)) return;
    }
  }
  pos_ += 2;
  for (;;) {
    const std::size_t close = Window().find("*/", pos_);
    if (close != std::string_view::npos) {
      pos_ = close + 2;
      return;
    }
    // A "*" at the window's end may be closed by the "/" that comes next.
    pos_ = end_ > pos_ && data_[end_ - 1] == '*' ? end_ - 1 : end_;
    if (!More(pos_)) {
      pos_ = end_;
      return;
    }
  }
}

void SceneryTokens::Word(std::string_view& token) {
  std::size_t start = pos_, at = pos_ + 1;
  bool overlong = false;
  for (;;) {
    at = WordStop(Window(), at);
    if (at < end_ && data_[at] == '/') {
      if (at + 1 >= end_) {
        const bool more = More(start);
        at -= shift_, start -= shift_;
        if (more) continue;
      }
      if (CommentAt(at)) break;  // a comment inside a word ends it
      ++at;
      continue;
    }
    if (at < end_) break;
    // The word goes on past the window; beyond the longest token held, its bytes are dropped.
    if (at - start > kMaxToken) overlong = true, start = at;
    const bool more = More(start);
    at -= shift_, start -= shift_;
    if (!more) break;
  }
  pos_ = at;
  if (overlong || at - start > kMaxToken) {
    ++overlong_;
    token = kOverlong;
    return;
  }
  token = std::string_view(data_ + start, at - start);
}

bool SceneryTokens::NextAtTheEdge(std::string_view& token) {
  for (;;) {
    while (pos_ < end_ && IsTokenSeparator(data_[pos_])) ++pos_;
    if (pos_ >= end_) {
      if (!More(pos_)) return false;
      continue;
    }
    if (data_[pos_] == '/') {
      if (pos_ + 1 >= end_ && More(pos_)) continue;
      if (CommentAt(pos_)) {
        SkipComment();
        continue;
      }
    }
    Word(token);
    return true;
  }
}

bool SceneryTokens::TokenIs(std::size_t& at, std::string_view word) {
  // The word, the byte after it, and the one after that when it is a "/".
  Have(at, word.size() + 2);
  if (at + word.size() > end_) return false;
  for (std::size_t k = 0; k < word.size(); ++k)
    if (LowerByte(data_[at + k]) != LowerByte(word[k])) return false;
  const std::size_t end = at + word.size();
  return end == end_ || IsTokenSeparator(data_[end]) || (data_[end] == '/' && CommentAt(end));
}

bool SceneryTokens::SkipPast(std::string_view word, bool stopAtNode, std::string_view& token) {
  if (word.empty()) return false;
  const char first = LowerByte(word[0]);
  const char firstUpper =
      static_cast<char>(first >= 'a' && first <= 'z' ? first - 'a' + 'A' : first);
  // Without the stop, "n" and "N" are looked for as the first letter again: no harm.
  const char n = stopAtNode ? 'n' : first, nUpper = stopAtNode ? 'N' : firstUpper;
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  // pos_ stands where no token starts (at its start, a separator or a comment) or at the end of
  // a token; past a comment a token may start at once.
  std::size_t at = pos_, tokenMayStart = pos_ == 0 && !discarded_ ? 0 : kNone;
  for (;;) {
    at = FindAny(Window(), at, first, firstUpper, n, nUpper);
    if (at >= end_) {
      if (!More(at)) {
        pos_ = end_;
        return false;
      }
      at -= shift_;
      tokenMayStart =
          tokenMayStart != kNone && tokenMayStart >= shift_ ? tokenMayStart - shift_ : kNone;
      continue;
    }
    if (data_[at] == '/') {
      Have(at, 2);
      if (!CommentAt(at)) {
        ++at;
        continue;
      }
      pos_ = at;
      SkipComment();
      at = tokenMayStart = pos_;
      continue;
    }
    const bool starts = at == tokenMayStart || (at > 0 && IsTokenSeparator(data_[at - 1]));
    if (starts) {
      const std::size_t before = end_;
      if (TokenIs(at, word)) {
        token = std::string_view(data_ + at, word.size());
        pos_ = at + word.size();
        return true;
      }
      // Reading ahead may have moved the window; the byte before `at` came with it.
      if (end_ != before) tokenMayStart = kNone;
      if (stopAtNode && TokenIs(at, "node")) {
        pos_ = at;
        return false;
      }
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

ParameterTokens::ParameterTokens(platform::RawFile& file,
                                 std::span<const std::string_view> parameters, bool substitute,
                                 TokenBuffer* buffer, std::size_t chunk)
    : tokens_(file, buffer, chunk), parameters_(parameters), substitute_(substitute) {}

std::string_view ParameterTokens::Substituted(std::string_view token) {
  std::string& out = made_;
  out.clear();
  std::size_t at = 0;
  while (at < token.size()) {
    // Long parameters put into a long token are no more held than a long token is.
    if (out.size() > SceneryTokens::kMaxToken) {
      ++overlongMade_;
      return SceneryTokens::kOverlong;
    }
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
  if (out.size() > SceneryTokens::kMaxToken) {
    ++overlongMade_;
    return SceneryTokens::kOverlong;
  }
  return out;
}

}  // namespace trelin
