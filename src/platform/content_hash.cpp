#include "platform/content_hash.h"

#include <cstring>

namespace trelin::platform {
namespace {

constexpr std::uint64_t kP1 = 0x9E3779B185EBCA87ull, kP2 = 0xC2B2AE3D27D4EB4Full,
                        kP3 = 0x165667B19E3779F9ull, kP4 = 0x85EBCA77C2B2AE63ull,
                        kP5 = 0x27D4EB2F165667C5ull;

std::uint64_t Rotl(std::uint64_t x, int r) {
  return (x << r) | (x >> (64 - r));
}

// Little-endian whatever the host; the compilers make one load of it.
std::uint64_t Read64(const unsigned char* p) {
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

std::uint32_t Read32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint64_t Round(std::uint64_t acc, std::uint64_t input) {
  return Rotl(acc + input * kP2, 31) * kP1;
}

std::uint64_t Merge(std::uint64_t acc, std::uint64_t lane) {
  return (acc ^ Round(0, lane)) * kP1 + kP4;
}

}  // namespace

void ContentHash::Stripe(const unsigned char* p) {
  for (int i = 0; i < 4; ++i) lanes_[i] = Round(lanes_[i], Read64(p + 8 * i));
}

void ContentHash::Add(std::string_view bytes) {
  // An empty view may have no data at all, and memcpy must not be given a null pointer.
  if (bytes.empty()) return;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t n = bytes.size();
  length_ += n;
  if (heldLength_ > 0) {
    const std::size_t take = n < 32 - heldLength_ ? n : 32 - heldLength_;
    std::memcpy(held_ + heldLength_, p, take);
    heldLength_ += take;
    p += take;
    n -= take;
    if (heldLength_ < 32) return;
    Stripe(held_);
    heldLength_ = 0;
  }
  for (; n >= 32; p += 32, n -= 32) Stripe(p);
  std::memcpy(held_, p, n);
  heldLength_ = n;
}

std::uint64_t ContentHash::Value() const {
  std::uint64_t h;
  if (length_ >= 32) {
    h = Rotl(lanes_[0], 1) + Rotl(lanes_[1], 7) + Rotl(lanes_[2], 12) + Rotl(lanes_[3], 18);
    for (std::uint64_t lane : lanes_) h = Merge(h, lane);
  } else {
    h = kP5;
  }
  h += length_;
  const unsigned char* p = held_;
  std::size_t n = heldLength_;
  for (; n >= 8; p += 8, n -= 8) h = Rotl(h ^ Round(0, Read64(p)), 27) * kP1 + kP4;
  if (n >= 4) {
    h = Rotl(h ^ (static_cast<std::uint64_t>(Read32(p)) * kP1), 23) * kP2 + kP3;
    p += 4;
    n -= 4;
  }
  for (; n > 0; ++p, --n) h = Rotl(h ^ (*p * kP5), 11) * kP1;
  h ^= h >> 33;
  h *= kP2;
  h ^= h >> 29;
  h *= kP3;
  h ^= h >> 32;
  return h;
}

std::uint64_t HashOf(std::string_view bytes) {
  ContentHash hash;
  hash.Add(bytes);
  return hash.Value();
}

}  // namespace trelin::platform
