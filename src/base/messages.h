/*
 * Holds the Polish texts as constant C strings: whole sentences, and fragments that the calling
 * code joins around run-time values such as a path, a count or a section title. The spaces,
 * quotes, brackets and commas at a fragment's edges belong to the finished sentence, so a piece is
 * changed or translated together with its partners. There is no state and no order of calls;
 * inline constexpr lets many source files include the header and share one constant per name.
 * Limits, button captions and section titles quoted inside the texts are plain words, so they must
 * be kept in step by hand with whatever they describe.
 */
#pragma once
// The program's own texts, in one place, so that the window and the CLI show the same words.
namespace trelin::msg {

inline constexpr const char* kNoIni = "Brak pliku trelin.ini";
inline constexpr const char* kEmptyIni = "Plik trelin.ini jest pusty.";
inline constexpr const char* kNoSceneryFolder = "Brak podkatalogu SCENERY.";
// The simulator folder, chosen in the window and written into trelin.ini.
inline constexpr const char* kNoSimulatorFolder =
    "Nie wskazano katalogu symulatora, więc lista scenerii jest pusta. Naciśnij \"Katalog "
    "symulatora...\" i wskaż go.";
// The folder's path goes between this and the suffix. The suffix quotes the caption held in
// kSimulatorButton, as kNoSimulatorFolder does, so renaming the button means editing all three
// texts.
inline constexpr const char* kWrongSimulatorFolder = "W katalogu symulatora ";
inline constexpr const char* kWrongSimulatorFolderSuffix =
    " nie ma katalogu scenery, więc lista scenerii jest pusta. Naciśnij \"Katalog "
    "symulatora...\" i wskaż właściwy.";
// Starts with two line breaks so that it can follow a complete message, such as
// kNoSimulatorFolder, as a paragraph of its own. The word "też" (also) makes sense only after
// another suggestion.
inline constexpr const char* kFirstStartExample =
    "\n\nMożesz też zacząć od przykładowej scenerii dołączonej do programu.";
inline constexpr const char* kChooseFolderAnswer = "Wskaż katalog...";
inline constexpr const char* kExampleAnswer = "Przykładowa sceneria";
inline constexpr const char* kLaterAnswer = "Później";
inline constexpr const char* kChooseSimulatorFolder =
    "Wskaż katalog symulatora (ten, w którym jest katalog scenery).";
inline constexpr const char* kSimulatorButton = "Katalog symulatora...";
// The refusal of a folder that neither contains a scenery folder nor is one itself; by this
// wording either kind is acceptable. Unlike kWrongSimulatorFolder it ends by saying that nothing
// was changed, so it fits only where trelin.ini has not been rewritten.
inline constexpr const char* kNotSimulatorFolder = "W katalogu ";
inline constexpr const char* kNotSimulatorFolderSuffix =
    " nie ma katalogu scenery i sam nie jest katalogiem scenery. Wskaż katalog symulatora (ten, "
    "w którym jest katalog scenery). Nic nie zmieniono.";
inline constexpr const char* kSimulatorFolderSet = "Katalog symulatora: ";
// Follows the folder's path. It tells the user that the choice is already in trelin.ini, so it is
// true only after the write has succeeded. The quoted button caption repeats kLabelWire.
inline constexpr const char* kSimulatorFolderSetSuffix =
    " (zapisany w pliku trelin.ini). Zaznacz scenerię i naciśnij \"Drutuj scenerię\".";
// The genitive that both suffixes below need: "Ścieżki C:\Sim nie da się zapisać...". One prefix
// serves two refusals: letters missing from Windows-1250, and characters that can be written but
// would not be read back the same.
inline constexpr const char* kFolderPrefix = "Ścieżki ";
inline constexpr const char* kFolderNotInEncodingSuffix =
    " nie da się zapisać w pliku trelin.ini: ma litery, których nie zna kodowanie tego pliku "
    "(Windows-1250). Nic nie zmieniono.";
// The characters listed are those that would change the path when it is read back, so the list has
// to match the check that refuses them. The four backslashes in the source are two in the shown
// text, the start of a network path.
inline constexpr const char* kFolderNotStorableSuffix =
    " nie da się zapisać w pliku trelin.ini tak, by program odczytał ją bez zmian (średnik, "
    "nawiasy kwadratowe, tabulator, spacje na końcu albo \\\\ na początku). Nic nie zmieniono.";
inline constexpr const char* kCannotWriteIni =
    "Nie udało się zapisać pliku trelin.ini (brak miejsca na dysku albo brak prawa zapisu). "
    "Nic nie zmieniono.";

inline constexpr const char* kRunFailure =
    "Wystąpił błąd. Dalsze działanie programu zostało przerwane.";

// The configuration's warnings: each names what the reader met and what it took instead.
inline constexpr const char* kUnknownKey = "Nieznany klucz ";
// Stands between the key and the section's title: "Nieznany klucz abc w sekcji [Elektryfikacja]".
// It carries no full stop, so the sentence can be closed or continued after the title.
inline constexpr const char* kUnknownKeyIn = " w sekcji ";
inline constexpr const char* kKeyLineWithoutValue = "W sekcji ";
// Follows the section's title and ends with a colon and a space, because the offending line itself
// comes next. Putting text after it would separate the line from its explanation.
inline constexpr const char* kKeyLineWithoutValueSuffix =
    " każda linia ma postać klucz=wartość; ta jej nie ma: ";
// The start of a warning that can name a line; the number follows, as in "trelin.ini, wiersz 12".
// kWarnFile is the form without a number, for a warning such as a missing section, which has no
// line to point at.
inline constexpr const char* kWarnLine = "trelin.ini, wiersz ";
inline constexpr const char* kWarnFile = "trelin.ini: ";
inline constexpr const char* kWarnUnknownSection = "Nieznana sekcja ";
inline constexpr const char* kWarnUnknownSectionSuffix = ": program ją pomija.";
// Begins with a space because it follows a finished sentence, for example the one ending in
// kWarnUnknownSectionSuffix. The suggested title and the question mark come after it.
inline constexpr const char* kWarnDidYouMean = " Czy chodziło o ";
inline constexpr const char* kWarnMissingSection = "Brak sekcji ";
inline constexpr const char* kWarnAddSection = " Dodaj sekcję ";
// Leaves a quotation mark open: the example value goes next and the closing quote must be added
// after it. Together with kWarnAddSection it gives advice of the form: Dodaj sekcję [...] z
// wartością w wierszu zaraz pod tytułem, np. "10".
inline constexpr const char* kWarnAddSectionValue =
    " z wartością w wierszu zaraz pod tytułem, np. \"";
// This and the two texts after it start with a comma and have no full stop. They continue a
// sentence that has just named the value taken for a missing section, and tell what that value
// leads to. Put at the start of a sentence they would not read as Polish.
inline constexpr const char* kMissingMeansNoSpans = ", więc nie powstanie żadne przęsło";
inline constexpr const char* kMissingMeansTurned =
    ", więc słup obrócony tak samo jak jego sąsiad uznaje za wirtualnie odwrócony o 180 stopni";
inline constexpr const char* kMissingMeansCrossing =
    ", więc za skrzyżowane uznaje tylko druty na dokładnie tej samej wysokości";
// Joins a complaint to the value used in its place: "Sekcja [...] ma pusty wiersz wartości" + this
// + kWarnEmptyText gives "...: program przyjmuje wartość pustą". The forms after it must be in the
// accusative, as kWarnEmptyText is.
inline constexpr const char* kWarnTakes = ": program przyjmuje ";
inline constexpr const char* kWarnEmptyValue = " ma pusty wiersz wartości";
inline constexpr const char* kWarnWriteValue = " Wpisz wartość w wierszu zaraz pod tytułem.";
inline constexpr const char* kWarnEmptyText = "wartość pustą";
// Nominative lead, for fragments whose verb has the section as its subject: kWarnEmptyValue,
// kWarnNeedsTwo, kWarnSceneryGiven. Fragments with a subject of their own, such as kWarnValue,
// kWarnRow and kWarnComma, need kWarnInSection instead. Swapping the two leads gives an
// ungrammatical sentence.
inline constexpr const char* kWarnSection = "Sekcja ";
inline constexpr const char* kWarnInSection = "W sekcji ";
// For a value that stands lower than the line just under its title. With the title, an empty line
// and then 25, the warning quotes "25" but says that the empty value is taken, since only the
// first line counts. The advice is therefore to delete the empty line, not to type the value
// again.
inline constexpr const char* kWarnValueBelow = " wiersz pod tytułem jest pusty, a wartość \"";
inline constexpr const char* kWarnValueBelowSuffix =
    "\" stoi niżej: program czyta tylko wiersz zaraz pod tytułem, więc przyjmuje wartość pustą. "
    "Usuń pusty wiersz.";
inline constexpr const char* kWarnValue = " wartość \"";
// Closes the quote opened by kWarnValue: W sekcji [...] wartość "abc" nie jest liczbą. With
// kWarnTakes and the substituted number after it, the user sees both what was written and what is
// used.
inline constexpr const char* kWarnNotNumber = "\" nie jest liczbą";
inline constexpr const char* kWarnRow = " wiersz \"";
// Closes the quote opened by kWarnRow. The text ends where the number as read must follow, so that
// the user can see which reading the program settled on.
inline constexpr const char* kWarnSeveralNumbers =
    "\" ma więcej niż jedną liczbę: program czyta go jako ";
inline constexpr const char* kWarnNeedsTwo = " potrzebuje dwóch liczb (od i do), a wiersz \"";
// Names the pair 10000 10000 as the value of a switched-off interval. kWarnIntervalOff spells the
// same pair, so a different "off" value would have to be changed in both texts.
inline constexpr const char* kWarnNeedsTwoSuffix =
    "\" ich nie ma: program przyjmuje 10000 10000, czyli przedział wyłączony.";
// Four pieces make one sentence: this, the number as written, kWarnCommaSuffix, the number as
// read, then kWarnQuoteEnd. For 12,5 it shows ("12,5") first and ("12.5") last. The comma is
// accepted as a decimal point, so this reports a reading and not a refusal.
inline constexpr const char* kWarnComma = " liczba jest zapisana z przecinkiem (\"";
inline constexpr const char* kWarnCommaSuffix =
    "\"): program czyta przecinek jako kropkę dziesiętną (\"";
inline constexpr const char* kWarnQuoteEnd = "\").";
inline constexpr const char* kWarnIntervalOff = "10000 10000, czyli przedział wyłączony";
inline constexpr const char* kWarnQuotedPath =
    " ścieżka jest w cudzysłowie: program czyta ją bez cudzysłowu.";
// The path of the folder above follows. If the section gives C:\Sim\scenery, the text says that
// C:\Sim is taken, so the mistake is corrected in memory and the user is told the result.
inline constexpr const char* kWarnSceneryGiven =
    " wskazuje katalog scenery, a nie główny katalog symulatora: program bierze katalog nad nim, ";
// A complete sentence, in contrast to the fragments around it. The question mark in quotes is the
// character that replaces one with no Windows-1250 code, so the text must change if the substitute
// does.
inline constexpr const char* kWarnOutsideCodePage =
    "Wiersz ma znak, którego nie ma w stronie kodowej Windows-1250 scenerii: program czyta go "
    "jako \"?\".";
inline constexpr const char* kWarnTypeLine = "Wiersz typu słupa \"";
// Ends in a comma on purpose: the skipped type line leaves insulator rows below it, and one of the
// next two texts must say where they go. kWarnRowsGoAbove needs the name of the preceding type
// after it; kWarnRowsGoNowhere, for when no type came before, is already a finished sentence.
inline constexpr const char* kWarnShortTypeLine =
    "\" ma mniej niż cztery numery parametrów (x, wysokość, y, obrót Z): program go pomija, ";
inline constexpr const char* kWarnRowsGoAbove = "a wiersze izolatorów pod nim dopisuje do typu ";
inline constexpr const char* kWarnRowsGoNowhere =
    "a wiersze izolatorów pod nim nie należą do żadnego typu.";
inline constexpr const char* kWarnLineQuote = "Wiersz \"";
// Follows kWarnLineQuote and the quoted line. It covers a line that has ".inc" somewhere but does
// not begin with the model's name, as when another word stands in front; such a line is skipped
// whole.
inline constexpr const char* kWarnModelNotFirst =
    "\" zawiera \".inc\", ale nie zaczyna się nazwą modelu słupa: program go pomija.";
inline constexpr const char* kWarnPoleType = "Typ słupa ";
// Follows the type's name. Fewer than four numeric parameter numbers leave x, height, y or the Z
// turn without a place in the pole's entry, and that is why the poles of this type cannot be
// recognised.
inline constexpr const char* kWarnTypeWithoutPositions =
    " ma mniej niż cztery liczbowe numery parametrów (x, wysokość, y, obrót Z): program nie "
    "rozpozna jego słupów.";
// The parameter numbers that remain after the non-numeric words are dropped come next. A type line
// holding 1 2 abc 3 4 would be reported as giving 1 2 3 4: the later numbers move up one place, so
// the user should compare the printed list with the intended one.
inline constexpr const char* kWarnTypeWordDropped =
    "\" ma słowa, które nie są liczbami: program je pomija i bierze numery parametrów ";
inline constexpr const char* kWarnTypeWithoutWires =
    " nie ma wierszy izolatorów: jego słupy nie dostaną drutów.";
// Of two entries for the same type the first wins, so an edit made in the lower one has no effect.
// The warning follows the type's name.
inline constexpr const char* kWarnDuplicateType =
    " jest już wyżej w sekcji [Konfiguracja slupow]: program używa tylko pierwszego.";
inline constexpr const char* kWarnWireRow = "Wiersz izolatora \"";
// Needs kWarnWireRow and the row before it, and the three coordinates actually taken after "x y z
// = ". The row is still used, unlike the one in kWarnShortRow, which is skipped.
inline constexpr const char* kWarnNonNumericRow =
    "\" ma słowo, które nie jest liczbą: program "
    "przyjmuje x y z = ";
inline constexpr const char* kWarnRowWithoutType =
    "\" stoi przed pierwszym typem słupa: nie należy do żadnego typu.";
// Goes with kWarnLineQuote and not with kWarnWireRow, because the line could not be told to be
// either a type or an insulator row.
inline constexpr const char* kWarnShortRow =
    "\" w sekcji [Konfiguracja slupow] nie jest ani typem słupa (model.inc i numery parametrów), "
    "ani wierszem izolatora (x y z): program go pomija.";
// Turn lines are spelled without Polish letters: Obrot=Y is understood, Obrót=Y is skipped with
// this warning. It closes a quote, so an opening text such as kWarnTurnLine and the line itself
// come first.
inline constexpr const char* kWarnPolishTurn =
    "\" ma polską literę: program rozumie tylko Obrot=X, Obrot=Y albo Obrot=XY i go pomija.";
inline constexpr const char* kWarnTurnLine = "Wiersz obrotu \"";
inline constexpr const char* kWarnTurnWithoutType =
    "\" stoi przed pierwszym typem słupa: program go pomija.";
inline constexpr const char* kWarnUnknownTurn =
    "\" nie podaje osi X, Y ani XY (np. Obrot=Y): program go pomija.";
// The limits 500 and 5000 are written into the sentence, so changing the size of the table means
// changing this text. Either limit alone ends the reading of the section, and types further down
// are then unknown to the program.
inline constexpr const char* kWarnTableFull =
    "Sekcja [Konfiguracja slupow] ma więcej niż 500 typów słupów albo 5000 wierszy izolatorów: "
    "program pomija resztę sekcji od tego wiersza.";
inline constexpr const char* kWarnNoPoleTypes =
    "W pliku nie ma żadnego typu słupa (sekcja [Konfiguracja slupow]): program nie rozpozna "
    "żadnego słupa.";

// `trelin-cli check`: the sections as read.
inline constexpr const char* kCheckFile = "Plik: ";
// One of two endings for the line with the file's name; it tells which encoding the file was read
// in, for example "Plik: trelin.ini (UTF-8)".
inline constexpr const char* kCheckUtf8 = " (UTF-8)";
inline constexpr const char* kCheckCp1250 = " (Windows-1250)";
// Separates a section that is absent from one that is present with an empty value, which is shown
// as kCheckEmpty. Both may lead to the same setting, but the user mends them differently.
inline constexpr const char* kCheckAbsent = " (brak w pliku)";
inline constexpr const char* kCheckEmpty = "(pusta)";
inline constexpr const char* kCheckOff = " (wyłączone)";
inline constexpr const char* kCheckSagVariation = "zmiana ugięcia do ";
inline constexpr const char* kCheckMetres = " m";
inline constexpr const char* kCheckTypes = "typy słupów: ";
// The next texts build one line for each pole type: the name, ": parametry " and its numbers, ",
// izolatory: ", and ", obrót: ". Each carries its own leading punctuation, so a part can be left
// out without leaving a stray comma.
inline constexpr const char* kCheckPositions = ": parametry ";
inline constexpr const char* kCheckWires = ", izolatory: ";
inline constexpr const char* kCheckTurn = ", obrót: ";
inline constexpr const char* kCheckWarnings = "Ostrzeżenia: ";
inline constexpr const char* kCheckClean = "Bez ostrzeżeń.";

inline constexpr const char* kReading = "Czytam plik: ";
// A scenery file that includes itself, directly or through others; the file's name follows.
inline constexpr const char* kIncludeCycle = "Pętla dołączeń pliku: ";
// A scenery whose reading would expand beyond the reader's budget: the limit and what it
// counts follow.
inline constexpr const char* kSceneryTooLarge = "Sceneria jest za duża: ponad ";
// Follows kSceneryTooLarge and the limit, as the other three "too many" texts do. Readings are
// counted, not distinct files: a file included twice by each of three files adds six. That is how
// a few small files can exceed the limit without any cycle.
inline constexpr const char* kTooManyReadings =
    " odczytów plików (pliki dołączane w dołączanych plikach, każdy odczyt liczony osobno). "
    "Sprawdź dołączenia plików scenerii.";
inline constexpr const char* kTooManyBytes =
    " bajtów do przeczytania (każdy odczyt dołączanego pliku liczony osobno). Sprawdź "
    "dołączenia plików scenerii.";
inline constexpr const char* kTooManyPoles = " słupów. Sprawdź dołączenia plików scenerii.";
inline constexpr const char* kTooManyPoints = " punktów torów. Sprawdź dołączenia plików scenerii.";
inline constexpr const char* kNeighbours = "Wyznaczanie sąsiadów dla słupa: ";
inline constexpr const char* kDrawing = "Rysuje trelin dla słupa: ";
inline constexpr const char* kUnlocking = "Odblokowywanie przycisków...";
inline constexpr const char* kCopying = "Kopiowanie pliku trelin.scm do katalogu scenerii: ";

inline constexpr const char* kBadPole1 = "Zły numer ID słupa 1";
inline constexpr const char* kBadPole2 = "Zły numer ID słupa 2";
inline constexpr const char* kSamePoles = "Numery ID słupów są takie same";
inline constexpr const char* kNoData = "Brak pliku dane.bin";
inline constexpr const char* kEmptyData = "Plik dane.bin jest pusty.";
inline constexpr const char* kNoFile = "Brak pliku: ";
// 2147483647 is 2^31 - 1, the largest signed 32-bit integer. The sentence promises that nothing
// was changed, so the count has to be refused before any file is written.
inline constexpr const char* kDataTooLarge =
    "Plik dane.bin ma więcej niż 2147483647 rekordów: tak dużego pliku program nie obsługuje. "
    "Nic nie zmieniono.";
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
// A second sentence for a failure such as kCannotRead or kCannotWrite, hence the leading space. It
// vouches for both files; kModuleUnchanged vouches only for trelin.scm. The command picks the one
// that covers the files it works on.
inline constexpr const char* kFilesUnchanged = " Pliki trelin.scm i dane.bin pozostały bez zmian.";
inline constexpr const char* kModuleUnchanged = " Plik trelin.scm pozostał bez zmian.";
// States the limit of 50000 pair comments in words, so it has to follow the limit that the
// comparing command applies. Beyond it the command refuses rather than comparing only a part.
inline constexpr const char* kTooManyPairs =
    "Plik trelin.scm zawiera więcej niż 50000 komentarzy z parami słupów: tylu polecenie nie "
    "porówna.";
inline constexpr const char* kTypeWithoutPositions = "Typ słupa ";
inline constexpr const char* kTypeWithoutPositionsSuffix =
    " ma w sekcji [Konfiguracja slupow] mniej niż cztery numery parametrów (x, wysokość, y, "
    "obrót Z), więc nie można obliczyć jego izolatorów.";

// One command at a time, and the files the program uses (always regular files).
inline constexpr const char* kBusy =
    "Inny proces programu pracuje na tym katalogu. Spróbuj ponownie.";
// Follows the file's path. A symbolic link is refused together with folders and special files,
// even when it leads to a regular file.
inline constexpr const char* kNotRegularSuffix =
    " nie jest zwykłym plikiem (to dowiązanie symboliczne, katalog albo plik specjalny): program "
    "go nie używa. Nic nie zmieniono.";
// Covers two cases with one text: a journal in a form the program does not write, and one that
// disagrees with the files in the program's folder. In both it is not used, so no change is
// finished or taken back on its word.
inline constexpr const char* kUnknownJournalSuffix =
    " nie jest dziennikiem zmian zapisanym przez ten program albo nie zgadza się z plikami "
    "katalogu programu: program go nie używa. Nic nie zmieniono.";
// An interrupted change whose files the user has changed since: the first that differs follows.
inline constexpr const char* kJournalMismatch =
    "Przerwana zmiana nie pasuje do plików w katalogu (";
inline constexpr const char* kJournalMismatchSuffix =
    "). Nic nie zmieniono; usuń trelin.journal, aby zachować obecne pliki.";
// A file that no change of the program may touch: the file's path comes between.
inline constexpr const char* kOutsideSuffix =
    " nie należy do plików, które program zmienia (jego pliki w katalogu programu, pliki katalogu "
    "scenerii bez dowiązań symbolicznych po drodze): program go nie zmienia. Nic nie zmieniono.";
inline constexpr const char* kCannotFinish =
    "Nie udało się dokończyć przerwanej zmiany plików (brak miejsca na dysku albo brak prawa "
    "zapisu): ";

// Undo of the last change, and the names its generations are shown with.
inline constexpr const char* kCannotWriteOutput =
    "Nie udało się wypisać wyniku (na standardowe wyjście).";
inline constexpr const char* kNothingToUndo = "Nie ma czego cofnąć.";
inline constexpr const char* kUndoChangedPrefix = "Nie można cofnąć ostatniej zmiany: plik ";
// Undo is refused when a file differs from what the last change left or is gone, because restoring
// the older content would overwrite the later edits. The file's name stands between the prefix and
// this.
inline constexpr const char* kUndoChangedSuffix =
    " zmienił się od tamtej pory albo zniknął. Nic nie zmieniono.";
inline constexpr const char* kUndoDamagedPrefix = "Nie można cofnąć: zapis ";
// The name of the damaged record comes before it. The advice works because the records form a
// sequence: with the newest removed, the change before it becomes the one that can be undone.
inline constexpr const char* kUndoDamagedSuffix =
    " jest uszkodzony. Nic nie zmieniono. Usuń ten plik, aby cofnąć wcześniejszą zmianę.";
// Names of commands, used after texts such as kUndone: "Cofnięto: Drutuj scenerię". kLabelInstall
// and kLabelElectrify, further down, belong to the same set.
inline constexpr const char* kLabelWire = "Drutuj scenerię";
inline constexpr const char* kLabelLink = "Drutuj";
inline constexpr const char* kLabelUnlink = "Usuń trelin";
inline constexpr const char* kLabelPrune = "Likwiduj nadmiarowe trelin";

// The diagnostic map and the pole properties window.
inline constexpr const char* kMapTitle = "Graficzne wyświetlanie błędnych słupów";
inline constexpr const char* kMapCaption1 =
    "Wyświetlanie miejsc, gdzie słup nie jest odrutowany z dwóch stron";
inline constexpr const char* kMapCaption2 =
    "Wyświetlanie miejsc, gdzie nastąpiło symulwane odwrócenie słupa";
inline constexpr const char* kMapCaption3 =
    "Wyświetlanie miejsc, gdzie nastąpiło skrzyżowanie drutów";
// The text shown in place of an empty result. The numbers 1 to 3 agree with kMapCaption1 to
// kMapCaption3: not wired on both sides, virtually turned, crossed wires. kPlanStep1 to kPlanStep3
// and the modes in kBadMode keep the same order, so renumbering one means renumbering them all.
inline constexpr const char* kMapNone1 = "Wszystkie słupy są odrutowane z dwóch stron";
inline constexpr const char* kMapNone2 = "Brak wirtualnie odwróconych słupów.";
inline constexpr const char* kMapNone3 = "Brak słupów ze skrzyżowanymi drutami.";
inline constexpr const char* kMapWaiting = "Czekaj chwilę - trwa wczytywanie danych";
inline constexpr const char* kMapNext = ">>";
inline constexpr const char* kPoleTitle = "Właściwości słupa";
inline constexpr const char* kTakePole1 = "Dodaj ID słupa 1 do ręcznego drutowania";
inline constexpr const char* kTakePole2 = "Dodaj ID słupa 2 do ręcznego drutowania";
// The name gives the pole already chosen, not the one being set: this answers an attempt to take
// as pole 1 the pole that is already pole 2. kSameAsPole1 is the reverse case.
inline constexpr const char* kSameAsPole2 = "ID słupa 1 jest taki sam jak ID słupa 2.";
inline constexpr const char* kSameAsPole1 = "ID słupa 2 jest taki sam jak ID słupa 1.";
inline constexpr const char* kDescId = "ID: ";
// The two leading spaces part this from the value before it when the description is joined on one
// line: "ID: 5  Współrzędne: X= 1  Y= 2  Z= 3". kPlanX has none because it starts its own line.
inline constexpr const char* kDescX = "  Współrzędne: X= ";
inline constexpr const char* kDescY = "  Y= ";
inline constexpr const char* kDescZ = "  Z= ";
inline constexpr const char* kDescLinks = "  Liczba połączonych słupów: ";
inline constexpr const char* kPoleGone = "W pliku dane.bin nie ma już słupa o ID ";
// Follows the pole's ID. It also reports that the map has been refreshed, so it is true only once
// the new data has been loaded.
inline constexpr const char* kPoleGoneSuffix = ": mapa została odświeżona.";

// The main window's status line after each command, and its questions.
inline constexpr const char* kNoSpans =
    "Uwaga: nie powstało żadne przęsło. Sprawdź w trelin.ini odległości między słupami (teraz od ";
// Stands between the smallest and the largest distance now in force, inside the bracket that
// kNoSpans opens and kNoSpansEnd closes: "(teraz od 10 do 115 m)". Showing both lets the user see
// at once whether the interval is what prevents the spans.
inline constexpr const char* kNoSpansTo = " do ";
inline constexpr const char* kNoSpansEnd = " m)";
inline constexpr const char* kNoSceneryChosen = "Nie wybrano scenerii.";
inline constexpr const char* kWireStopped =
    "Drutowanie przerwane. Pliki trelin.scm i dane.bin są takie jak przed nim.";
inline constexpr const char* kStopping = "Przerywanie drutowania...";
inline constexpr const char* kLinked = "Dodano przęsło ";
// Manual wiring of two poles farther apart or nearer than the distance window: "Słupy o ID 5 i 9
// stoją 4.8 m od siebie, poza przedziałem odległości z pliku trelin.ini (od 10 do 115 m)..."
inline constexpr const char* kOutsideWindow1 = "Słupy o ID ";
inline constexpr const char* kOutsideWindow2 = " i ";
inline constexpr const char* kOutsideWindow3 = " stoją ";
inline constexpr const char* kOutsideWindow4 =
    " m od siebie, poza przedziałem odległości z pliku trelin.ini (od ";
inline constexpr const char* kOutsideWindow5 = " do ";
// The last of six pieces around five values: two IDs, the distance, the minimum and the maximum.
// The section titles are written without Polish letters, as elsewhere in these texts, so that the
// user can find them in the file as they stand.
inline constexpr const char* kOutsideWindow6 =
    " m): przęsła nie dodano. Gdy ma powstać, zmień w trelin.ini sekcję [Minimalna odleglosc "
    "miedzy slupami] albo [Maksymalna odleglosc miedzy slupami]. Nic nie zmieniono.";
inline constexpr const char* kUnlinked = "Usunięto przęsło ";
inline constexpr const char* kPairNotFound = "Nie znaleziono przęsła ";
inline constexpr const char* kPairExists = "Przęsło ";
inline constexpr const char* kPairExistsSuffix = " już istnieje.";
inline constexpr const char* kPrunedKept = "Zachowano ";
inline constexpr const char* kPrunedRemoved = " deklaracji, usunięto ";
// One text for several reasons to do nothing: trelin.scm or the copy is missing, or a file has
// fewer than 10 bytes. A file of exactly 10 bytes is not covered by it.
inline constexpr const char* kPruneSkipped =
    "Nic nie zrobiono: brak pliku trelin.scm lub pliku kopii, albo plik ma mniej niż 10 bajtów.";
inline constexpr const char* kCalculated = "Obliczono. Liczba izolatorów: ";
inline constexpr const char* kCalcEmpty = "Pole \"Wpis:\" jest puste.";
inline constexpr const char* kCalcUnknownModel = "Model ";
inline constexpr const char* kCalcUnknownModelSuffix =
    " nie jest typem słupa z sekcji [Konfiguracja slupow] pliku trelin.ini.";
inline constexpr const char* kCalcShort =
    "We wpisie brakuje położenia x, wysokości, położenia y lub obrotu Z (parametry typu słupa "
    "w sekcji [Konfiguracja slupow]).";
// For numbers that parse but cannot be calculated with, being too large or infinite. kCalcShort is
// the separate case in which a needed parameter is not in the entry at all.
inline constexpr const char* kCalcBadNumber =
    "Wpis zawiera liczbę, z którą nie można obliczyć położenia izolatorów (zbyt dużą albo "
    "nieskończoną).";
inline constexpr const char* kCloseDuringWiring =
    "Trwa drutowanie scenerii. Przerwać je i zamknąć program?\n\nPliki trelin.scm i dane.bin "
    "pozostaną takie, jakie były przed drutowaniem.";
// Unlike kCloseDuringWiring, this does not offer to break the command off: the program closes when
// it ends, and meanwhile kClosing is shown. The wiring and install questions promise unchanged
// files, which holds only if stopping them discards their work.
inline constexpr const char* kCloseDuringCommand =
    "Trwa polecenie. Zamknąć program, gdy się zakończy?";
// For a command that has ended by the time the question is answered. The promise of untouched
// files in the other questions would then be false, so this one says that the files are as the
// command left them.
inline constexpr const char* kCloseAfterCommand =
    "Polecenie już się zakończyło, a pliki są takie, jakie je zostawiło. Zamknąć program?";
inline constexpr const char* kClosing = "Kończenie pracy po zakończeniu polecenia...";
inline constexpr const char* kYes = "Tak";
inline constexpr const char* kNo = "Nie";
inline constexpr const char* kLabelInstall = "Wstaw do scenerii";
inline constexpr const char* kNoSuchScenery = "Nie ma takiej scenerii w katalogu scenery: ";
inline constexpr const char* kSceneryUnchanged = " Pliki scenerii pozostały bez zmian.";
inline constexpr const char* kInstalled = "Wstawiono ";
inline constexpr const char* kInstallCommitting =
    "Zapisywanie zmian w katalogu scenerii (z kopią do cofnięcia)...";
inline constexpr const char* kInstallStopped =
    "Wstawianie przerwane. Pliki scenerii pozostały bez zmian.";
inline constexpr const char* kStoppingInstall = "Przerywanie wstawiania...";
inline constexpr const char* kCloseDuringInstall =
    "Trwa wstawianie trelin.scm do scenerii. Przerwać je i zamknąć program?\n\nPliki scenerii "
    "pozostaną takie, jakie były przed nim.";
// Follows kInstalled and one file name; the scenery's name comes last. "Go" is singular. When two
// files joined by kInstalledAnd were put in, kInstalledBothAdded or kInstalledBothPresent with the
// plural "je" must be used. The "Present" forms are for a scenery that already includes the file,
// so no include line is reported as added.
inline constexpr const char* kInstalledAdded = " do katalogu scenerii i dołączono go do scenerii ";
inline constexpr const char* kInstalledPresent = " do katalogu scenerii; dołącza go już sceneria ";
inline constexpr const char* kInstalledAnd = " i ";
inline constexpr const char* kInstalledBothAdded =
    " do katalogu scenerii i dołączono je do scenerii ";
inline constexpr const char* kInstalledBothPresent =
    " do katalogu scenerii; dołącza je już sceneria ";
inline constexpr const char* kBinaryCache = "W katalogu scenerii jest plik ";
// Wires installed correctly may still not appear, because the simulator loads the binary file
// named here instead of the text files. The warning therefore belongs after a successful install,
// not in place of its message.
inline constexpr const char* kBinaryCacheSuffix =
    ": symulator wczytuje go zamiast plików tekstowych scenerii, więc nowych drutów nie będzie "
    "widać, dopóki go nie usuniesz albo nie utworzysz na nowo.";
inline constexpr const char* kUndone = "Cofnięto: ";
inline constexpr const char* kUndoTip = "Cofnij ostatnią zmianę: ";
inline constexpr const char* kCannotActivate =
    "Program Trelin już pracuje na tym katalogu, ale jego okna nie udało się przywołać. "
    "Przełącz się do niego z paska zadań albo zakończ go i uruchom program ponownie.";

// A key of a key=value section whose value the key does not take: "Klucz K" + the section's
// own "w sekcji [...] ma wartość " + V + ", a powinien mieć " + what it takes + ".".
inline constexpr const char* kKeyBadValue = "Klucz ";
inline constexpr const char* kKeyBadValueWanted = ", a powinien mieć ";

// The electrification: the section's values, the command's refusals and its summary.
inline constexpr const char* kElectrifyBadValue = kKeyBadValue;
inline constexpr const char* kElectrifyBadValueIs = " w sekcji [Elektryfikacja] ma wartość ";
// An alias of the text above, not a copy of its words, so kKeyBadValueWanted must be declared
// before it. The traction section does the same; editing the shared text changes the warnings of
// both sections.
inline constexpr const char* kElectrifyBadValueWanted = kKeyBadValueWanted;
// The "Wanted" texts end without a full stop, because the sentence gets it after them. Here the
// result is: Klucz maszt_lewy w sekcji [Elektryfikacja] ma wartość "a b", a powinien mieć jedno
// słowo bez spacji (model typu słupa); zostaje poprzedni model.
inline constexpr const char* kElectrifyWantedModel =
    "jedno słowo bez spacji (model typu słupa); zostaje poprzedni model";
// The bounds in this text and the four after it are words only, so a changed range in the reader
// must be changed here as well. A value out of range is dropped, not clamped: 250 against 10 to
// 200 leaves the earlier value, not 200.
inline constexpr const char* kElectrifyWantedSpan =
    "liczbę metrów od 10 do 200; zostaje poprzednia wartość";
inline constexpr const char* kElectrifyWantedArrow =
    "liczbę metrów od 0.05 do 2; zostaje poprzednia wartość";
inline constexpr const char* kElectrifyWantedTension =
    "liczbę metrów od 500 do 20000; zostaje poprzednia wartość";
inline constexpr const char* kElectrifyWantedStagger =
    "liczbę metrów od 0 do 1; zostaje poprzednia wartość";
inline constexpr const char* kElectrifyWantedHeight =
    "liczbę metrów od 3 do 10; zostaje poprzednia wartość";
inline constexpr const char* kElectrifyWantedYesNo = "tak albo nie; zostaje poprzednia wartość";
inline constexpr const char* kLabelElectrify = "Elektryfikuj tory";
inline constexpr const char* kPlacingMasts = "Stawianie masztów wzdłuż torów...";
inline constexpr const char* kElectrifyStopped =
    "Elektryfikacja przerwana. Pliki trelin-maszty.scm, trelin.scm i dane.bin są takie jak przed "
    "nią.";
inline constexpr const char* kElectrifyModel = "Model ";
inline constexpr const char* kElectrifyModelOf = " (klucz ";
// Closes the bracket opened by kElectrifyModelOf: "Model M (klucz maszt_lewy sekcji
// [Elektryfikacja]) nie jest typem słupa...". kElectrifyNoSlots fits the same beginning and is for
// a model that is a known type but has unusable parameter numbers.
inline constexpr const char* kElectrifyNoType =
    " sekcji [Elektryfikacja]) nie jest typem słupa z sekcji [Konfiguracja slupow]: dopisz go "
    "tam albo popraw nazwę. Nic nie zmieniono.";
// The four parameter numbers are places to write to, so two equal ones would overwrite each other.
// With 1 2 3 3 the y position and the Z turn would share place 3, and the model is refused, as it
// is for a number outside 1 to 64.
inline constexpr const char* kElectrifyNoSlots =
    " sekcji [Elektryfikacja]) ma w sekcji [Konfiguracja slupow] takie numery parametrów, że nie "
    "można zapisać jego położenia x, wysokości, y i obrotu Z (każdy musi być inny, od 1 do 64). "
    "Nic nie zmieniono.";
inline constexpr const char* kElectrifyNoLineMast =
    "Sekcja [Elektryfikacja] pliku trelin.ini nie podaje modelu masztu (maszt_lewy albo "
    "maszt_prawy): nie ma czego postawić. Nic nie zmieniono.";
inline constexpr const char* kElectrifyWindow =
    "Najmniejsza odległość między słupami (sekcja [Minimalna odleglosc miedzy slupami]) wynosi ";
// Follows the smallest allowed distance. With a minimum of 30 m an anchor span of about 20 m is
// too short to be wired; the suggested 10 lets it through. It is a warning about masts left
// without wire, and names the cure: change the value and electrify again.
inline constexpr const char* kElectrifyWindowSuffix =
    " m, więcej niż przęsło kotwy w naprężeniu (około 20 m): te kotwy zostaną bez drutu. "
    "Ustaw tam 10 i elektryfikuj ponownie.";
// The first line of trelin-maszty.scm: plain letters, the same bytes in every code page.
inline constexpr const char* kElectrifyModuleHeader =
    "// Maszty ustawione przez program Trelin poleceniem Elektryfikuj tory";

// trelin-cli: the second line of a refusal where a terminal has room for one, and wrong usage.
inline constexpr const char* kCliNoSimulatorFolder =
    "Brak katalogu scenerii: sprawdź sekcję [Sciezka dostepu] w trelin.ini";
// The lowest pole number, 2, is part of the text, while the highest is added at run time. This is
// why 0 and 1 are wrong numbers even in a scenery with many poles.
inline constexpr const char* kPoleRange = "Słupy mają numery od 2 do ";
inline constexpr const char* kLookedInProgramFolder = "Szukano w katalogu programu: ";
// Closes the sentence begun by kLookedInProgramFolder, after the path. kListScenes does the same
// for kSceneryFolderIs.
inline constexpr const char* kOtherProgramFolder = " (inny katalog programu wskaż opcją --folder).";
inline constexpr const char* kLookedForScenery = "Szukano katalogu scenery w: ";
inline constexpr const char* kSceneryFolderIs = "Katalog scenery: ";
inline constexpr const char* kListScenes = " (jego scenerie wypisuje trelin-cli scenes).";
inline constexpr const char* kWireFirst = " Najpierw odrutuj scenerię (trelin-cli wire).";
inline constexpr const char* kUnknownOption = "Nieznana opcja: ";
inline constexpr const char* kUnknownCommand = "Nieznane polecenie: ";
inline constexpr const char* kNoCommand = "Nie podano polecenia.";
inline constexpr const char* kTooManyArguments = "Za dużo argumentów: ";
inline constexpr const char* kMissingArgument = "Brakuje argumentu: ";
inline constexpr const char* kOption = "Opcja ";
inline constexpr const char* kOptionTwice = " podana więcej niż raz.";
inline constexpr const char* kOptionNeedsValue = " wymaga wartości.";
inline constexpr const char* kOptionTakesNoValue = " nie przyjmuje wartości.";
// The upper bound is 2^64 - 1, the largest unsigned 64-bit integer. The rejected argument is
// printed after the colon, as with kBadRadius and kBadMode.
inline constexpr const char* kBadSeed =
    "Opcja --seed wymaga liczby całkowitej od 0 do 18446744073709551615: ";
inline constexpr const char* kBadRadius = "Opcja --radius wymaga liczby dodatniej do 1e12: ";
inline constexpr const char* kRadiusNeedsCentre = "Opcja --radius działa tylko z opcją --centre.";
inline constexpr const char* kBadMode =
    "Tryb to 1, 2 albo 3 (tryby mapy) albo 4 (sprawdzenia sieci trakcyjnej), a podano: ";
inline constexpr const char* kBadOptions = "Błędne opcje wiersza polecenia.";
inline constexpr const char* kUsage = "Użycie: trelin-cli ";
inline constexpr const char* kHelpHint = "Pomoc: trelin-cli ";

// The plan of the wired scenery.
inline constexpr const char* kPlanTitle = "Plan scenerii";
inline constexpr const char* kPlanWired = "odrutowany z dwóch stron";
inline constexpr const char* kPlanPlaced = "maszt postawiony przez Trelin";
inline constexpr const char* kPlanNotBothSides = "nieodrutowany z dwóch stron";
inline constexpr const char* kPlanTurned = "wirtualnie odwrócony";
inline constexpr const char* kPlanCrossed = "skrzyżowane druty";
inline constexpr const char* kPlanSpan = "przęsło";
inline constexpr const char* kPlanTrack = "tor";
inline constexpr const char* kCannotWriteFile = "Nie udało się zapisać pliku: ";
inline constexpr const char* kPlanButton = "Plan scenerii";
inline constexpr const char* kPlanFit = "Całość";
inline constexpr const char* kPlanZoomIn = "+";
// The sign is the Unicode minus, not the ASCII hyphen, so a search for "-" does not find it, and a
// comparison with the typed character fails.
inline constexpr const char* kPlanZoomOut = "−";
inline constexpr const char* kPlanId = "ID:";
inline constexpr const char* kPlanShow = "Pokaż";
inline constexpr const char* kPlanStep1 = "Nieodrutowane z dwóch stron";
inline constexpr const char* kPlanStep2 = "Odwrócone";
inline constexpr const char* kPlanStep3 = "Skrzyżowane";
inline constexpr const char* kPlanExport = "Zapisz widok...";
inline constexpr const char* kPlanExportTitle = "Zapisz widok planu";
inline constexpr const char* kPlanPngFilter = "Obraz PNG (*.png)";
inline constexpr const char* kPlanSvgFilter = "Rysunek SVG (*.svg)";
inline constexpr const char* kPlanPoles = "słupy: ";
inline constexpr const char* kPlanSpans = "  przęsła: ";
// Counts the comments left out of the plan because they could not be used. The leading spaces part
// it from the earlier counts on the same line, as in kPlanSpans.
inline constexpr const char* kPlanBadComments = "  pominięte błędne komentarze: ";
inline constexpr const char* kPlanTraction = "sieć trakcyjna, łańcuchy: ";
inline constexpr const char* kPlanUnpowered = "przewód bez zasilania";
inline constexpr const char* kPlanStep4 = "Sieć trakcyjna";
inline constexpr const char* kPlanX = "X= ";
inline constexpr const char* kPlanY = "  Y= ";

// The traction wires: the section's values, the checks, install.
inline constexpr const char* kTractionBadValue = kKeyBadValue;
inline constexpr const char* kTractionBadValueIs = " w sekcji [Siec trakcyjna] ma wartość ";
inline constexpr const char* kTractionBadValueWanted = kKeyBadValueWanted;
inline constexpr const char* kTractionWantedName =
    "jedno słowo bez spacji (nazwę źródła zasilania); zostaje poprzednia nazwa";
inline constexpr const char* kTractionWantedYesNo = "tak albo nie; zostaje poprzednia wartość";
inline constexpr const char* kTractionWantedPositive =
    "liczbę większą od zera; zostaje poprzednia wartość";
inline constexpr const char* kTractionWantedWires =
    "liczbę całkowitą od 0 do 4; zostaje poprzednia wartość";
inline constexpr const char* kTractionWantedVisibility =
    "vis albo unvis; zostaje poprzednia wartość";
// Tells a trelin.scm without traction wires from one that was checked and passed, which is
// kTractionNoProblems. Adding the section is not enough: the wires appear only after the scenery
// is wired again.
inline constexpr const char* kTractionNone =
    "Plik trelin.scm nie zawiera sieci trakcyjnej: dodaj do trelin.ini sekcję [Siec trakcyjna] i "
    "odrutuj scenerię ponownie.";
inline constexpr const char* kTractionNoProblems =
    "Sieć trakcyjna nie ma uskoków, przewodów za nisko, za wysoko ani obok toru, ani przęseł bez "
    "zasilania.";
inline constexpr const char* kInstallWhere = "Sceneria ";
// An include line added at the end would land inside the unfinished node or block and be read as
// part of it. The other three cases are about an include line that is already there, but in a
// place where it would move, scale or turn the content.
inline constexpr const char* kInstallOpenEnd =
    " kończy się wewnątrz węzła albo bloku (brakuje słowa, które go kończy, np. endorigin, "
    "endscale, end): dopisany wiersz include trelin.scm znalazłby się w nim. Popraw koniec pliku "
    "i wstaw ponownie.";
inline constexpr const char* kInstallInOrigin =
    " dołącza trelin.scm wewnątrz bloku origin ... endorigin: druty i sieć trakcyjna zostałyby "
    "przesunięte względem słupów. Przenieś wiersz include trelin.scm poza ten blok i wstaw "
    "ponownie.";
inline constexpr const char* kInstallInScale =
    " dołącza trelin.scm wewnątrz bloku scale ... endscale: druty i sieć trakcyjna zostałyby "
    "przeskalowane. Przenieś wiersz include trelin.scm poza ten blok i wstaw ponownie.";
// The wires are already in the scenery's own coordinates, so an active rotation would turn them
// away from the poles. Writing rotate 0 0 0 before the include line cancels it; unlike origin and
// scale, no block has to be left.
inline constexpr const char* kInstallRotated =
    " dołącza trelin.scm tam, gdzie działa obrót rotate inny niż 0 0 0: druty zostałyby obrócone "
    "względem słupów. Wpisz przed wierszem include trelin.scm wiersz rotate 0 0 0 i wstaw "
    "ponownie.";
inline constexpr const char* kInstallMastsOpenEnd =
    " kończy się wewnątrz węzła albo bloku (brakuje słowa, które go kończy, np. endorigin, "
    "endscale, end): dopisany wiersz include trelin-maszty.scm znalazłby się w nim. Popraw koniec "
    "pliku i wstaw ponownie.";
inline constexpr const char* kInstallMastsInOrigin =
    " dołącza trelin-maszty.scm wewnątrz bloku origin ... endorigin: maszty zostałyby przesunięte "
    "względem torów i drutów. Przenieś wiersz include trelin-maszty.scm poza ten blok i wstaw "
    "ponownie.";
inline constexpr const char* kInstallMastsInScale =
    " dołącza trelin-maszty.scm wewnątrz bloku scale ... endscale: maszty zostałyby "
    "przeskalowane. Przenieś wiersz include trelin-maszty.scm poza ten blok i wstaw ponownie.";
inline constexpr const char* kInstallMastsRotated =
    " dołącza trelin-maszty.scm tam, gdzie działa obrót rotate inny niż 0 0 0: maszty zostałyby "
    "obrócone względem torów. Wpisz przed wierszem include trelin-maszty.scm wiersz rotate 0 0 0 i "
    "wstaw ponownie.";
inline constexpr const char* kInstallTraction = "Sceneria ma już ";
// Follows kInstallTraction and the number of traction nodes found: "Sceneria ma już 12 węzłów
// sieci trakcyjnej". It foretells doubled wires and, unlike the refusals above, does not ask the
// user to install again.
inline constexpr const char* kInstallTractionSuffix =
    " węzłów sieci trakcyjnej: przewody będą podwójne.";

}  // namespace trelin::msg
