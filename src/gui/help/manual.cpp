// The user's manual shown by the help window.
#include "gui/help/manual.h"

#include <string_view>

namespace trelin::help {
namespace {

// One literal per section: compilers cap the length of a single literal.
// clang-format off
constexpr std::string_view kSections[] = {
R"manual(Program służy do drutowania słupów w scenerii.
Instrukcja:

I. Czynności przygotowawcze

1) Program pracuje w swoim katalogu: tam czyta plik trelin.ini i tam zapisuje wyniki,
   plik trelin.scm z drutami i plik dane.bin z danymi słupów, a obok nich swoje pliki
   pomocnicze (trelin.state z ostatnio wybraną scenerią, kopie do cofania zmian w katalogu
   trelin.undo i pliki tymczasowe na czas zmiany). W systemie Windows umieść trelin.exe
   i trelin.ini razem w katalogu, w którym wolno zapisywać pliki. W systemie Linux program
   trelin po zbudowaniu leży w katalogu build/default/bin, razem z przykładowym trelin.ini.
2) Ustawienia regionalne systemu nie mają znaczenia: program czyta i zapisuje liczby zawsze
   z kropką, także gdy system używa przecinka. W pliku konfiguracyjnym 0.6 to sześć
   dziesiątych, a zapis 0,6 zostałby odczytany tylko do przecinka, czyli jako 0.
3) Przygotuj plik trelin.ini według opisu w rozdziale III: podaj katalog symulatora, odległości
   między słupami, ugięcie drutów i listę modeli słupów wraz z położeniem ich izolatorów.
4) Uruchom program. Na jednym katalogu pracuje jedno okno programu: ponowne uruchomienie
   przywołuje na wierzch okno, które już działa, a gdy to się nie uda, program o tym powie.
   Jeśli brakuje pliku trelin.ini albo katalogu scenerii, program o tym powie, a lista scenerii
   pozostanie nieaktywna. Sceneria wybrana ostatnio jest zaznaczona przy następnym starcie.
   Klawisz Tab przechodzi przez okno kolumnami, tak jak je widać; Enter w polu "Wpis:" liczy,
   a w polach ID słupów drutuje; Esc zamyka mapę, okno właściwości słupa i pomoc.

)manual",
R"manual(II. Funkcje programu:

