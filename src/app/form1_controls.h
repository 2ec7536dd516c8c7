#pragma once
// The controls of the main window, built from one table of names, kinds, captions and places.
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace trelin::app {

struct Form1Controls {
  QGroupBox *Frame1 = nullptr, *Frame2 = nullptr, *Frame3 = nullptr, *Frame4 = nullptr;
  QListWidget* File1 = nullptr;
  QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr,
              *Command5 = nullptr, *Command6 = nullptr, *Command7 = nullptr, *Command8 = nullptr,
              *Command9 = nullptr;
  QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr,
         *Label5 = nullptr;
  QLineEdit *Text1 = nullptr, *Text3 = nullptr, *Text4 = nullptr;
  QPlainTextEdit* Text2 = nullptr;
};

// The window's client area in twips. The lowest controls (Frame4, Command2) end at 6735, below
// the window's nominal 6720, so the height leaves 120 more under them for the frame's border.
inline constexpr int kForm1WidthTwips = 10395, kForm1HeightTwips = 6855;

// Creates every control of the main window on `form`, named, placed and in its state at
// creation, and sets the window's own size.
Form1Controls BuildForm1Controls(QWidget* form);

}  // namespace trelin::app
