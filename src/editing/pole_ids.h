#pragma once
// The identifier checks that manual wiring and wire removal share.
#include <string>
#include <string_view>

#include "editing/commands.h"

namespace trelin::editing {

// Reads both identifiers (the leading number rounded down) and checks them in order: each at
// least 2, not equal, dane.bin no link or special file, present, not empty and of at most
// kMaxRecords records, each within its records. The record
// count is the file length / 46 unrounded, so an identifier is accepted exactly when its whole
// record is in the file. Very large, negative or non-finite texts are refused, never converted
// with overflow. `text3` and `text4` of the result hold the texts as given.
PoleCheck CheckPoleIds(const std::string& programFolder, std::string_view text3,
                       std::string_view text4);

}  // namespace trelin::editing
