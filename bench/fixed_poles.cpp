#include "fixed_poles.h"

#include <algorithm>

namespace trelin::bench {
namespace {

// Which of two fixed poles too close to each other stays: a track's ends before a throat's
// poles, before an overlap's, before a portal's drop piece.
int Precedence(const FixedPole& f) {
  if (f.kind == StructureKind::Portal) return 1;
  if (f.block >= 0) return 2;
  if (f.throat >= 0) return 3;
  return 4;
}

}  // namespace

void ResolveFixedPoles(std::vector<FixedPole>& fixed, double minSpan,
                       const std::function<void(int)>& dropThroat) {
  std::sort(fixed.begin(), fixed.end(),
            [](const FixedPole& a, const FixedPole& b) { return a.s < b.s; });
  for (bool clash = true; clash;) {
    clash = false;
    std::size_t last = fixed.size();
    for (std::size_t k = 0; k < fixed.size() && !clash; ++k) {
      const FixedPole& f = fixed[k];
      if (!f.onWire) continue;
      if (last < fixed.size() && f.s - fixed[last].s < minSpan &&
          !(f.block >= 0 && f.block == fixed[last].block)) {
        const std::size_t lost = Precedence(f) > Precedence(fixed[last]) ? last : k;
        const int throat = fixed[lost].throat, block = fixed[lost].block;
        if (throat >= 0) dropThroat(throat);
        if (throat < 0 && block < 0) fixed.erase(fixed.begin() + static_cast<std::ptrdiff_t>(lost));
        std::erase_if(fixed, [&](const FixedPole& g) {
          return (throat >= 0 && g.throat == throat) || (block >= 0 && g.block == block);
        });
        clash = true;
      }
      last = k;
    }
  }
}

}  // namespace trelin::bench
