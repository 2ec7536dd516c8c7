#include "cli/cli_app.h"

int main(int argc, char** argv) { return trelin::cli::Main(argc, argv); }
