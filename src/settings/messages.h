#pragma once
// The program's own texts, in one place, so that the window and the CLI show the same words.
namespace trelin::msg {

inline constexpr const char* kNoIni = "Brak pliku trelin.ini";
inline constexpr const char* kEmptyIni = "Plik trelin.ini jest pusty.";
inline constexpr const char* kNoSceneryFolder = "Brak podkatalogu SCENERY.";
inline constexpr const char* kRunFailure =
    "Wystąpił błąd. Dalsze działanie programu zostało przerwane.";

inline constexpr const char* kReading = "Czytam plik: ";
inline constexpr const char* kNeighbours = "Wyznaczanie sąsiadów dla słupa: ";
inline constexpr const char* kDrawing = "Rysuje trelin dla słupa: ";
inline constexpr const char* kUnlocking = "Odblokowywanie przycisków...";

inline constexpr const char* kBadPole1 = "Zły numer ID słupa 1";
inline constexpr const char* kBadPole2 = "Zły numer ID słupa 2";
inline constexpr const char* kSamePoles = "Numery ID słupów są takie same";
inline constexpr const char* kNoData = "Brak pliku dane.bin";
inline constexpr const char* kEmptyData = "Plik dane.bin jest pusty.";
inline constexpr const char* kNoFile = "Brak pliku: ";
inline constexpr const char* kFilePrefix = "Plik: ";
inline constexpr const char* kFileEmptySuffix = " jest pusty";
inline constexpr const char* kRemoving = "Trwa usuwanie drutów...";
inline constexpr const char* kPruning = "Likwiduje nadmiarowe trelin...";

}  // namespace trelin::msg
