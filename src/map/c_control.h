#pragma once
// One marker of the map: a plain label created at run time on a window, coloured, placed in
// twips, that reports its click to the shared event broker.
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>

namespace trelin::map {

class cControl : public QObject {
  Q_OBJECT
 public:
  cControl() = default;

  // The window and the container for the next Draw; Draw lets go of both.
  void oForm(QWidget* form) { form_ = form; }
  void oContainer(QWidget* container) { container_ = container; }

  // Creates the label `Name` when `ObjectType` names a label (any letter case), with no caption,
  // an opaque background of colour `clr` (red in the lowest byte) and the given place in twips;
  // anything else, or no container, does nothing and keeps oForm and oContainer. The label
  // belongs to its container; this object keeps a guarded pointer to it.
  void Draw(QString ObjectType, QString Name, std::int64_t Top, std::int64_t Left,
            std::int64_t Height, std::int64_t Width, std::uint32_t clr);

  QLabel* oLabel() const { return oLabel_; }

  // The number after the first underscore of the control's name ("Label_15" gives 15, "Label_7_2"
  // 7); -1 when the name has no underscore or that piece is not a whole number.
  static std::int64_t IndexFromName(const QObject* control);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static void PlaceControl(QWidget* control, std::int64_t Top, std::int64_t Left,
                           std::int64_t Height, std::int64_t Width);

  QPointer<QLabel> oLabel_;
  QPointer<QWidget> form_, container_;
  bool pressed_ = false;
};

}  // namespace trelin::map