1) Drutowanie całej scenerii.
   Na liście "Wybierz scenerię do drutowania" zaznacz plik *.scn z katalogu scenery
   i naciśnij przycisk "Drutuj scenerię". Program czyta wybrany plik i wszystkie pliki, które
   są w nim dołączane liniami include (także pliki dołączane przez te pliki), rozpoznaje
   wpisy słupów po nazwach modeli z pliku trelin.ini, łączy każdy słup z jego najbliższymi
   sąsiadami i dla każdego przęsła oblicza położenie izolatorów na obu słupach.
   Bez zaznaczonej scenerii program odpowie "Nie wybrano scenerii." i niczego nie zmieni.
   W czasie pracy pod listą widać, który plik jest czytany i który słup jest opracowywany,
   a pasek na dole okna pokazuje, jak daleko doszła praca. Przycisk "Przerwij" zatrzymuje
   drutowanie; pliki trelin.scm i dane.bin zostają wtedy takie, jakie były przed nim. Pomoc
   można czytać w czasie pracy, a zamknięcie okna program poprzedzi pytaniem o przerwanie.
   Na koniec linia pod listą podaje liczby słupów, przęseł i drutów oraz słupów
   nieodrutowanych z dwóch stron, odwróconych i ze skrzyżowanymi drutami.
   Wynik, plik trelin.scm, znajduje się w katalogu programu. Przycisk "Wstaw do scenerii"
   kopiuje go do katalogu scenerii i dopisuje do zaznaczonej scenerii linię
   include trelin.scm end, jeśli jeszcze jej tam nie ma (reszta pliku zostaje bez zmian).
   Gdy w katalogu scenerii leży plik .sbt o nazwie scenerii, program ostrzeże: symulator
   wczytuje go zamiast plików tekstowych i nowych drutów nie będzie widać, dopóki ten plik
   jest na miejscu. Każdy drut jest zapisany w deklaracji LINE jako
   łamana z ugięciem albo jako prosty odcinek; nad każdą deklaracją stoi komentarz, np.
   // 12-13 13-12, w którym liczby są numerami kolejnymi słupów w scenerii powiększonymi
   o 1, czyli ich numerami ID (pierwszy słup scenerii ma ID 2).
   Przykład jednej deklaracji w pliku trelin.scm (drut prosty między słupami o ID 2 i 3):
      // 2-3 3-2
      node 1000 0 none lines 30 30 30 2
      648.623 108.75 13.243 696.488 109.25 22.324
      endline
   Ręczne drutowanie i usuwanie drutów zmieniają plik trelin.scm w katalogu programu, więc
   wstaw go do scenerii po wszystkich poprawkach (albo ponownie po każdej).
   Obok powstaje plik dane.bin z danymi wszystkich słupów. Nie usuwaj go: korzystają z niego
   wyświetlanie graficzne, ręczne drutowanie i usuwanie drutów. Każde drutowanie scenerii
   zaczyna od nowa: zastępuje trelin.scm i dane.bin, dlatego ręczne poprawki rób dopiero po
   ostatnim drutowaniu całej scenerii (poprzednie pliki przywróci przycisk "Cofnij").
   Dlaczego niektórzy sąsiedzi mogą zostać pominięci: przęsło powstaje tylko między dwoma
   słupami, które wybrały się nawzajem spośród swoich dwóch najbliższych sąsiadów (opis
   w rozdziale IV). Tam, gdzie odstępy między słupami są bardzo nierówne (koniec szlaku,
   stacja, rozjazdy, przerwa w sieci), słup może wybrać dwa słupy leżące po tej samej
   stronie i zostaje odrutowany tylko z jednej strony. Pominięty zostaje też sąsiad dalszy
   niż maksymalna odległość albo bliższy niż odległość minimalna. Takie miejsca pokaże
   wyświetlanie graficzne, a brakujące przęsło dodasz funkcją ręcznego drutowania.
   Gdy program napotka błąd, którego nie może obejść, pokaże komunikat "Wystąpił błąd.
   Dalsze działanie programu zostało przerwane." i zakończy pracę. Pliki trelin.scm
   i dane.bin zostają takie jak przed drutowaniem; po usunięciu przyczyny uruchom je ponownie.

2) Wyświetlanie graficzne słupów.
   Trzy przyciski w ramce "Wyświetlanie graficzne słupów" pokazują miejsca wymagające uwagi:
   - "Odrutowanych nie z dwóch stron": słupy, które nie mają dokładnie dwóch przęseł,
   - "Miejsca gdzie nastąpiło symulowane odwrócenie słupa": słupy, które program obrócił
     wirtualnie o 180 stopni (rozdział III, sekcja 7),
   - "Miejsca ze skrzyżowanymi drutami": słupy, między którymi druty przęsła krzyżują się
     w rzucie z góry.
   Przycisk jest aktywny tylko wtedy, gdy plik dane.bin zawiera choć jeden taki słup.
   Okno mapy pokazuje kwadrat o boku 2000 m wokół pierwszego znalezionego słupa. Każdy słup
   w tym obszarze jest małym kwadratem: czerwonym, gdy ma dany problem, zielonym, gdy go nie
   ma. Kliknięcie kwadratu otwiera okno właściwości słupa z jego numerem ID, współrzędnymi
   i liczbą połączonych słupów. Przyciski "Dodaj ID słupa 1 do ręcznego drutowania" i "Dodaj
   ID słupa 2 do ręcznego drutowania" wpisują ten numer w pola "ID słupa 1:" i "ID słupa 2:"
   okna głównego. Przycisk ">>" przechodzi do następnego miejsca z problemem; po ostatnim
   wraca do pierwszego obszaru. Słupy obu przęseł można więc wybrać także z dwóch różnych
   obszarów, oglądanych jeden po drugim. Mapa wypełnia ekran bez paska zadań, a okno
   właściwości otwiera się obok klikniętego kwadratu. Mapa nadąża za zmianami pliku dane.bin
   i za przyciskami trybu: rysuje się od nowa wokół tego samego słupa, dopóki ma on dany
   problem, a gdy go naprawiono, przechodzi do następnego miejsca.

