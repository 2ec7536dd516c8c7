#pragma once
// A 64-bit checksum of a file's bytes (the XXH64 function), fed piece by piece as the bytes are
// written: fast enough to be taken of every file a change writes.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace trelin::platform {

class ContentHash {
 public:
  void Add(std::string_view bytes);
  // The checksum of everything added so far; adding may go on after.
  std::uint64_t Value() const;
  std::uint64_t Length() const { return length_; }

 private:
  void Stripe(const unsigned char* p);
  std::uint64_t lanes_[4] = {0x60EA27EEADC0B5D6ull, 0xC2B2AE3D27D4EB4Full, 0,
                             0x61C8864E7A143579ull};
  unsigned char held_[32] = {};
  std::size_t heldLength_ = 0;
  std::uint64_t length_ = 0;
};

// The checksum of `bytes` at once.
std::uint64_t HashOf(std::string_view bytes);

}  // namespace trelin::platform
