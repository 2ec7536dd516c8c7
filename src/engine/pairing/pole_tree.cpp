/*
 * Builds the tree top down over one array of pole numbers. Each box owns a run of that array, and
 * splitting it reorders only that run, so children are plain index ranges. Poles without finite
 * coordinates are set aside first, as they would break both the bounds and the ordering.
 */
#include "engine/pairing/pole_tree.h"

#include <algorithm>
#include <functional>

namespace trelin {
namespace {

constexpr std::uint32_t kLeaf = 32;  // poles in a box that is not split further

double Coordinate(const Pole& p, int axis) {
  return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
}

}  // namespace

PoleTree::PoleTree(const PoleTable& poles) : poles_(poles) {
  for (std::size_t j = 1; j < poles.size(); ++j)
    (IsPlaced(poles[j]) ? order_ : unplaced_).push_back(static_cast<std::uint32_t>(j));
  if (order_.empty()) return;
  // Only boxes of 33 poles or more split, so a leaf below the root holds at least 16: at most n /
  // 16 leaves and n / 8 nodes, which this covers.
  nodes_.reserve(4 * (order_.size() / kLeaf + 1));
  nodes_.emplace_back();
  Build(0, 0, static_cast<std::uint32_t>(order_.size()));
  places_.reserve(order_.size());
  // Copied only after Build, which still permutes order_; places_[k] must belong to order_[k].
  for (std::uint32_t j : order_) places_.push_back({poles[j].x, poles[j].y, poles[j].z});
}

// Needs a non-empty run. The node is filled locally and stored by index, so growth of nodes_
// leaves no stale reference.
void PoleTree::Build(std::uint32_t self, std::uint32_t begin, std::uint32_t end) {
  Node node;
  node.begin = begin;
  node.end = end;
  node.smallest = order_[begin];
  for (int a = 0; a < 3; ++a)
    node.box.lo[a] = node.box.hi[a] = Coordinate(poles_[order_[begin]], a);
  for (std::uint32_t k = begin; k < end; ++k) {
    const Pole& p = poles_[order_[k]];
    for (int a = 0; a < 3; ++a) {
      node.box.lo[a] = std::min(node.box.lo[a], Coordinate(p, a));
      node.box.hi[a] = std::max(node.box.hi[a], Coordinate(p, a));
    }
    node.smallest = std::min(node.smallest, order_[k]);
  }
  if (end - begin <= kLeaf) {
    nodes_[self] = node;
    return;
  }
  int axis = 0;
  for (int a = 1; a < 3; ++a)
    if (node.box.hi[a] - node.box.lo[a] > node.box.hi[axis] - node.box.lo[axis]) axis = a;
  // By coordinate, then by pole number: poles at one place split by their numbers, so that a
  // box holds a run of numbers and its smallest one settles the ties.
  const std::uint32_t middle = begin + (end - begin) / 2;
  // A partition is enough, since order within a half does not matter: a run of 100 puts its 50
  // smallest first.
  std::nth_element(order_.begin() + begin, order_.begin() + middle, order_.begin() + end,
                   [&](std::uint32_t l, std::uint32_t r) {
                     const double cl = Coordinate(poles_[l], axis);
                     const double cr = Coordinate(poles_[r], axis);
                     return cl < cr || (cl == cr && l < r);
                   });
  node.left = static_cast<std::uint32_t>(nodes_.size());
  nodes_[self] = node;
  // Both children are reserved before either is built, so the right one is at left + 1. The root
  // holds index 0, which leaves 0 free to mark a leaf.
  nodes_.emplace_back();
  nodes_.emplace_back();
  Build(node.left, begin, middle);
  Build(node.left + 1, middle, end);
}

}  // namespace trelin