3) Ręczne drutowanie dwóch słupów.
   Wpisz numery ID dwóch słupów w pola "ID słupa 1:" i "ID słupa 2:" (albo wybierz je na
   mapie) i naciśnij "Drutuj". Program sprawdza, czy numery są różne i czy takie słupy są
   w pliku dane.bin, a potem dopisuje przęsło między nimi na końcu pliku trelin.scm.
   Liczniki połączeń obu słupów rosną o jeden, więc na mapie słupy te liczą się jako
   odrutowane z jednej strony więcej. Kolejność numerów nie ma znaczenia: mniejszy numer
   zostanie przeniesiony do pierwszego pola. Program nie sprawdza, czy przęsło już istnieje;
   dwukrotne drutowanie tej samej pary zapisze jej druty dwa razy. Linia pod listą potwierdzi
   "Dodano przęsło 5-7." albo powtórzy powód odmowy.

4) Usuwanie drutów między dwoma słupami.
   Wpisz numery ID obu słupów i naciśnij "Usuń trelin". Program usuwa z pliku trelin.scm
   wszystkie deklaracje LINE, których komentarz wymienia tę parę, niezależnie od kolejności
   numerów, i zmniejsza o jeden liczniki połączeń obu słupów w pliku dane.bin. Przy okazji
   zbędne puste linie w trelin.scm są zredukowane do jednej. Plik jest podmieniany dopiero
   po zapisaniu całej kopii, więc przerwanie pracy nie uszkodzi go. Linia pod listą poda
   "Usunięto przęsło 5-7." albo "Nie znaleziono przęsła 5-7.".
   Tak poprawisz przęsło, które połączyło słupy niebędące sąsiadami, albo przęsło zepsute
   przez symulowane odwrócenie: usuń je i połącz słupy na nowo funkcją "Drutuj".
   Jeśli w sekcji [Kopiowanie pliku] podano plik kopii, okno główne pokazuje też przycisk
   "Likwiduj nadmiarowe trelin": program buduje wtedy trelin.scm na nowo z deklaracji pliku
   kopii, zostawiając tylko te pary słupów, które nadal występują w trelin.scm, i podaje
   "Zachowano N deklaracji, usunięto M.".

5) Kalkulator izolatorów pojedynczego słupa.
   Wklej jeden wpis słupa ze scenerii w pole "Wpis:" ramki "Wyliczenie współrzędnych
   izolatorów pojedynczego słupa" i naciśnij "Oblicz". W polu "Wynik:" pojawi się po jednej
   linii dla każdego izolatora, w kolejności z konfiguracji: współrzędna x, wysokość i y.
   Wynik można zaznaczyć i skopiować, na przykład do ręcznie pisanej deklaracji LINE.
   Przykład: dla typu slupy/slup1.inc z rozdziału III wpis
      include slupy/slup1.inc 1 100 10 200 0 0 0 end
   daje dla izolatora -0.8 0.0 4.94 linię 100.8 14.94 200, a ten sam wpis z obrotem 90
   zamiast pierwszego zera daje linię 100 14.94 199.2. Kalkulator nie stosuje symulowanego
   obrotu, bo liczy jeden słup bez sąsiada; pozwala za to sprawdzić nową konfigurację typu,
   zanim zadrutujesz całą scenerię.
   Każde obliczenie zastępuje poprzedni wynik. Gdy model wpisu nie występuje w konfiguracji
   albo we wpisie brakuje parametru, pole "Wynik:" zostaje puste, a linia pod listą mówi,
   dlaczego.

