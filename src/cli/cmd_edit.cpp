// trelin-cli link, unlink, prune, calc: the wire editing commands.
#include <cstdio>

#include "cli/cli_app.h"

namespace trelin::cli {

int Link(Context&, const Args&) { return kUsage; }
int Unlink(Context&, const Args&) { return kUsage; }
int Prune(Context&, const Args&) { return kUsage; }
int Calc(Context&, const Args&) { return kUsage; }

}  // namespace trelin::cli
