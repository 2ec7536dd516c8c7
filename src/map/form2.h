#pragma once
// The map window: the neighbourhood of one problem pole at a time, its poles as red and green
// squares; ">>" moves on to the next problem pole.
#include <QMetaObject>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QTimer;

namespace trelin {
struct MapData;
}

namespace trelin::map {

class cControl;

class Form2 : public QWidget {
  Q_OBJECT
 public:
  // Loads the window for the current MapMode: screen-sized, its caption, the drawing deferred
  // by Timer1 so that the waiting text is painted first. Deletes itself when closed.
  Form2();
  ~Form2() override;

  // The open map window, or null (a closed one no longer counts while it waits to be deleted).
  static Form2* Instance();
  // Closes the open map window, if any.
  static void Unload();

  // Searches from MapSearchStart for the next problem pole and draws the poles of its square;
  // when there is none, closes the window, disables the mode's button and says so.
  void rysuj();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Form_Load();
  void Timer1_Timer();
  void Command1_Click();
  void EH_Click(qint64 Index, const QString& ObjectType);
  void DrawMarkers(const MapData& data, std::int64_t centre);
  void NothingFound();

  QPushButton* Command1;
  QLabel* Lbl1;
  QTimer* Timer1;
  QMetaObject::Connection EH;
  // The squares shown; the marker keyed "Label_n" is at n - 1.
  std::vector<std::unique_ptr<cControl>> Markers;
  std::int64_t screenWidth_ = 0, screenHeight_ = 0;  // twips
};

}  // namespace trelin::map
