/*
 * Turns bytes into a QString in two ways: DisplayText decides for the text as a whole, so one
 * malformed byte sends all of it through DecodeText, while MessageText decides piece by piece.
 */
#include "gui/widgets/display_text.h"

#include "base/encoding.h"

namespace trelin::widgets {

QString DisplayText(std::string_view bytes) {
  if (IsValidUtf8(bytes)) return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
  const std::u32string text = DecodeText(bytes);
  return QString::fromUcs4(text.data(), qsizetype(text.size()));
}

QString MessageText(std::string_view bytes) {
  const std::string text = Utf8FromMixed(bytes);
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace trelin::widgets
