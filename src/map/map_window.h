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

namespace trelin::widgets {
struct SharedState;
}

namespace trelin::map {

class MapMarker;

class MapWindow : public QWidget {
  Q_OBJECT
 public:
  // Loads the window for the state's map mode: screen-sized, its caption, the drawing deferred
  // by Timer1 so that the waiting text is painted first. Deletes itself when closed.
  explicit MapWindow(widgets::SharedState& state);
  ~MapWindow() override;

  // The open map window, or null (a closed one no longer counts while it waits to be deleted).
  static MapWindow* Instance();
  // Closes the open map window, if any.
  static void Unload();

  // "rysuj": searches from the state's map search start for the next problem pole and draws
  // the poles of its square; when there is none, closes the window, disables the mode's
  // button and says so.
  void SearchAndDraw();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Load();
  void OnDrawTimer();
  void OnNext();
  void OnMarkerClicked(qint64 index, const QString& objectType);
  void DrawMarkers(const MapData& data, std::int64_t centre);
  void NothingFound();

  widgets::SharedState& state_;
  QPushButton* nextButton_;  // Command1 ">>"
  QLabel* waitLabel_;        // Lbl1
  QTimer* drawTimer_;        // Timer1
  QMetaObject::Connection brokerConnection_;
  // The squares shown; the marker keyed "Label_n" is at n - 1.
  std::vector<std::unique_ptr<MapMarker>> markers_;
  std::int64_t screenWidth_ = 0, screenHeight_ = 0;  // twips
};

}  // namespace trelin::map
