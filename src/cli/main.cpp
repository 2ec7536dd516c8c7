#include "cli/cli_app.h"

#ifdef _WIN32
#include <windows.h>
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
  // The messages are UTF-8; an old console code page would garble the Polish letters.
  const UINT previous = GetConsoleOutputCP();
  SetConsoleOutputCP(CP_UTF8);
  const int status = trelin::cli::Main(argc, argv);
  SetConsoleOutputCP(previous);
  return status;
#else
  return trelin::cli::Main(argc, argv);
#endif
}
