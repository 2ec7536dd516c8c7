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
inline constexpr const char* kWrongSimulatorFolder = "W katalogu symulatora ";
inline constexpr const char* kWrongSimulatorFolderSuffix =
    " nie ma katalogu scenery, więc lista scenerii jest pusta. Naciśnij \"Katalog "
    "symulatora...\" i wskaż właściwy.";
inline constexpr const char* kFirstStartExample =
    "\n\nMożesz też zacząć od przykładowej scenerii dołączonej do programu.";
inline constexpr const char* kChooseFolderAnswer = "Wskaż katalog...";
inline constexpr const char* kExampleAnswer = "Przykładowa sceneria";
inline constexpr const char* kLaterAnswer = "Później";
inline constexpr const char* kChooseSimulatorFolder =
    "Wskaż katalog symulatora (ten, w którym jest katalog scenery).";
inline constexpr const char* kSimulatorButton = "Katalog symulatora...";
inline constexpr const char* kNotSimulatorFolder = "W katalogu ";
inline constexpr const char* kNotSimulatorFolderSuffix =
    " nie ma katalogu scenery i sam nie jest katalogiem scenery. Wskaż katalog symulatora (ten, "
    "w którym jest katalog scenery). Nic nie zmieniono.";
inline constexpr const char* kSimulatorFolderSet = "Katalog symulatora: ";
inline constexpr const char* kSimulatorFolderSetSuffix =
    " (zapisany w pliku trelin.ini). Zaznacz scenerię i naciśnij \"Drutuj scenerię\".";
inline constexpr const char* kFolderPrefix = "Ścieżki ";
inline constexpr const char* kFolderNotInEncodingSuffix =
    " nie da się zapisać w pliku trelin.ini: ma litery, których nie zna kodowanie tego pliku "
    "(Windows-1250). Nic nie zmieniono.";
inline constexpr const char* kFolderNotStorableSuffix =
    " nie da się zapisać w pliku trelin.ini tak, by program odczytał ją bez zmian (średnik, "
    "nawiasy kwadratowe, tabulator, spacje na końcu albo \\\\ na początku). Nic nie zmieniono.";
inline constexpr const char* kCannotWriteIni =
    "Nie udało się zapisać pliku trelin.ini (brak miejsca na dysku albo brak prawa zapisu). "
    "Nic nie zmieniono.";

inline constexpr const char* kRunFailure =
    "Wystąpił błąd. Dalsze działanie programu zostało przerwane.";

// The configuration's warnings.
inline constexpr const char* kUnknownKey = "Nieznany klucz ";
inline constexpr const char* kUnknownKeyIn = " w sekcji ";
inline constexpr const char* kKeyLineWithoutValue = "W sekcji ";
inline constexpr const char* kKeyLineWithoutValueSuffix =
    " każda linia ma postać klucz=wartość; ta jej nie ma: ";

inline constexpr const char* kReading = "Czytam plik: ";
// A scenery file that includes itself, directly or through others; the file's name follows.
inline constexpr const char* kIncludeCycle = "Pętla dołączeń pliku: ";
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
inline constexpr const char* kFilesUnchanged = " Pliki trelin.scm i dane.bin pozostały bez zmian.";
inline constexpr const char* kModuleUnchanged = " Plik trelin.scm pozostał bez zmian.";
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
inline constexpr const char* kNotRegularSuffix =
    " nie jest zwykłym plikiem (to dowiązanie symboliczne, katalog albo plik specjalny): program "
    "go nie używa. Nic nie zmieniono.";
inline constexpr const char* kUnknownJournalSuffix =
    " nie jest dziennikiem zmian zapisanym przez ten program albo nie zgadza się z plikami "
    "katalogu programu: program go nie używa. Nic nie zmieniono.";
inline constexpr const char* kCannotFinish =
    "Nie udało się dokończyć przerwanej zmiany plików (brak miejsca na dysku albo brak prawa "
    "zapisu): ";

// Undo of the last change, and the names its generations are shown with.
inline constexpr const char* kCannotWriteOutput =
    "Nie udało się wypisać wyniku (na standardowe wyjście).";
