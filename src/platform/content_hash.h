#pragma once
// A 64-bit checksum of a file's bytes (the XXH64 function, seed 0), fed piece by piece as the
// bytes are written: fast enough to be taken of every file a change writes. Its values are kept
// in journals and undo stores, so they never change from one version to the next.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace trelin::platform {

class ContentHash {
 public:
  ContentHash();
  void Add(std::string_view bytes);
  // The checksum of everything added so far; adding may go on after.
  std::uint64_t Value() const;
  std::uint64_t Length() const { return length_; }

 private:
  // The library's state, kept here by value so that its header stays in one file.
  alignas(8) unsigned char state_[96];
  std::uint64_t length_ = 0;
};

// The checksum of `bytes` at once.
std::uint64_t HashOf(std::string_view bytes);

}  // namespace trelin::platform
