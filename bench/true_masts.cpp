/*
 * Saves masts as text and loads them back, one line per mast, with the model as its enum number
 * and the structure as a word from kStructureKindNames.
 */
#include "true_masts.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace trelin::bench {

void WriteTrueMasts(const std::string& path, const std::vector<TrueMast>& masts) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "// true masts: x y z, the model's number, the structure\n";
  char line[128];
  for (const TrueMast& m : masts) {
    // Three decimals are kept, so 12.34567 comes back as 12.346.
    std::snprintf(line, sizeof line, "%.3f %.3f %.3f %d ", m.x, m.y, m.z,
                  static_cast<int>(m.model));
    out << line << kStructureKindNames[static_cast<int>(m.kind)] << '\n';
  }
  // Closing flushes the buffer, so a write that fails late, as on a full disk, shows in the
  // stream's state before it is tested.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::vector<TrueMast> ReadTrueMasts(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::vector<TrueMast> masts;
  std::string line, name;
  while (std::getline(in, line)) {
    if (line.rfind("//", 0) == 0) continue;
    std::istringstream words(line);
    TrueMast m;
    int model = -1;
    const bool read = static_cast<bool>(words >> m.x >> m.y >> m.z >> model >> name);
    const auto known =
        std::find(std::begin(kStructureKindNames), std::end(kStructureKindNames), name);
    // A failed read leaves in name the word of the line before, which could still match, so read
    // is tested as well as known.
    if (!read || model < 0 || model > static_cast<int>(PoleModel::Insulator) ||
        known == std::end(kStructureKindNames))
      throw std::runtime_error("not a mast in " + path + ": " + line);
    m.model = static_cast<PoleModel>(model);
    m.kind = static_cast<StructureKind>(known - std::begin(kStructureKindNames));
    masts.push_back(m);
  }
  return masts;
}

}  // namespace trelin::bench
