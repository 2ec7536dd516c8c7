#pragma once
// The blocks of trelin.scm, as every command that reads the module by its comment lines takes
// them. A comment line heads a section that runs to the next comment line or the end of the
// file. A span's block is its comment line and every node after it up to the last "endline" or
// "endtraction" of its section, so that the traction nodes written after a span's last LINE
// declaration, or under its comment line alone, go with the span. A section that holds no
// "endtraction" ends its block at its first "endline", as the module has always been read: a
// module of LINE declarations only reads as it always has.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scenery/scenery_nodes.h"
#include "engine/traction/traction_checks.h"
#include "platform/recovery.h"

namespace trelin::editing {

// Where the blocks of a module's sections end, found in a first reading of its lines, for a
// rewrite that leaves blocks out in a second one.
class BlockEnds {
 public:
  // Line `line` (0-based) of the first reading; `head` tells whether it heads a section by the
  // command's own test of comment lines, `wanted` whether its block is one the rewrite asks for.
  void Line(std::int64_t line, std::string_view text, bool head, bool wanted);
  // The end of the k-th wanted block (in the order of their heads): the line of its section's
  // last end word when the section holds a traction node, or -1 when it ends at its first
  // "endline" (read from the lines as they come).
  std::int64_t EndOf(std::size_t k) const;

 private:
  struct Section {
    bool traction = false;
    std::int64_t lastEnd = -1;
  };
  std::vector<Section> wanted_;
  bool inWanted_ = false;
};

// The traction of a module: every traction node with the span of the block it stands in, and
// the power sources.
struct ModuleTraction {
  std::vector<TractionSpan> spans;  // in file order; a and b 0 for a node in no span's block
  std::vector<std::string> powerNames;
  std::vector<PowerSourceNode> sources;
};

// Reads the traction of the module at `path` (a missing file holds none). False when it cannot
// be read to its end.
bool ReadModuleTraction(const std::string& path, ModuleTraction& out);

// The lines of the power source nodes that stand before the first comment line of `path`,
// each ended by CR LF and followed by an empty line, for a rebuilt module to keep them. False
// when the file cannot be read.
bool LeadingSources(const std::string& path, std::string& lines);

}  // namespace trelin::editing
