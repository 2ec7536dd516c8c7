/*
 * Fills one buffer with pseudo-random bytes and times the same content hash over it twice, first
 * in large pieces and then in small ones, so the gap between the two speeds shows what the extra
 * Add calls cost.
 */
#include "bench/checksum_speed.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/content_hash.h"

namespace trelin::bench {
namespace {

using Clock = std::chrono::steady_clock;

// GB/s of hashing `bytes` in pieces of `piece`, the best of three; `sink` keeps the result used.
double Speed(const std::string& bytes, std::size_t piece, std::uint64_t& sink) {
  double best = 1e30;
  for (int round = 0; round < 3; ++round) {
    const auto start = Clock::now();
    platform::ContentHash hash;
    // The last piece may be shorter: substr stops at the end, so the size need not be a multiple
    // of `piece`.
    for (std::size_t at = 0; at < bytes.size(); at += piece)
      hash.Add(std::string_view(bytes).substr(at, piece));
    sink = hash.Value();
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  return static_cast<double>(bytes.size()) / best / 1e9;
}

}  // namespace

int MeasureChecksum(std::size_t mebibytes) {
  std::string bytes(mebibytes << 20, '\0');
  // The state must not start at 0: shifts and xors would keep it 0 and leave every byte 0.
  std::uint64_t x = 0x9E3779B97F4A7C15ull;
  for (char& c : bytes) {
    x ^= x << 13, x ^= x >> 7, x ^= x << 17;
    c = static_cast<char>(x);
  }
  std::uint64_t sink = 0;
  std::printf("checksum_mib: %zu\n", mebibytes);
  std::printf("checksum_1mib_pieces_gb_s: %.2f\n", Speed(bytes, 1u << 20, sink));
  std::printf("checksum_64b_pieces_gb_s: %.2f\n", Speed(bytes, 64, sink));
  std::printf("checksum_value: %016llx\n", static_cast<unsigned long long>(sink));
  return 0;
}

}  // namespace trelin::bench
