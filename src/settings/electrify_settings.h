#pragma once
// "[Elektryfikacja]": which pole types the electrification places in each role, which tracks it
// electrifies and the rules of its masts (spans, the wire's arrow on curves, tension lengths,
// stagger, the contact wire's height).
#include <string>
#include <string_view>

namespace trelin {

struct ElectrifySettings {
  bool present = false;  // the section is in trelin.ini
  // The models of the roles, each a type of "[Konfiguracja slupow]"; empty: not given.
  std::string lineLeft, lineRight;  // maszt_lewy, maszt_prawy: the masts beside a track
  std::string anchor;               // kotwa: where a wire ends
  std::string raised;               // maszt_podniesiony: the inner mast of an overlap
  std::string portal, drop;         // bramka, zwis: a station's portals and drop pieces
  std::string tracks;               // tory: name patterns with * and ?; empty: every rail track
  double span = 70;                 // przeslo: the open line's span, m
  double spanMax = 80;              // przeslo_max: the largest span on open line, m
  double arrow = 0.5;               // odchylenie: the wire's sideways arrow in a curved span, m
  double tension = 3000;            // naprezenie: the tension length, m
  double stagger = 0.2;             // zygzak: the contact wire beside the centre line, m
  double height = 5.6;              // wysokosc: the contact wire above the rail, m
  bool portals = true;              // bramki: stations of three or more tracks get portals
};

// The value of one key of the section; `key` in lower case with plain letters. Returns false
// for a key the section does not know; sets `problem` to the program's words for a value it
// cannot take (the setting then keeps what it held).
bool TakeElectrifyKey(std::string_view key, std::string_view value, ElectrifySettings& e,
                      std::string& problem);

}  // namespace trelin