6) Cofanie zmian.
   Przycisk "Cofnij" przywraca pliki sprzed ostatniej zmiany: drutowania scenerii, ręcznego
   drutowania, usunięcia drutów, likwidacji nadmiarowych drutów albo wstawienia do scenerii.
   Program pamięta trzy ostatnie zmiany, więc kolejne naciśnięcia cofają je po kolei.
   Gdy nie ma czego cofnąć, przycisk jest nieaktywny.

)manual",
R"manual(6) Plan scenerii.
   Przycisk "Plan scenerii" w dolnym rzędzie okna głównego otwiera plan całej zadrutowanej
   scenerii, odczytany z plików dane.bin i trelin.scm. Każdy słup jest małym znakiem w kolorze
   swojego stanu: czerwony - skrzyżowane druty, fioletowy - słup wirtualnie odwrócony,
   pomarańczowy - słup nieodrutowany z dwóch stron, zielony - słup odrutowany z dwóch stron.
   Słup z kilkoma problemami ma kolor pierwszego z nich w tej kolejności. Legenda w lewym
   górnym rogu podaje kolory i liczby słupów, pasek w lewym dolnym rogu - skalę. Każde
   przęsło (para słupów z komentarza w trelin.scm) jest linią między swoimi słupami; gdy
   scenerię ostatniego drutowania całej scenerii da się znowu odczytać, pod przęsłami widać
   jej tory jasną linią (przy dużej scenerii chwilę po otwarciu planu, bo program czyta
   wtedy scenerię jeszcze raz). Plan jest zorientowany jak okno mapy: większe x leży bardziej
   w lewo, większe y wyżej. Pod planem widać współrzędne miejsca pod kursorem.
   Kółko myszy powiększa i pomniejsza plan wokół kursora, przeciągnięcie przesuwa go,
   przycisk "Całość" i klawisz Home pokazują całą scenerię obok legendy albo pod nią,
   przyciski i klawisze + i - powiększają i pomniejszają, strzałki przesuwają. Przy dużym
   oddaleniu jeden znak zastępuje kilka blisko stojących słupów i ma kolor najpoważniejszego
   z nich, a przęsła krótsze od dwóch punktów ekranu są pomijane. Wskazanie słupa kursorem pokazuje jego numer
   ID, współrzędne i liczbę połączonych słupów; kliknięcie otwiera to samo okno właściwości
   słupa co na mapie, więc z planu można wybierać słupy do ręcznego drutowania i usuwania
   drutów.
   W polu "ID:" wpisz numer słupa i naciśnij Enter albo "Pokaż": plan wyśrodkuje się na tym
   słupie i zaznaczy go niebieskim okręgiem. Przyciski "Nieodrutowane z dwóch stron",
   "Odwrócone" i "Skrzyżowane" (w nawiasie liczba takich słupów) przechodzą kolejno po
   słupach z danym problemem, tak jak przyciski mapy; plan pamięta przy tym własne miejsce
   i nie zmienia miejsca, od którego mapa szuka następnego słupa.
   Plan śledzi swoje pliki: po drutowaniu, ręcznym drutowaniu, usuwaniu drutów i cofnięciu
   zmiany odświeża się sam, a widok zostaje tam, gdzie był. Przycisk "Zapisz widok..."
   zapisuje widoczny fragment jako obraz PNG albo rysunek SVG. Linie komentarzy trelin.scm,
   które nie podają pary słupów, są pomijane, a ich liczbę podaje linia pod planem.
   Rysunek SVG całej scenerii albo kwadratu wokół słupa zapisuje też bez okna polecenie
      trelin-cli plan PLIK.svg [--centre ID] [--radius M]
   (kwadrat o boku 2M wokół słupa o numerze ID; bez --radius bok ma 2000 m).

)manual",
R"manual(III. Przygotowanie pliku konfiguracyjnego (sekcje):

Plik trelin.ini składa się z sekcji. Każda zaczyna się tytułem w nawiasach kwadratowych,
a wartość stoi w pierwszej linii pod tytułem. Tytuły piszemy jak niżej, bez polskich liter
(wielkość liter nie ma znaczenia). Linia zaczynająca się od // jest komentarzem.
Podaj każdą sekcję: brakująca sekcja daje wartość 0 albo pusty tekst. Wzorem może być
przykładowy plik trelin.ini dołączony do programu, który zawiera wszystkie sekcje.