inline constexpr const char* kNothingToUndo = "Nie ma czego cofnąć.";
inline constexpr const char* kUndoChangedPrefix = "Nie można cofnąć ostatniej zmiany: plik ";
inline constexpr const char* kUndoChangedSuffix =
    " zmienił się od tamtej pory albo zniknął. Nic nie zmieniono.";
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
inline constexpr const char* kMapNone1 = "Wszystkie słupy są odrutowane z dwóch stron";
inline constexpr const char* kMapNone2 = "Brak wirtualnie odwróconych słupów.";
inline constexpr const char* kMapNone3 = "Brak słupów ze skrzyżowanymi drutami.";
inline constexpr const char* kMapWaiting = "Czekaj chwilę - trwa wczytywanie danych";
inline constexpr const char* kMapNext = ">>";
inline constexpr const char* kPoleTitle = "Właściwości słupa";
inline constexpr const char* kTakePole1 = "Dodaj ID słupa 1 do ręcznego drutowania";
inline constexpr const char* kTakePole2 = "Dodaj ID słupa 2 do ręcznego drutowania";
inline constexpr const char* kSameAsPole2 = "ID słupa 1 jest taki sam jak ID słupa 2.";
inline constexpr const char* kSameAsPole1 = "ID słupa 2 jest taki sam jak ID słupa 1.";
inline constexpr const char* kDescId = "ID: ";
inline constexpr const char* kDescX = "  Współrzędne: X= ";
inline constexpr const char* kDescY = "  Y= ";
inline constexpr const char* kDescZ = "  Z= ";
inline constexpr const char* kDescLinks = "  Liczba połączonych słupów: ";
inline constexpr const char* kPoleGone = "W pliku dane.bin nie ma już słupa o ID ";
inline constexpr const char* kPoleGoneSuffix = ": mapa została odświeżona.";

// The main window's status line after each command, and its questions.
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
inline constexpr const char* kOutsideWindow6 =
    " m): przęsła nie dodano. Gdy ma powstać, zmień w trelin.ini sekcję [Minimalna odleglosc "
    "miedzy slupami] albo [Maksymalna odleglosc miedzy slupami]. Nic nie zmieniono.";
inline constexpr const char* kUnlinked = "Usunięto przęsło ";
inline constexpr const char* kPairNotFound = "Nie znaleziono przęsła ";
inline constexpr const char* kPrunedKept = "Zachowano ";
inline constexpr const char* kPrunedRemoved = " deklaracji, usunięto ";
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
inline constexpr const char* kCalcBadNumber =
    "Wpis zawiera liczbę, z którą nie można obliczyć położenia izolatorów (zbyt dużą albo "
    "nieskończoną).";
inline constexpr const char* kCloseDuringWiring =
    "Trwa drutowanie scenerii. Przerwać je i zamknąć program?\n\nPliki trelin.scm i dane.bin "
    "pozostaną takie, jakie były przed drutowaniem.";
inline constexpr const char* kCloseDuringCommand =
    "Trwa polecenie. Zamknąć program, gdy się zakończy?";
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
inline constexpr const char* kInstalledAdded = " do katalogu scenerii i dołączono go do scenerii ";
inline constexpr const char* kInstalledPresent = " do katalogu scenerii; dołącza go już sceneria ";
inline constexpr const char* kInstalledAnd = " i ";
inline constexpr const char* kInstalledBothAdded =
    " do katalogu scenerii i dołączono je do scenerii ";
inline constexpr const char* kInstalledBothPresent =
    " do katalogu scenerii; dołącza je już sceneria ";
inline constexpr const char* kBinaryCache = "W katalogu scenerii jest plik ";
inline constexpr const char* kBinaryCacheSuffix =
    ": symulator wczytuje go zamiast plików tekstowych scenerii, więc nowych drutów nie będzie "
    "widać, dopóki go nie usuniesz albo nie utworzysz na nowo.";
inline constexpr const char* kUndone = "Cofnięto: ";
inline constexpr const char* kUndoTip = "Cofnij ostatnią zmianę: ";
inline constexpr const char* kCannotActivate =
    "Program Trelin już pracuje na tym katalogu, ale jego okna nie udało się przywołać. "
    "Przełącz się do niego z paska zadań albo zakończ go i uruchom program ponownie.";

