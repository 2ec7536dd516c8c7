// gen_scenery: writes a synthetic scenery and its trelin.ini into a folder.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>

#include "bench/scenery_generator.h"

int main(int argc, char** argv) {
  CLI::App app("Writes a synthetic scenery (trelin.ini, sim/scenery/...) into a folder",
               "gen_scenery");
  trelin::bench::SceneryParams params;
  std::string folder;
  // The help shows the values that `params` holds at this point, before parsing, so a default is
  // changed in SceneryParams and not here.
  app.add_option("--poles", params.poles, "number of poles")->capture_default_str();
  app.add_option("--files", params.files, "number of included files (at least 3)")
      ->capture_default_str();
  app.add_option("--lines-per-pole", params.linesPerPole, "other lines after each pole entry")
      ->capture_default_str();
  app.add_option("--seed", params.seed, "seed")->capture_default_str();
  app.add_option("--out", folder, "output folder")->required();
  app.add_flag("--realistic", params.realistic,
               "the realistic layout (stations of 4 to 6 tracks, portals, tight curves); writes "
               "its true spans too");
  app.add_option("--misturned", params.misturned,
                 "with --realistic: share of poles set 15 to 90 degrees off their track")
      ->capture_default_str();
  app.add_flag("--no-poles", params.noPoles,
               "with --realistic: no pole entries; the true masts go to true_masts.txt and "
               "trelin.ini electrifies every track");
  // Returns from main with the library's exit code on a bad option, a missing --out or --help, so
  // no scenery is written then. Past this line `params` and `folder` hold what the user gave, and
  // the defaults elsewhere.
  CLI11_PARSE(app, argc, argv);
  try {
    auto made = trelin::bench::GenerateScenery(params, folder);
    // The casts make the counts fit %lld whatever integer type they have.
    std::printf("program_folder: %s\nscenery: %s\npole_entries: %lld\nfiles: %lld\nbytes: %lld\n",
                made.programFolder.c_str(), made.sceneryName.c_str(),
                static_cast<long long>(made.poleEntries), static_cast<long long>(made.files),
                static_cast<long long>(made.bytes));
    if (params.realistic) std::printf("true_spans: %lld\n", static_cast<long long>(made.trueSpans));
    if (params.noPoles) std::printf("true_masts: %lld\n", static_cast<long long>(made.trueMasts));
  } catch (const std::exception& e) {
    // The message goes to stderr to stay out of the `name: value` lines on stdout, and the status
    // 1 tells a script that the run failed.
    std::fprintf(stderr, "gen_scenery: %s\n", e.what());
    return 1;
  }
  return 0;
}
