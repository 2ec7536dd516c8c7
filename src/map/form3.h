#pragma once
// The pole properties window: one pole's identifier, position and spans, and the two buttons
// that hand its identifier to manual wiring as pole 1 or pole 2.
#include <QDialog>
#include <cstdint>

class QLabel;
class QPushButton;

namespace trelin {
struct PoleRecord;
}

namespace trelin::map {

class Form3 : public QDialog {
  Q_OBJECT
 public:
  // Opens the window, application-modal, for the pole `poleId` over `parent`; the slots already
  // chosen are shown and their buttons disabled. Nothing opens when the pole's record cannot be
  // read. A window still open is closed first.
  static void Open(std::int64_t poleId, QWidget* parent);
  // The open window, or null.
  static Form3* Instance();
  // Closes the open window, if any.
  static void Unload();

 private:
  explicit Form3(QWidget* parent);
  void Fill(std::int64_t poleId, const PoleRecord& record);
  void Command1_Click();
  void Command2_Click();
  // Takes this pole for a slot unless the other slot holds it already.
  void TakeSlot(const QLabel* otherSlot, const char* refusal, std::int64_t& slot, const char* box);

  QLabel *Label1, *Label2, *Label3, *Label4;
  QPushButton *Command1, *Command2;
};

}  // namespace trelin::map
