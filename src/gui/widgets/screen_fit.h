#pragma once
// Windows that fit the screen they open on: no part of a window, its frame included, beyond
// the screen's available area (without the taskbar).
#include <QSize>

class QScreen;
class QWidget;

namespace trelin::widgets {

// The screen a window opens on: that of `near` (the window it is opened from), else the
// primary one; null without a screen.
QScreen* ScreenOf(const QWidget* near);

// Gives the window `window`, not yet shown, at most the size `wanted`, as much as the available
// area of `near`'s screen holds with a frame like `near`'s (the same window system draws both),
// and places it in the middle of that area.
void FitIntoScreen(QWidget* window, QSize wanted, const QWidget* near);

// Once `window` shows with its real frame: made smaller and moved where it would reach beyond
// its screen's available area.
void KeepOnScreen(QWidget* window);

}  // namespace trelin::widgets
