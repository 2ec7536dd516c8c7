#pragma once
// The windows' fonts: "MS Sans Serif" where it exists, else the nearest sans serif of the host.
#include <QFont>
#include <QStringList>

namespace trelin::widgets {

inline QFont ClassicFont(double points, bool bold = false) {
  QFont font;
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                    QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

}  // namespace trelin::widgets
