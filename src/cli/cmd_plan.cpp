// trelin-cli plan: the plan of the wired scenery as an SVG picture.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/messages.h"
#include "base/numbers.h"
#include "base/ordered_jobs.h"
#include "cli/cli_app.h"
#include "cli/cli_commands.h"
#include "cli/cli_parse.h"
#include "cli/console_text.h"
#include "plan/map_search.h"
#include "plan/plan_reading.h"
#include "plan/plan_svg.h"

namespace trelin::cli {
namespace {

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

// The usage error of arguments that do not fit, or "".
std::string ParseArgs(const Args& args, PlanArgs& plan) {
  OptionParser parser;
  parser.AddValue("--centre", plan.centre, plan.hasCentre);
  parser.AddValue("--radius", plan.radius, plan.hasRadius);
  parser.AddFlag("--no-tracks", plan.noTracks);
  Args rest;
  std::string error;
  if (!parser.Parse(args, rest, error)) return error;
  // Past a "--" a word is a name, also one that begins with "-".
  Args names;
  bool past = false;
  for (const std::string& word : rest) {
    if (!past && word == "--") {
      past = true;
      continue;
    }
    const bool option = !past && word.size() > 1 && word[0] == '-' && !IsNumberWord(word);
    if (option) return msg::kUnknownOption + word;
    if (!names.empty()) return msg::kTooManyArguments + word;
    names.push_back(word);
  }
  if (names.empty()) return msg::kMissingArgument + std::string("PLIK.svg");
  plan.out = names[0];
  if (plan.hasRadius && RadiusOf(plan.radius) == 0) return msg::kBadRadius + plan.radius;
  if (plan.hasRadius && !plan.hasCentre) return msg::kRadiusNeedsCentre;
  return {};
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
  if (const std::string error = ParseArgs(args, plan); !error.empty()) {
    PrintLine(stderr, error);
    PrintLine(stderr, UsageLines(*FindCommand("plan")));
    return kUsage;
  }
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
      context.feedback.Message(msg::kPoleRange +
                               WholeText(static_cast<std::int64_t>(model.poles.size()) + 1) + '.');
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
