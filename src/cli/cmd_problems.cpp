// trelin-cli problems: the problem poles of one map mode.
#include <cstdio>

#include "cli/cli_app.h"

namespace trelin::cli {

int Problems(Context&, const Args&) { return kUsage; }

}  // namespace trelin::cli
