#pragma once
// How far a wiring run has come, read from the status texts it gives, for the progress bar
// that the window shows beside them.
#include <optional>
#include <string_view>

namespace trelin {

struct RunProgress {
  // False during the scan, whose length is not known until its last include is read.
  bool known = false;
  int percent = 0;  // 0 to 100 when known
};

// The progress of the run that gave `status`: the scan ("Czytam plik: ..."), then the neighbour
// search ("Wyznaczanie sąsiadów dla słupa: i/n") up to 40 % and the spans ("Rysuje trelin dla
// słupa: i/n") from there to 100 %, in the shares of a large run's time. Nothing for a text
// that is none of these.
std::optional<RunProgress> ProgressOfStatus(std::string_view status);

}  // namespace trelin