1) [Sciezka dostepu] - główny katalog symulatora, np. C:\Symulator\. Program szuka scenerii
   w jego podkatalogu scenery. Gdy podkatalogu nie ma, pokaże "Brak podkatalogu SCENERY.".
2) [Maksymalna odleglosc miedzy slupami] - największa odległość sąsiada w metrach, np. 70.
   Ustaw ją nieco większą od najdłuższego przęsła w scenerii.
3) [Minimalna odleglosc miedzy slupami] - najmniejsza odległość sąsiada w metrach, np. 12.
   Gdy słupy stoją po obu stronach toru, ustaw ją większą od odległości między nimi w
   poprzek toru, żeby dwa rzędy słupów nie łączyły się ze sobą.
4) [Wartosc ugiecia] - ugięcie drutu w połowie przęsła w metrach, np. 0.6.
5) [Maksymalny procent zmiany ugiecia] - o ile procent ugięcie każdego drutu może losowo
   różnić się od wartości podanej wyżej, np. 20 (przy ugięciu 0.5 daje to do 0.1 m).
6) [Ilosc krokow na jeden narysowny drut] - z ilu odcinków składa się drut z ugięciem,
   np. 8. Wartość nieparzysta jest powiększana do parzystej, największa to 50. Przy liczbie
   kroków mniejszej niż 4 wszystkie druty są rysowane jako proste odcinki.
7) [Przedzial przy ktorym nastapi symulowany obrot slupa o 180 stopni] - dwie liczby w
   stopniach, np. 170 190. Gdy różnica obrotów dwóch sąsiednich słupów mieści się w tym
   przedziale, drugi słup jest w obliczeniach obracany o 180 stopni, żeby izolatory
   trafiły naprzeciw siebie. Symulowany obrót wyłączysz przedziałem z bardzo dużych
   liczb, np. 10000 10000.
8) [Przedzial roznicy wysokosci identyfikacji krzyzowania drutow] - dwie liczby w metrach.
   Dwa druty przęsła są sprawdzane na skrzyżowanie, gdy różnica wysokości ich końców mieści
   się w tym przedziale. Zwykle wystarcza przedział od 0 do 0.2 (wpis 0 0.2); dla niektórych
   typów słupów trzeba podać przedział od 0 do 1.5.
9) [Maksymalna ilosc linii w deklaracli LINE] - ile odcinków może mieć jedna deklaracja
   LINE, np. 40. Dłuższe przęsło zostanie podzielone na kilka deklaracji.
10) [Wartosc node] - zakres widoczności drutów wpisywany w nagłówek deklaracji, np. 1000.
11) [Wartosc R] - czerwona składowa koloru drutów, np. 30.
12) [Wartosc G] - zielona składowa koloru drutów, np. 30.
13) [Wartosc B] - niebieska składowa koloru drutów, np. 30.
14) [Grubosc linii] - grubość rysowanej linii, np. 2.
15) [Kopiowanie pliku] - opcjonalna ścieżka pliku kopii drutów dla funkcji "Likwiduj
   nadmiarowe trelin", np. C:\Trelin\kopia.scm. Bez tej sekcji przycisk jest ukryty.
16) [Dobor sasiadow wzdluz toru] - nieobowiązkowa: dopuszczalne odchylenie kąta w stopniach,
   zalecana wartość to 5. Bez tej sekcji (albo z 0) słup wybiera dwa najbliższe słupy
   (rozdział IV). Z nią wybiera najbliższy słup przed sobą i za sobą wzdłuż toru: izolatory
   (przesunięcia x) sięgają w poprzek toru, więc obrót Z wskazuje kierunek toru. Obroty
   słupów różnią się najwyżej o 30 stopni (lub o 180 więcej), a sąsiad leży w kierunku
   pośrednim z podanym odchyleniem. Gdy z jednej strony takiego brak, słup bierze słup
   na swojej osi; gdy wybór nie jest odwzajemniony, bierze najbliższy słup z tej strony,
   który wybrał jego, a słup niepasujący do nikogo liczy strony od najbliższego z nich.
   Tak łączy się też słup ustawiony krzywo. Używaj sekcji na liniach wielotorowych
   i stacjach; 5 wybacza błąd obrotu do 2 stopni, przy słabszych obrotach podaj do 10.
