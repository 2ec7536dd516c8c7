#pragma once
// trelin-cli's use of CLI11, set up so that nothing the user types makes it throw or print: the
// options take their values as texts, checked here with the program's own words, and every
// word that is no option of this parser comes back in order, as it stands.
#include <memory>
#include <string>
#include <vector>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace trelin::cli {

class OptionParser {
 public:
  OptionParser();
  ~OptionParser();
  OptionParser(const OptionParser&) = delete;
  OptionParser& operator=(const OptionParser&) = delete;

  // `names` as CLI11 takes them ("-h,--help"). Each at most once.
  void AddValue(const char* names, std::string& value, bool& given);
  void AddFlag(const char* names, bool& given);

  // Parses `words` (without the program's name). False with the error in `error` for an option
  // given twice, a value option without its value or a flag with one. `rest` gets every other
  // word, in order, with a "--" and the words after it.
  bool Parse(const std::vector<std::string>& words, std::vector<std::string>& rest,
             std::string& error);

 private:
  struct Entry;
  std::unique_ptr<CLI::App> app_;
  std::vector<Entry> entries_;
};

// The usage error for `word`, left over where no further argument is taken: an unknown option
// when it looks like one ("-x", "--frob"), else one argument too many.
std::string ExtraWordError(const std::string& word);

}  // namespace trelin::cli
