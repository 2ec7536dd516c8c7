#pragma once
#include <cstdint>

namespace trelin {

// The sag generator: uniform numbers in [0, 1), the same sequence for a seed on every host
// (SplitMix64; the standard library's distributions differ between libraries).
class SagRandom {
 public:
  explicit SagRandom(std::uint64_t seed) : state_(seed) {}
  double Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
  }
  // Moves on as `draws` calls of Next() would: the state only counts the draws.
  void Skip(std::uint64_t draws) { state_ += draws * 0x9E3779B97F4A7C15ull; }

 private:
  std::uint64_t state_;
};

}  // namespace trelin
