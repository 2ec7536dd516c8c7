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

namespace trelin::gui {
struct SharedState;
}

namespace trelin::map {

class MapMarker;

class MapWindow : public QWidget {
  Q_OBJECT
 public:
  // Loads the window for the state's map mode: fitted into the screen's available area, its
  // caption, the drawing deferred by Timer1 so that the waiting text is painted first. Esc
  // closes it. Deletes itself when closed.
  explicit MapWindow(gui::SharedState& state);
  ~MapWindow() override;

  // The open map window, or null (a closed one no longer counts while it waits to be deleted).
  static MapWindow* Instance();
  // Closes the open map window, if any.
  static void Unload();

  // "rysuj": searches from the state's map search start for the next problem pole and draws
  // the poles of its square; when there is none, closes the window, disables the mode's
  // button and says so.
  void SearchAndDraw();

  // Follows a change of dane.bin or of the map mode: draws again around the same centre pole
  // while it still has the mode's problem, else searches on as SearchAndDraw does. Before the
  // first drawing only the caption changes: that drawing reads the file as it is then.
  void Refresh();

  // The record at the centre of the map; 0 before the drawing.
  std::int64_t CentreRecord() const { return centre_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Load();
  // The screen's available area, the window system's frame included.
  void FitToAvailableArea();
  void OnDrawTimer();
  void OnNext();
  void OnMarkerClicked(qint64 index, const QString& objectType);
  void Show(const MapData& data, std::int64_t centre, std::int64_t nextStart);
  void DrawMarkers(const MapData& data, std::int64_t centre);
  void ClearMarkers();
  void NothingFound();

  gui::SharedState& state_;
  QPushButton* nextButton_;  // Command1 ">>"
  QLabel* waitLabel_;        // Lbl1
  QTimer* drawTimer_;        // Timer1
  QMetaObject::Connection brokerConnection_;
  // The squares shown; the marker keyed "Label_n" is at n - 1.
  std::vector<std::unique_ptr<MapMarker>> markers_;
  std::int64_t centre_ = 0;
};

}  // namespace trelin::map
