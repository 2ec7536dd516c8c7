// trelin-cli plan: the plan of the wired scenery as an SVG picture.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/messages.h"
#include "base/numbers.h"
#include "base/ordered_jobs.h"
#include "cli/cli_app.h"
#include "plan/map_search.h"
#include "plan/plan_reading.h"
#include "plan/plan_svg.h"

namespace trelin::cli {
namespace {

constexpr const char* kPlanUsage =
    "usage: trelin-cli plan OUT.svg [--centre ID] [--radius M] [--no-tracks]\n";

// A picture wider than this many scenery units has nothing left to show.
constexpr double kMaxRadius = 1e12;

struct PlanArgs {
  std::string out;
  std::string centre;  // as given: read as the identifier boxes are read
  std::string radius;
  bool hasCentre = false, hasRadius = false;
  bool noTracks = false;
};

// The radius as the program reads numbers (whatever the locale), when it is a plain positive
// number; 0 otherwise.
double RadiusOf(const std::string& text) {
  if (text.empty() || text.find_first_not_of("0123456789.eE+-") != std::string::npos) return 0;
  const double value = LeadingNumber(text);
  return value > 0 && value <= kMaxRadius ? value : 0;
}

std::string RadiusError(const std::string& text) {
  return RadiusOf(text) > 0 ? std::string() : "not a positive number up to 1e12";
}

// False, with the usage on stderr, for arguments that do not fit.
bool ParseArgs(const Args& args, PlanArgs& plan) {
  CLI::App app("the plan of the wired scenery as SVG", "trelin-cli plan");
  app.add_option("out", plan.out, "the SVG file to write")->required();
  CLI::Option* centre = app.add_option("--centre", plan.centre, "PoleID at the picture's centre");
  CLI::Option* radius = app.add_option("--radius", plan.radius, "half the side of the square")
                            ->check(CLI::Validator(RadiusError, "M"));
  app.add_flag("--no-tracks", plan.noTracks, "leave out the tracks of the recorded scenery");
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "%s\n%s", e.what(), kPlanUsage);
    return false;
  }
  plan.hasCentre = centre->count() > 0;
  plan.hasRadius = radius->count() > 0;
  if (plan.hasRadius && !plan.hasCentre) {
    std::fprintf(stderr, "--radius needs --centre\n%s", kPlanUsage);
    return false;
  }
  return true;
}

// The index of the pole named by `text`, read as the identifier boxes read it; -1 when no
// pole has that identifier.
std::int64_t CentrePole(const plan::PlanModel& model, const std::string& text) {
  const double id = std::floor(LeadingNumber(text));
  if (!(id >= 2) || id - 2 >= static_cast<double>(model.poles.size())) return -1;
  return static_cast<std::int64_t>(id) - 2;
}

}  // namespace

int Plan(Context& context, const Args& args) {
  PlanArgs plan;
  if (!ParseArgs(args, plan)) return kUsage;
  if (!BeginCommand(context, CommandLock::Access::ReadOnly)) return kRefused;
  plan::PlanModel model;
  plan::TractionLayer traction;
  const plan::PlanLoad load =
      plan::LoadPlan(context.programFolder, model, WorkerThreads(), !plan.noTracks, &traction);
  if (!load.Ok()) {
    context.feedback.Message(load.refusal);
    return load.readFailure ? kFailure : kRefused;
  }
  plan::SvgPicture picture;
  picture.area = plan::WholePlanArea(model);
  picture.traction = &traction;
  plan::MakeRoomForLegend(picture, !model.tracks.empty());
  if (plan.hasCentre) {
    const std::int64_t centre = CentrePole(model, plan.centre);
    if (centre < 0 || !model.poles[static_cast<std::size_t>(centre)].placed) {
      context.feedback.Message(msg::kBadPole1);
      return kRefused;
    }
    const plan::PlanPole& pole = model.poles[static_cast<std::size_t>(centre)];
    picture.area =
        plan::SquareAround({pole.x, pole.y}, plan.hasRadius ? RadiusOf(plan.radius) : kMapHalfSide);
    picture.highlight = centre;
  }
  if (!plan::SavePlanSvg(model, picture, plan.out, WorkerThreads())) {
    context.feedback.Message(msg::kCannotWriteFile + plan.out);
    return kFailure;
  }
  return kDone;
}

}  // namespace trelin::cli
