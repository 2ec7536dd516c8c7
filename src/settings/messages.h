/*
 * Holds the Polish texts shown to the user as compile-time character pointers. Some are whole
 * sentences; others are pieces that a caller joins around a name, so their blanks at either end
 * belong to the text. Two of these pointers cannot be added to each other: one side of each join
 * has to be a std::string.
 */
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
// Goes before a file name, with kFileEmptySuffix after it: "Plik: a.inc jest pusty".
inline constexpr const char* kFilePrefix = "Plik: ";
inline constexpr const char* kFileEmptySuffix = " jest pusty";
inline constexpr const char* kRemoving = "Trwa usuwanie drutów...";
inline constexpr const char* kPruning = "Likwiduje nadmiarowe trelin...";

// The editing commands' own failures. A rewrite that cannot be completed leaves the files as
// they were, and says so.
inline constexpr const char* kCannotRead = "Nie udało się odczytać całego pliku: ";
inline constexpr const char* kCannotWrite =
    "Nie udało się zapisać zmian w katalogu programu (brak miejsca na dysku albo brak prawa "
    "zapisu).";
// The leading blank lets this follow a finished sentence such as kCannotWrite.
inline constexpr const char* kFilesUnchanged = " Pliki trelin.scm i dane.bin pozostały bez zmian.";
inline constexpr const char* kModuleUnchanged = " Plik trelin.scm pozostał bez zmian.";
// The number is spelled out in the text, so a change of the limit has to be repeated here.
inline constexpr const char* kTooManyPairs =
    "Plik trelin.scm zawiera więcej niż 50000 komentarzy z parami słupów: tylu polecenie nie "
    "porówna.";
// The model name goes between this and the suffix. The four numbers asked for match
// ParameterSlots::Usable.
inline constexpr const char* kTypeWithoutPositions = "Typ słupa ";
inline constexpr const char* kTypeWithoutPositionsSuffix =
    " ma w sekcji [Konfiguracja slupow] mniej niż cztery numery parametrów (x, wysokość, y, "
    "obrót Z), więc nie można obliczyć jego izolatorów.";

}  // namespace trelin::msg
