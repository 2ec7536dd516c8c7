#pragma once
// The paths of a wire pole, the nearest first, each read as a TrackSnap.
#include <cstddef>
#include <cstdint>

#include "engine/tracks/path_stop.h"

namespace trelin {

// A view of places in an array of stops (TrackSnaps::SnapsOf).
class SnapList {
 public:
  class Iterator {
   public:
    Iterator(const PathStop* stops, const std::uint32_t* at) : stops_(stops), at_(at) {}
    TrackSnap operator*() const { return stops_[*at_].Snap(); }
    Iterator& operator++() {
      ++at_;
      return *this;
    }
    bool operator!=(const Iterator& o) const { return at_ != o.at_; }

   private:
    const PathStop* stops_;
    const std::uint32_t* at_;
  };
  SnapList(const PathStop* stops, const std::uint32_t* begin, const std::uint32_t* end)
      : stops_(stops), begin_(begin), end_(end) {}
  Iterator begin() const { return {stops_, begin_}; }
  Iterator end() const { return {stops_, end_}; }
  bool empty() const { return begin_ == end_; }
  std::size_t size() const { return static_cast<std::size_t>(end_ - begin_); }
  TrackSnap front() const { return *begin(); }

 private:
  const PathStop* stops_;
  const std::uint32_t *begin_, *end_;  // places of stops
};

}  // namespace trelin
