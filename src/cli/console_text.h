#pragma once
// What trelin-cli prints, in the console's encoding: UTF-8, to which the Windows build switches
// its console for the run. The program's words are UTF-8 and the sceneries' names
// Windows-1250 bytes, often in one line; every line goes through here.
#include <cstdio>
#include <string>
#include <string_view>

namespace trelin::cli {

// A line of the program (its words, names and paths among them) for the console.
std::string ConsoleText(std::string_view bytes);

// A name alone (a scenery file): UTF-8 when it is, else the whole of it Windows-1250.
std::string ConsoleName(std::string_view name);

// `text` and a line end on `stream`, as ConsoleText gives it.
void PrintLine(std::FILE* stream, std::string_view text);

}  // namespace trelin::cli
