/*
 * Holds the table that ties each command word to its argument counts, texts and function, and
 * builds the help and usage texts from it. Main looks a word up with FindCommand; RunCommand then
 * checks the number of arguments against the row and calls the row's function. The help texts read
 * the same rows, so a command added to the table is found, counted and listed without further
 * changes here. Nothing in this code prints: the builders return strings and leave the choice of
 * stream to the caller.
 */
#include "cli/cli_commands.h"

#include "base/messages.h"
#include "base/version.h"

namespace trelin::cli {
namespace {

// CountError skips its upper check for a negative maximum. calc needs that because an entry given
// without quotes arrives as many words, plan and electrify because their own options count as
// words too: "plan a.svg --radius 500" has three arguments.
constexpr int kAny = -1;

// Rows are filled by position, in the order of CommandInfo's fields, and MainHelp lists them in
// the order they stand here. The names in `arguments` must be in the order the words are given,
// with one blank between them, because CountError finds a missing argument's name by counting
// blanks: for link with one word given it skips "ID1 " and reports ID2. A row with ownOptions true
// gets its words with any "--" still among them; for the others RunCommand removes the first one.
const CommandInfo kCommands[] = {
    {"wire", "SCENERIA", "drutuje całą scenerię (plik *.scn z katalogu scenery)",
     "Drutuje całą scenerię, jak przycisk \"Drutuj scenerię\". SCENERIA to nazwa pliku *.scn\n"
     "z katalogu scenery symulatora, tak jak ją wypisuje trelin-cli scenes. Zapisuje na nowo\n"
     "trelin.scm i dane.bin w katalogu programu i kończy się podsumowaniem: słupy, przęsła,\n"
     "druty i liczby słupów nieodrutowanych z dwóch stron, odwróconych i ze skrzyżowanymi\n"
     "drutami (przy drutowaniu według torów także liczby torów i ról słupów).\n",
     1, 1, false, Wire},
    {"link", "ID1 ID2", "łączy przęsłem dwa słupy",
     "Łączy przęsłem słupy o numerach ID1 i ID2, jak przycisk \"Drutuj\", i wypisuje\n"
     "\"Dodano przęsło A-B.\". Numery słupów pokazuje mapa i komentarze trelin.scm; pierwszy\n"
     "słup ma numer 2. Gdy te słupy łączy już przęsło, niczego nie zmienia (kod 1).\n",
     2, 2, false, Link},
    {"unlink", "ID1 ID2", "usuwa druty między dwoma słupami",
     "Usuwa druty między słupami ID1 i ID2, jak przycisk \"Usuń trelin\", i wypisuje\n"
     "\"Usunięto przęsło A-B.\". Gdy takiego przęsła nie ma, wypisuje \"Nie znaleziono\n"
     "przęsła A-B.\" i kończy się kodem 1.\n",
     2, 2, false, Unlink},
    {"prune", "", "usuwa nadmiarowe druty według pliku kopii",
     "Likwiduje nadmiarowe druty, jak przycisk \"Likwiduj nadmiarowe trelin\": buduje trelin.scm\n"
     "na nowo z pliku kopii z sekcji [Kopiowanie pliku] i zachowuje tylko przęsła, które są\n"
     "w trelin.scm. Wypisuje \"Zachowano N deklaracji, usunięto M.\".\n",
     0, 0, false, Prune},
    {"calc", "WPIS", "oblicza współrzędne izolatorów jednego wpisu słupa",
     "Oblicza współrzędne izolatorów jednego słupa, jak przycisk \"Oblicz\". WPIS to wiersz\n"
     "include słupa ze scenerii; można go podać w cudzysłowie albo bez. Wypisuje jeden wiersz\n"
     "na izolator: X Z Y.\n",
     1, kAny, false, Calc},
    {"scenes", "", "wypisuje scenerie z katalogu scenery",
     "Wypisuje scenerie z katalogu scenery symulatora (pliki *.scn), które pokazuje lista\n"
     "okna, po jednej w wierszu. Każdą z nich polecenia wire i install przyjmują tak, jak ją\n"
     "wypisano.\n",
     0, 0, false, Scenes},
    {"problems", "TRYB", "wypisuje słupy z problemem trybu mapy (1, 2, 3) albo trakcji (4)",
     "Wypisuje słupy z problemem jednego trybu mapy: 1 nieodrutowane z dwóch stron,\n"
     "2 wirtualnie odwrócone, 3 ze skrzyżowanymi drutami; 4 to słupy, które wskazały sprawdzenia\n"
     "sieci trakcyjnej. Jeden wiersz na słup, w kolejności z dane.bin:\n"
     "ID x y z liczba_przęseł odwrócony skrzyżowany. Gdy żaden słup nie ma problemu, mówi to\n"
     "i kończy się kodem 1.\n",
     1, 1, false, Problems},
    {"undo", "", "cofa ostatnią zmianę plików",
     "Cofa ostatnią zmianę plików programu (trelin.scm, dane.bin, a po install także plików\n"
     "scenerii), jak przycisk \"Cofnij\", i wypisuje \"Cofnięto: ...\". Kolejne wywołanie cofa\n"
     "zmianę wcześniejszą.\n",
     0, 0, false, Undo},
    {"plan", "PLIK.svg [--centre ID] [--radius M] [--no-tracks]",
     "zapisuje plan odrutowanej scenerii jako rysunek SVG",
     "Zapisuje plan odrutowanej scenerii jako rysunek SVG: słupy w kolorach trybów mapy,\n"
     "przęsła i tory scenerii.\n"
     "  --centre ID   tylko kwadrat wokół słupa ID (domyślnie o boku 2000 m), w pełnej "
     "dokładności\n"
     "  --radius M    połowa boku tego kwadratu w metrach (tylko z --centre)\n"
     "  --no-tracks   bez torów scenerii\n",
     1, kAny, true, Plan},
    {"install", "SCENERIA", "wstawia trelin.scm do katalogu scenerii i dołącza go do niej",
     "Kopiuje trelin.scm do katalogu scenery i dopisuje do SCENERII wiersz\n"
     "\"include trelin.scm end\", gdy go jeszcze nie ma, jak przycisk \"Wstaw do scenerii\".\n"
     "Po elektryfikacji tak samo wstawia trelin-maszty.scm, przed trelin.scm.\n"
     "Zmianę cofa trelin-cli undo.\n",
     1, 1, false, Install},
    {"electrify", "SCENERIA [--tracks WZORCE]",
     "stawia maszty wzdłuż torów scenerii i od razu je drutuje",
     "Stawia maszty wzdłuż torów SCENERII, jak przycisk \"Elektryfikuj tory\": według sekcji\n"
     "[Elektryfikacja] pliku trelin.ini zapisuje je w trelin-maszty.scm w katalogu programu\n"
     "i drutuje z nimi scenerię według torów; wszystkie pliki zmieniają się razem, a zmianę\n"
     "cofa trelin-cli undo. Kończy się podsumowaniem: maszty, kotwy, naprężenia, bramki,\n"
     "potem przęsła i druty jak po wire.\n"
     "  --tracks WZORCE  tory do elektryfikacji zamiast klucza tory: nazwy z * i ?,\n"
     "                   oddzielone ;\n",
     1, kAny, true, Electrify},
    {"check", "", "sprawdza trelin.ini: sekcje tak, jak je odczytano, i ostrzeżenia",
     "Czyta trelin.ini i wypisuje każdą sekcję z wartością, jaką program z niej przyjmuje,\n"
     "a potem każde ostrzeżenie: nieznane sekcje, puste i nieliczbowe wartości, przecinki\n"
     "dziesiętne, błędne wiersze typów słupów i izolatorów. Kończy się kodem 0 bez ostrzeżeń,\n"
     "1 z ostrzeżeniami. Te same ostrzeżenia pozostałe polecenia wypisują na standardowe\n"
     "wyjście błędów.\n",
     0, 0, false, Check},
};

// These names are written by hand and must be kept in step with the options that ParseGlobal
// registers.
constexpr const char* kOptionsHelp =
    "Opcje, przed poleceniem albo po nim (po -- każde słowo jest argumentem):\n"
    "  --folder KATALOG  katalog programu z trelin.ini, trelin.scm i dane.bin (domyślnie\n"
    "                    ten sam, którego używa okno programu)\n"
    "  --seed N          ziarno losowania ugięć drutów (domyślnie sekundy od północy)\n"
    "  --quiet           bez postępu pracy na standardowym wyjściu błędów\n"
    "  -h, --help        ta pomoc; POLECENIE --help: pomoc polecenia\n"
    "  --version         wersja programu\n";

// The numbers repeat kDone, kRefused, kUsage and kFailure of cli_app.h, 0 to 3, and must change
// together with them.
constexpr const char* kExitCodesHelp =
    "Kody wyjścia:\n"
    "  0  wykonano\n"
    "  1  odmowa: polecenie niczego nie zmieniło, powód jest na standardowym wyjściu błędów\n"
    "     (a check znalazł ostrzeżenia)\n"
    "  2  złe użycie: nieznane polecenie albo opcja, zła liczba argumentów\n"
    "  3  błąd w trakcie pracy, np. pliku nie udało się odczytać albo zapisać\n";

// Gives "link ID1 ID2", or just "undo" without a trailing blank when `arguments` is empty. That
// field must never be null, since its first character is read.
std::string Invocation(const CommandInfo& command) {
  std::string text = command.name;
  if (*command.arguments) text += std::string(" ") + command.arguments;
  return text;
}

}  // namespace

// The span views the static table, so it stays valid for the whole run.
std::span<const CommandInfo> Commands() {
  return kCommands;
}

// Letter case counts, so "Wire" gives nullptr. The pointer leads into the static table and may be
// kept.
const CommandInfo* FindCommand(std::string_view name) {
  for (const CommandInfo& command : kCommands)
    if (name == command.name) return &command;
  return nullptr;
}

// The text ends with its own newline, because Main writes it with fputs, which adds none. The same
// holds for CommandHelp.
std::string MainHelp() {
  std::string text = std::string("Trelin ") + kVersion +
                     ": druty sieci trakcyjnej scenerii, polecenia okna programu bez okna.\n\n" +
                     msg::kUsage + "[OPCJE] POLECENIE [ARGUMENTY]\n\nPolecenia:\n";
  for (const CommandInfo& command : kCommands) {
    // Leaves the optional part out of the list: "plan PLIK.svg [--centre ID] ..." becomes "plan
    // PLIK.svg". Where there is no " [", find gives npos and substr keeps the whole text.
    std::string left = "  " + Invocation(command).substr(0, Invocation(command).find(" ["));
    // Pads to 20 characters, or to two blanks past a longer entry, so that the summary never
    // touches it: "  undo" grows from 6 to 20, "  electrify SCENERIA" from 20 to 22. resize counts
    // bytes, which equal columns here because the names and arguments are plain ASCII.
    left.resize(std::max<std::size_t>(left.size() + 2, 20), ' ');
    text += left + command.summary + '\n';
  }
  return text + '\n' + kOptionsHelp + '\n' + kExitCodesHelp;
}

std::string CommandHelp(const CommandInfo& command) {
  // Each help text already ends its last line, so the "\n" after it makes a blank line before the
  // closing hint. Here the optional arguments are shown in full, unlike in the list of MainHelp.
  return msg::kUsage + Invocation(command) + "\n\n" + command.help + "\n" +
         "Opcje --folder, --seed i --quiet opisuje trelin-cli --help.\n";
}

std::string UsageLines(const CommandInfo& command) {
  // No newline at the end: UsageError passes the text to PrintLine.
  return msg::kUsage + Invocation(command) + '\n' + msg::kHelpHint + command.name + " --help";
}

}  // namespace trelin::cli