17) [Dobor sasiadow wedlug torow] - nieobowiązkowa: drutowanie wzdłuż torów scenerii,
   zalecana wartość to 1.0. Pierwsza liczba to największa odległość w metrach punktu drutu
   słupa (średniego położenia jego izolatorów w planie) od osi toru, nad którym słup wiesza
   drut. Bez tej sekcji, z pustą albo z liczbą nie większą od 0 program dobiera sąsiadów jak
   bez niej. Z nią czyta scenerię tak jak symulator: tory (węzły track aż do endtrack, także
   rozjazdy), wpisy include z parametrami (p1), (p2)..., bloki origin i endorigin oraz rotate;
   każdy słup stoi tam, gdzie postawi go symulator, także słup z szablonu dołączonego kilka
   razy (każde dołączenie to osobny słup i osobny numer ID). Słup przy torze łączy się
   z najbliższym słupem przed sobą i za sobą wzdłuż toru, przez złącza torów i w obie drogi
   rozjazdu; słup boczny (odciąg, do 4.5 m od toru) łączy się z ostatnim słupem swojego
   drutu; nogi bramek nie dostają przęseł; słup bez toru w pobliżu łączy się wzdłuż swojej
   osi jak w sekcji 16 (z jej odchyleniem, bez niej 5 stopni). Sekcja 16 nie działa wtedy
   na pozostałe słupy. Dalsze linie wartości są nieobowiązkowe: zasięg słupów bocznych
   (domyślnie 4.5 m), największe załamanie toru na złączu w stopniach (45) i o ile dalej od
   maksymalnej odległości słupów można szukać wzdłuż toru (1.3 raza, od 1 do 3).
   Końce drutów, odciągi i słupy naprzemiennych sekcji mają 1, 3 albo 4 przęsła z zamysłu
   i nie są wtedy pokazywane jako nieodrutowane z dwóch stron; pokazywany jest za to koniec
   drutu, za którym tor prowadzi do słupa dalszego niż maksymalna odległość (brakuje tam
   słupa). Drutowanie zapisuje role słupów w pliku dane.rol obok dane.bin (razem z nim,
   także przy cofaniu zmiany), a drutowanie bez tej sekcji go usuwa. Przykład:
      [Dobor sasiadow wedlug torow]
      1.0
18) [Konfiguracja slupow] - lista modeli słupów. Dla każdego modelu najpierw linia typu:
   nazwa pliku modelu tak, jak stoi we wpisie include, i sześć numerów parametrów wpisu:
   położenie x, wysokość podstawy z, położenie y, obrót wokół osi Z oraz, nieobowiązkowo,
   obrót wokół osi X i obrót wokół osi Y. Parametry liczymy od 1, od pierwszego słowa za
   nazwą modelu. Pod linią typu stoją linie drutów, po jednej na izolator: przesunięcie
   izolatora względem środka słupa w osi x, w osi y i wysokość nad podstawą, w metrach.
   Litera P na końcu linii oznacza drut prosty, bez ugięcia (np. lina nośna odciągu).
   Drut jest prosty, gdy literę P ma izolator na którymkolwiek z dwóch słupów przęsła.
   Nieobowiązkowa linia Obrot=X, Obrot=Y lub Obrot=XY mówi, które przesunięcia zmieniają
   znak, gdy ten słup zostanie wirtualnie odwrócony. Przykład:
      slupy/slup1.inc 2 3 4 5 6 7
      -0.8 0.0 4.94
      0.8 0.0 4.94 P
      Obrot=Y
   Druty łączą się kolejno: pierwszy izolator jednego słupa z pierwszym izolatorem
   sąsiada, drugi z drugim itd. Kolejność linii drutów musi więc być zgodna we wszystkich
   typach słupów, które stoją obok siebie. Widok z góry, słupy A i B, izolatory 1 i 2:

   Dobre sparowanie izolatorów (pierwszy z pierwszym, drugi z drugim):

      słup A  1 ------------------------ 1  słup B
      słup A  2 ------------------------ 2  słup B

   Złe sparowanie izolatorów (kolejność drutów w typach A i B jest odwrotna):

      słup A  1 -----------\ /----------- 2  słup B
      słup A  2 -----------/ \----------- 1  słup B

   W złym przypadku typ słupa B ma linie drutów zapisane w odwrotnej kolejności niż typ
   słupa A, albo słup B stoi w scenerii obrócony o 180 stopni bez ustawionego obrotu
   symulowanego. Zamień kolejność linii drutów w jednym z typów albo popraw obrót słupa.
   Złe sparowanie daje skrzyżowane druty, które pokaże przycisk "Miejsca ze skrzyżowanymi
   drutami". Gdy druty się krzyżują, sprawdź najpierw obrót słupa w scenerii, potem
   kolejność linii drutów w obu typach; pojedyncze przęsło popraw funkcjami "Usuń trelin"
   i "Drutuj". Gdy słup pozostał nieodrutowany z jednej strony, dodaj przęsło ręcznie albo
   popraw odległości w sekcjach 2 i 3 i drutuj scenerię ponownie.
   Plik konfiguracyjny jest czytany ponownie przez każdą funkcję drutowania i usuwania
   drutów oraz przez kalkulator, więc zmiany działają bez ponownego uruchamiania programu.

)manual",
R"manual(IV. Skrócony opis algorytmu wyszukującego sąsiadów danego slupa.

