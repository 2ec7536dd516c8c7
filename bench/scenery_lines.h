#pragma once
// The text of a synthetic scenery: pole entries of the configured models, and the other lines
// a scenery is mostly made of (tracks, other models, events, comments).
#include <functional>
#include <string>
#include <string_view>

#include "scenery_layout.h"

namespace trelin::bench {

// A pole model as trelin.ini configures it and as the scenery's entries place it.
struct ModelSpec {
  PoleModel model;
  const char* name;      // the include name, as the type line writes it
  int position[6];       // parameter positions of x, z, y, rotZ, rotX, rotY; 0 when not given
  const char* wires[7];  // the wire lines, ended by nullptr
  const char* turn;      // the turn line, or nullptr
};

const ModelSpec& SpecOf(PoleModel model);

// The "[Konfiguracja slupow]" lines of the models, each ended by `eol`.
std::string PoleTypeSection(std::string_view eol);
// The same for `count` models from `models`.
std::string PoleTypeLines(const ModelSpec* models, std::size_t count, std::string_view eol);

// `name` (components separated by "/") with each component in the letter case that
// `style(component)` picks: 0 as it is, 1 first letter upper, 2 all upper, 3 extension upper;
// the components joined by `separator`.
std::string Recased(std::string_view name, char separator,
                    const std::function<int(std::string_view)>& style);

// `name` with the letter case of some of its path components changed, and sometimes with
// backslashes: how hand-edited sceneries write the same file.
std::string MixedCase(std::string_view name, BenchRandom& random);

// Appends the include entry of `pole` (without line end), in one of the forms found in
// sceneries: blanks, runs of blanks, TABs or semicolons between words, any letter case.
void AppendPoleEntry(std::string& out, const PlacedPole& pole, BenchRandom& random);

// Makes the non-pole lines, a block at a time (a track is four lines, most other things one).
// None of them is a pole entry.
class FillerLines {
 public:
  // `grammar`: every block as the simulator reads it (models end with "endmodel", terrain in
  // place of loose tracks), for the sceneries that are read by their tracks too.
  explicit FillerLines(BenchRandom& random, bool grammar = false)
      : random_(random), grammar_(grammar) {}
  // Appends the next block, each line ended by `eol`; `near` places its coordinates. Returns the
  // number of lines.
  int AppendBlock(std::string& out, const PlacedPole& near, std::string_view eol);

 private:
  void Track(std::string& out, const PlacedPole& near, std::string_view eol);
  void Terrain(std::string& out, const PlacedPole& near, std::string_view eol);
  void Line(std::string& out, const PlacedPole& near);

  BenchRandom& random_;
  bool grammar_;
  long long counter_ = 0;
};

// Appends `value` with `decimals` decimals, without locale; `trim` drops trailing zeros.
void AppendFixed(std::string& out, double value, int decimals, bool trim = false);

}  // namespace trelin::bench
