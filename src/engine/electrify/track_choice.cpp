/*
 * Turns a pattern text into words and marks the paths those words choose. An empty pattern list,
 * as a blank text gives, chooses every rail track without looking at names.
 */
#include "engine/electrify/track_choice.h"

#include "base/text.h"

namespace trelin::electrify {

std::vector<std::string> TrackPatterns(std::string_view text) {
  std::vector<std::string> patterns;
  std::string word;
  // The step past the end reads as ';', so the last word is stored by the same branch.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const char c = i < text.size() ? text[i] : ';';
    if (c == ';' || c == ' ' || c == '\t') {
      if (!word.empty()) patterns.push_back(std::move(word));
      // A moved-from string has no promised content, so it is emptied before reuse.
      word.clear();
    } else {
      word += c;
    }
  }
  return patterns;
}

std::vector<char> ChosenPaths(const TrackNetwork& net, const std::vector<std::string>& names,
                              const std::vector<std::string>& patterns) {
  std::vector<char> chosen(net.Paths(), 0);
  std::vector<signed char> byTrack(names.size(), -1);  // a track's answer, once
  for (std::size_t p = 0; p < net.Paths(); ++p) {
    const TrackKind kind = net.KindOf(p);
    if (kind == TrackKind::Table || kind == TrackKind::Bridge) continue;
    if (patterns.empty()) {
      chosen[p] = 1;
      continue;
    }
    const std::uint32_t track = net.TrackOf(p);
    // With patterns given, a track without an entry in names is left out.
    if (track >= names.size()) continue;
    if (byTrack[track] < 0) {
      byTrack[track] = 0;
      for (const std::string& pattern : patterns)
        if (MatchesWildcard(pattern, names[track])) byTrack[track] = 1;
    }
    chosen[p] = byTrack[track];
  }
  return chosen;
}

}  // namespace trelin::electrify