// The electrification: the section's values, the command's refusals and its summary.
inline constexpr const char* kElectrifyBadValue = "Klucz ";
inline constexpr const char* kElectrifyBadValueIs = " w sekcji [Elektryfikacja] ma wartość ";
inline constexpr const char* kElectrifyBadValueWanted = ", a powinien mieć ";
inline constexpr const char* kElectrifyWantedModel =
    "jedno słowo bez spacji (model typu słupa); zostaje poprzedni model";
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
inline constexpr const char* kElectrifyNoType =
    " sekcji [Elektryfikacja]) nie jest typem słupa z sekcji [Konfiguracja slupow]: dopisz go "
    "tam albo popraw nazwę. Nic nie zmieniono.";
inline constexpr const char* kElectrifyNoSlots =
    " sekcji [Elektryfikacja]) ma w sekcji [Konfiguracja slupow] takie numery parametrów, że nie "
    "można zapisać jego położenia x, wysokości, y i obrotu Z (każdy musi być inny, od 1 do 64). "
    "Nic nie zmieniono.";
inline constexpr const char* kElectrifyNoLineMast =
    "Sekcja [Elektryfikacja] pliku trelin.ini nie podaje modelu masztu (maszt_lewy albo "
    "maszt_prawy): nie ma czego postawić. Nic nie zmieniono.";
inline constexpr const char* kElectrifyWindow =
    "Najmniejsza odległość między słupami (sekcja [Minimalna odleglosc miedzy slupami]) wynosi ";
inline constexpr const char* kElectrifyWindowSuffix =
    " m, więcej niż przęsło kotwy w naprężeniu (około 20 m): te kotwy zostaną bez drutu. "
    "Ustaw tam 10 i elektryfikuj ponownie.";
// The first line of trelin-maszty.scm: plain letters, the same bytes in every code page.
inline constexpr const char* kElectrifyModuleHeader =
    "// Maszty ustawione przez program Trelin poleceniem Elektryfikuj tory";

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
inline constexpr const char* kPlanBadComments = "  pominięte błędne komentarze: ";
inline constexpr const char* kPlanTraction = "sieć trakcyjna, łańcuchy: ";
inline constexpr const char* kPlanUnpowered = "przewód bez zasilania";
inline constexpr const char* kPlanStep4 = "Sieć trakcyjna";
inline constexpr const char* kPlanX = "X= ";
inline constexpr const char* kPlanY = "  Y= ";

// The traction wires: the section's values, the checks, install.
inline constexpr const char* kTractionBadValue = "Klucz ";
inline constexpr const char* kTractionBadValueIs = " w sekcji [Siec trakcyjna] ma wartość ";
inline constexpr const char* kTractionBadValueWanted = ", a powinien mieć ";
inline constexpr const char* kTractionWantedName =
    "jedno słowo bez spacji (nazwę źródła zasilania); zostaje poprzednia nazwa";
inline constexpr const char* kTractionWantedYesNo = "tak albo nie; zostaje poprzednia wartość";
inline constexpr const char* kTractionWantedPositive =
    "liczbę większą od zera; zostaje poprzednia wartość";
inline constexpr const char* kTractionWantedWires =
    "liczbę całkowitą od 0 do 4; zostaje poprzednia wartość";
inline constexpr const char* kTractionWantedVisibility =
    "vis albo unvis; zostaje poprzednia wartość";
inline constexpr const char* kTractionNone =
    "Plik trelin.scm nie zawiera sieci trakcyjnej: dodaj do trelin.ini sekcję [Siec trakcyjna] i "
    "odrutuj scenerię ponownie.";
inline constexpr const char* kTractionNoProblems =
    "Sieć trakcyjna nie ma uskoków, przewodów za nisko, za wysoko ani obok toru, ani przęseł bez "
    "zasilania.";
inline constexpr const char* kInstallWhere = "Sceneria ";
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
inline constexpr const char* kInstallTractionSuffix =
    " węzłów sieci trakcyjnej: przewody będą podwójne.";

}  // namespace trelin::msg
