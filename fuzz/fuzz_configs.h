#pragma once
// The configurations the harnesses wire with: pole types of every kind the reader accepts
// (six positions with a turn rule, four positions, too few positions, positions that name no
// word, no wire lines, a straight wire), in two sets of run values.
#include <string>

namespace trelin::fuzz {

// The pole type section; type rows: 1 mast (6 positions, Obrot=Y), 2 station (4), 3 short (2
// positions: unusable), 4 far (positions 1e30 -1 2147483648 5), 5 bare (no wire lines),
// 6 portal (Obrot=XY, six wires).
inline const char* kPoleTypes =
    "[Konfiguracja slupow]\r\n"
    "poles/mast.inc 2 3 4 5 6 7\r\n-2.8 0 5.5\r\n-1.7 0 5.6\r\n0.3 0 7.8 P\r\nObrot=Y\r\n"
    "poles/station.inc 1 2 3 4\r\n-3.5 0 5.6\r\n-3.5 0 7.0\r\n"
    "poles/short.inc 2 3 a b\r\n1 1 1\r\n"
    "poles/far.inc 1e30 -1 2147483648 5\r\n1 2 3\r\n"
    "poles/bare.inc 1 2 3 4\r\n"
    "poles/portal.inc 2 3 4 5 6 7\r\n-4 1 6\r\n-2 1 6\r\n0 1 6\r\n2 1 6 p\r\n4 1 6\r\n6 -1 9\r\n"
    "Obrot = x y\r\n";

// The run values: the example's (nearest poles, sagging wires in 8 steps, declarations of 40
// lines) or a wide window that turns every pole, tests every pair of wires for crossing and
// writes one line per declaration.
inline std::string RunValues(bool wide) {
  if (!wide)
    return "[Maksymalna odleglosc miedzy slupami]\r\n70\r\n"
           "[Minimalna odleglosc miedzy slupami]\r\n30\r\n"
           "[Wartosc ugiecia]\r\n0.6\r\n[Maksymalny procent zmiany ugiecia]\r\n20\r\n"
           "[Ilosc krokow na jeden narysowny drut]\r\n8\r\n"
           "[Przedzial przy ktorym nastapi symulowany obrot slupa o 180 stopni]\r\n170 190\r\n"
           "[Przedzial roznicy wysokosci identyfikacji krzyzowania drutow]\r\n0 0.2\r\n"
           "[Maksymalna ilosc linii w deklaracli LINE]\r\n40\r\n";
  return "[Maksymalna odleglosc miedzy slupami]\r\n200\r\n"
         "[Minimalna odleglosc miedzy slupami]\r\n0\r\n"
         "[Wartosc ugiecia]\r\n0.6\r\n[Maksymalny procent zmiany ugiecia]\r\n100\r\n"
         "[Ilosc krokow na jeden narysowny drut]\r\n3\r\n"
         "[Przedzial przy ktorym nastapi symulowany obrot slupa o 180 stopni]\r\n0 360\r\n"
         "[Przedzial roznicy wysokosci identyfikacji krzyzowania drutow]\r\n-1e9 1e9\r\n"
         "[Maksymalna ilosc linii w deklaracli LINE]\r\n1\r\n"
         "[Dobor sasiadow wzdluz toru]\r\n20\r\n";
}

// A whole trelin.ini: `folder` (may be empty) as the simulator folder, `copy` (may be empty)
// as the copy file; with `traction` the traction wires too, drawn beside the LINE wires with
// the example's run values and alone with the wide ones.
inline std::string Configuration(bool wide, const std::string& folder, const std::string& copy,
                                 bool traction = false) {
  std::string ini = RunValues(wide);
  if (traction)
    ini += wide ? "[Siec trakcyjna]\r\nwidocznosc=vis\r\ndruty=3\r\n"
                : "[Siec trakcyjna]\r\nzrodlo=tak\r\n";
  if (!folder.empty()) ini += "[Sciezka dostepu]\r\n" + folder + "\r\n";
  ini +=
      "[Wartosc node]\r\n1000\r\n[Wartosc R]\r\n30\r\n[Wartosc G]\r\n30\r\n"
      "[Wartosc B]\r\n30\r\n[Grubosc linii]\r\n2\r\n";
  ini += kPoleTypes;
  if (!copy.empty()) ini += "[Kopiowanie pliku]\r\n" + copy + "\r\n";
  return ini;
}

}  // namespace trelin::fuzz
