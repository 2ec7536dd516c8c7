#pragma once
// How far a long command has come, as values: the engine reports them, each front end makes
// its own text and bar of them (ProgressText gives the program's words).
#include <cstdint>
#include <string>
#include <string_view>

namespace trelin {

enum class Phase : std::uint8_t {
  Reading,     // a scenery file: `item` is its path; how many follow is not known
  Neighbours,  // the neighbour search: pole `done` of `total`
  Drawing,     // the spans: the span's first pole `done` of `total` poles
  Copying,     // the module copied into the scenery folder: `done` of `total` bytes
};

struct Progress {
  Phase phase = Phase::Reading;
  std::int64_t done = 0, total = 0;
  std::string_view item;  // Reading only; valid during the call that reports it
};

// "Czytam plik: PATH", "Wyznaczanie sąsiadów dla słupa: i/n", "Rysuje trelin dla słupa: a/n"
// (the two-pole run, whose total is 0: "Rysuje trelin dla słupa: a/0"), "Kopiowanie pliku
// trelin.scm do katalogu scenerii: p%", into `text`.
void ProgressText(const Progress& progress, std::string& text);
std::string ProgressText(const Progress& progress);

}  // namespace trelin
