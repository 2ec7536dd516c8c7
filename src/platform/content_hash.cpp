#include "platform/content_hash.h"

// Compiled into this file: the core links nothing beyond the standard library.
#define XXH_INLINE_ALL
#include <xxhash.h>

namespace trelin::platform {
namespace {

XXH64_state_t* State(unsigned char* bytes) {
  return reinterpret_cast<XXH64_state_t*>(bytes);
}

}  // namespace

static_assert(sizeof(XXH64_state_t) <= 96 && alignof(XXH64_state_t) <= 8);

ContentHash::ContentHash() {
  XXH64_reset(State(state_), 0);
}

void ContentHash::Add(std::string_view bytes) {
  // An empty view may have no data at all.
  if (bytes.empty()) return;
  XXH64_update(State(state_), bytes.data(), bytes.size());
  length_ += bytes.size();
}

std::uint64_t ContentHash::Value() const {
  return XXH64_digest(reinterpret_cast<const XXH64_state_t*>(state_));
}

std::uint64_t HashOf(std::string_view bytes) {
  return XXH64(bytes.empty() ? "" : bytes.data(), bytes.size(), 0);
}

}  // namespace trelin::platform
