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

namespace trelin::gui {
struct SharedState;
}

namespace trelin::map {

class PoleWindow : public QDialog {
  Q_OBJECT
 public:
  // Opens the window, application-modal, for the pole `poleId` over `parent`, beside `keep`
  // (in screen coordinates: the pole clicked with its neighbours around it, which stay in view)
  // and within the screen's available area; the slots already chosen are shown and their
  // buttons disabled. False, with nothing open, when the pole's record cannot be read. A window
  // still open is closed first.
  static bool Open(gui::SharedState& state, std::int64_t poleId, QWidget* parent,
                   const QRect& keep = QRect());
  // The open window, or null.
  static PoleWindow* Instance();
  // Closes the open window, if any.
  static void Unload();

 private:
  PoleWindow(gui::SharedState& state, QWidget* parent);
  void Fill(std::int64_t poleId, const PoleRecord& record);
  void PlaceBeside(const QRect& keep);
  void OnTakePole1();
  void OnTakePole2();
  // Takes this pole for slot 1 or 2 unless the other slot holds it already.
  void TakeSlot(int slot);

  gui::SharedState& state_;
  QLabel* descriptionLabel_;      // Label1
  QLabel* pole1Label_;            // Label2: the identifier chosen as pole 1
  QLabel* pole2Label_;            // Label3: the identifier chosen as pole 2
  QLabel* poleIdLabel_;           // Label4, hidden: this pole's identifier
  QPushButton* takePole1Button_;  // Command1
  QPushButton* takePole2Button_;  // Command2
};

}  // namespace trelin::map
