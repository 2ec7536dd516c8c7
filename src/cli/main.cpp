#include "cli/cli_app.h"

#ifdef _WIN32
#include <windows.h>
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
  // Everything is printed in UTF-8 (cli/console_text.h), scenery names too; the console shows
  // it so for the run, and its own code page comes back after.
  const UINT previous = GetConsoleOutputCP();
  SetConsoleOutputCP(CP_UTF8);
  const int status = trelin::cli::Main(argc, argv);
  SetConsoleOutputCP(previous);
  return status;
#else
  return trelin::cli::Main(argc, argv);
#endif
}
