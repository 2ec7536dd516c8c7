#pragma once
// The controls of the main window, built from one table of names, kinds, captions and places.
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace trelin::widgets {
class QuietProgressBar;
}

namespace trelin::app {

// Each control by what it is; its object name (the tests and the manual find it by that) in
// the comment.
struct MainWindowControls {
  QGroupBox* sceneryFrame = nullptr;         // Frame1
  QListWidget* sceneryList = nullptr;        // File1
  QPushButton* wireSceneryButton = nullptr;  // Command1 "Drutuj scenerię"
  QLabel* statusLabel = nullptr;             // Label1
  QGroupBox* calculatorFrame = nullptr;      // Frame2
  QLineEdit* entryBox = nullptr;             // Text1 "Wpis:"
  QPlainTextEdit* resultBox = nullptr;       // Text2 "Wynik:"
  QPushButton* calculateButton = nullptr;    // Command3 "Oblicz"
  QGroupBox* polesFrame = nullptr;           // Frame3
  QLineEdit* pole1Box = nullptr;             // Text3 "ID słupa 1:"
  QLineEdit* pole2Box = nullptr;             // Text4 "ID słupa 2:"
  QPushButton* unlinkButton = nullptr;       // Command8 "Usuń trelin"
  QPushButton* linkButton = nullptr;         // Command5 "Drutuj"
  QGroupBox* mapFrame = nullptr;             // Frame4
  QPushButton* unwiredMapButton = nullptr;   // Command4, map mode 1
  QPushButton* turnedMapButton = nullptr;    // Command6, map mode 2
  QPushButton* crossedMapButton = nullptr;   // Command7, map mode 3
  QPushButton* pruneButton = nullptr;        // Command2 "Likwiduj nadmiarowe trelin"
  QPushButton* helpButton = nullptr;         // Command9 "POMOC"
  QPushButton* simulatorButton = nullptr;    // CommandSimulator "Katalog symulatora..."
  // The bottom row.
  widgets::QuietProgressBar* progressBar = nullptr;  // ProgressBar1
  QPushButton* cancelButton = nullptr;               // CommandCancel "Przerwij"
  QPushButton* undoButton = nullptr;                 // CommandUndo "Cofnij"
  QPushButton* installButton = nullptr;              // CommandInstall "Wstaw do scenerii"
  QPushButton* planButton = nullptr;                 // CommandPlan "Plan scenerii"
  QPushButton* electrifyButton = nullptr;            // CommandElectrify "Elektryfikuj tory"
};

// The window's client area in twips. The lowest controls of the first rows (Frame4, Command2)
// end at 6735, below the window's nominal 6720, so 120 more are left under them for the frame's
// border; the bottom row of the progress bar and its buttons adds 600.
inline constexpr int kMainWindowWidthTwips = 10395, kMainWindowHeightTwips = 7455;

// Creates every control of the main window on `window`, named, placed and in its state at
// creation, in the order that Tab follows, and sets the window's own size.
MainWindowControls BuildMainWindowControls(QWidget* window);

}  // namespace trelin::app
