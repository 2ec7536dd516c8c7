/*
 * Lets CLI11 split the words under lenient settings, then applies the stricter rules itself.
 * AddValue and AddFlag come first and store pointers to the caller's variables, which must still
 * exist when Parse fills them. Words that belong to no option go back to the caller.
 */
#include "cli/cli_parse.h"

#include <CLI/CLI.hpp>

#include "base/messages.h"
#include "base/numbers.h"

namespace trelin::cli {

struct OptionParser::Entry {
  CLI::Option* option;
  std::string name;
  std::string* value;  // nullptr for a flag
  bool* given;
};

OptionParser::OptionParser() : app_(std::make_unique<CLI::App>()) {
  app_->set_help_flag();  // --help is an option like the others, answered by the program
  app_->allow_extras();
}

OptionParser::~OptionParser() = default;

void OptionParser::AddValue(const char* names, std::string& value, bool& given) {
  // Missing values and repeats are let through here so that Parse can report them in the program's
  // own words.
  CLI::Option* option =
      app_->add_option(names)->expected(0, 1)->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  entries_.push_back({option, option->get_name(), &value, &given});
}

void OptionParser::AddFlag(const char* names, bool& given) {
  CLI::Option* option = app_->add_flag(names)->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  entries_.push_back({option, option->get_name(), nullptr, &given});
}

bool OptionParser::Parse(const std::vector<std::string>& words, std::vector<std::string>& rest,
                         std::string& error) {
  // CLI11 takes a vector of words from its back, so they go in last first.
  std::vector<std::string> reversed(words.rbegin(), words.rend());
  try {
    app_->parse(reversed);
  } catch (const CLI::ParseError&) {
    error = msg::kBadOptions;
    return false;
  }
  // Variables of earlier entries are already set when a later one fails, so use them only after
  // true.
  for (const Entry& e : entries_) {
    const std::vector<std::string>& results = e.option->results();
    *e.given = e.option->count() > 0;
    if (e.option->count() > 1) {
      error = msg::kOption + e.name + msg::kOptionTwice;
      return false;
    }
    if (!*e.given) continue;
    if (e.value && (results.empty() || results.front().empty())) {
      error = msg::kOption + e.name + msg::kOptionNeedsValue;
      return false;
    }
    // A bare flag yields "true"; other text means a value was attached, as in --quiet=5.
    if (!e.value && (results.empty() || results.front() != "true")) {
      error = msg::kOption + e.name + msg::kOptionTakesNoValue;
      return false;
    }
    if (e.value) *e.value = results.front();
  }
  rest = app_->remaining();
  return true;
}

std::string ExtraWordError(const std::string& word) {
  // A lone "-" and a word that IsNumberWord accepts count as surplus arguments despite the dash.
  const bool option = word.size() > 1 && word[0] == '-' && !IsNumberWord(word);
  return (option ? msg::kUnknownOption : msg::kTooManyArguments) + word;
}

}  // namespace trelin::cli
