#pragma once
// "[Siec trakcyjna]": whether every wired span is also written as a traction wire that trains
// take their power from, and the values of those wires. Absent, the output is that of a
// program without traction.
#include <string>
#include <string_view>

namespace trelin {

struct TractionSettings {
  bool present = false;          // the section is in trelin.ini
  std::string power = "trelin";  // zasilanie: the power source the wires name; "none": none
  bool writeSource = true;       // zrodlo: the module holds that source itself
  double voltage = 3000;         // napiecie, V
  double current = 4500;         // prad, A
  int wires = 2;                 // druty: WIRES of the traction node, 0 to 4
  bool visible = false;          // widocznosc vis: traction drawn instead of the LINE wires

  // Whether the module names a source it writes: "none" is the constant voltage of no source.
  bool WritesSource() const { return writeSource && !IsNoSource(power); }
  static bool IsNoSource(std::string_view name);
};

// The value of one key of the section; `key` in lower case with plain letters. Returns false
// for a key the section does not know; sets `problem` to the program's words for a value it
// cannot take (the setting then keeps what it held).
bool TakeTractionKey(std::string_view key, std::string_view value, TractionSettings& traction,
                     std::string& problem);

}  // namespace trelin
