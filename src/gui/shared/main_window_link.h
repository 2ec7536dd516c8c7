#pragma once
// What the other windows hand back to the main window.
#include <cstdint>

class QWidget;

namespace trelin::gui {

class MainWindowLink {
 public:
  virtual ~MainWindowLink() = default;
  // The main window itself: the owner of the messages about what was asked there.
  virtual QWidget* Widget() = 0;
  // Shows `poleId` in the identifier box of manual wiring `slot` (1 "ID słupa 1:", 2 "ID słupa
  // 2:").
  virtual void SetPoleBox(int slot, std::int64_t poleId) = 0;
  // Empties both identifier boxes.
  virtual void ClearPoleBoxes() = 0;
  // Disables the main window's map button of `mode` (1, 2 or 3).
  virtual void DisableMapButton(int mode) = 0;
};

}  // namespace trelin::gui