1) Dla każdego słupa program mierzy odległość do wszystkich innych słupów scenerii
   (w przestrzeni, razem z różnicą wysokości).
2) Spośród słupów leżących nie bliżej niż odległość minimalna i nie dalej niż maksymalna
   słup wybiera dwa najbliższe. Przy równych odległościach wygrywa słup wcześniejszy
   w scenerii.
3) Przęsło powstaje tylko między dwoma słupami, które wybrały się nawzajem. Każda taka
   para jest rysowana jeden raz.
Przykład: słupy 1, 2, 3, 4 stoją co 50 m, potem jest przerwa i słupy 5, 6, 7, 8, 9 stoją
co 50 m, przy czym słup 5 jest 250 m za słupem 4. Przy maksymalnej odległości 300 m słup 4
wybiera słupy 3 i 2, a słup 5 wybiera słupy 6 i 7. Słupy 4 i 5 leżą w zasięgu, ale nie
wybrały się nawzajem, więc przęsła 4-5 nie ma: powstaną przęsła 1-2, 2-3, 3-4, 5-6, 6-7,
7-8 i 8-9. Słupy 4 i 5 są odrutowane tylko z jednej strony; brakujące przęsło dodaj
funkcją "Drutuj".

)manual",
R"manual(V. Specyfikacja programu:

- W pliku konfiguracyjnym można opisać najwyżej 500 typów słupów i łącznie najwyżej 5000
  konfiguracji drutów (linii drutów wszystkich typów razem).
- Liczba słupów w scenerii jest praktycznie nieograniczona; duża sceneria jest drutowana
  w kilka sekund, a w tym czasie pod listą scenerii widać postęp pracy.
- Numery ID słupów są ważne tylko dla ostatniego drutowania całej scenerii: po dodaniu lub
  usunięciu słupów w scenerii zadrutuj ją ponownie, zanim użyjesz numerów z mapy.
- Jedno przęsło może mieć najwyżej 500 drutów, a sceneria najwyżej 5000 plików.
- Pliki scenerii są tylko czytane, z jednym wyjątkiem: "Wstaw do scenerii" zapisuje
  trelin.scm w katalogu scenerii i dopisuje linię include do zaznaczonej scenerii. Poza tym
  program zapisuje tylko w swoim katalogu.
- Te same polecenia wykonuje bez okna program trelin-cli (trelin-cli --help).
)manual",
};
// clang-format on

}  // namespace

const std::string& ManualText() {
  static const std::string text = [] {
    std::string joined;
    for (std::string_view section : kSections)
      for (char c : section) {
        if (c == '\n') joined += '\r';
        joined += c;
      }
    return joined;
  }();
  return text;
}

}  // namespace trelin::help
