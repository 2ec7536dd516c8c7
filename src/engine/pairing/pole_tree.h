#pragma once
// The poles of a run in a k-d tree over their positions (x, y and height), for the neighbour
// searches: from one pole it visits the others in increasing order of their distance (ties to
// the smaller pole number), looking only into the boxes that can still hold the next one. So a
// search costs about log n whatever the density: poles packed closely, all at one point, or
// half of them far away all cost the same. Boxes are bounded with the very operations of
// PoleDistance, in its order, so that no pole the all-pairs search would take is left out by
// rounding.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/records/pole_table.h"

namespace trelin {

class PoleTree {
 public:
  struct Box {
    double lo[3], hi[3];  // x, y, height
  };

  explicit PoleTree(const PoleTable& poles);

  // The poles with a coordinate that is not finite: they are in no box and no search visits
  // them. Their distance to any pole is infinite or not a number.
  const std::vector<std::uint32_t>& Unplaced() const { return unplaced_; }
  // The placed poles in the order of the tree: each box's poles one after another.
  const std::vector<std::uint32_t>& Order() const { return order_; }

  // One search at a time per object; each thread has its own.
  class Search {
   public:
    explicit Search(const PoleTree& tree) : tree_(tree) {}
    // Calls `offer(j, d)` for the poles j != i of the tree with minDistance <= d <= maxDistance,
    // d = PoleDistance(pole i, pole j), box by box, the nearer box first, leaving out every box
    // for which `useful(box, least, smallest)` is false: `least` is the least distance into
    // the box and `smallest` its smallest pole number, so that a pole of the box is never
    // nearer than `least` and, at `least`, never of a smaller number. Pole i must be placed.
    template <typename Offer, typename Useful>
    void Around(std::int64_t i, double minDistance, double maxDistance, Offer&& offer,
                Useful&& useful);
    // The two smallest (d, j) into `best`, kept as Choices::OfferAnyOrder keeps them.
    template <typename Best>
    void NearestTwo(std::int64_t i, double minDistance, double maxDistance, Best& best) {
      Around(
          i, minDistance, maxDistance, [&](std::int64_t j, double d) { best.OfferAnyOrder(j, d); },
          [&](const Box&, double least, std::uint32_t smallest) {
            return best.count < 2 || least < best.secondD ||
                   (least == best.secondD && smallest < best.second);
          });
    }

   private:
    struct Entry {
      double least;
      std::uint32_t smallest, node;
      bool operator<(const Entry& o) const {
        return least < o.least || (least == o.least && smallest < o.smallest);
      }
    };
    const PoleTree& tree_;
    std::vector<Entry> stack_;
  };

 private:
  static constexpr std::uint32_t kPole = 0xFFFFFFFFu;
  // Whether a squared distance is so far below `limit` squared that its root, however
  // rounded, is below `limit` too; never for limits whose square does not fit a double.
  struct Below {
    explicit Below(double limit)
        : square(limit > 0 && limit < 1e150 ? limit * limit * (1 - 1e-9) : 0) {}
    bool operator()(double squared) const { return squared < square; }
    double square;
  };
  // A placed pole's position, kept in the order of the tree so that a box's poles lie together.
  struct Place {
    double x, y, z;
  };
  struct Node {
    Box box;
    std::uint32_t begin, end;  // the poles in order_, for a leaf
    std::uint32_t left = 0;    // children left and left + 1; 0 for a leaf
    std::uint32_t smallest;    // the smallest pole number in the box
  };
  void Build(std::uint32_t self, std::uint32_t begin, std::uint32_t end);
  // The least distance PoleDistance can give from `p` into `box`, and the square of the
  // greatest, by its operations in its order: each rounds monotonically, so no pole of the box
  // gives a distance outside.
  static double LeastDistance(const Pole& p, const Box& box) {
    const double x = Nearest(box.lo[0] - p.x, box.hi[0] - p.x);
    const double y = Nearest(box.lo[1] - p.y, box.hi[1] - p.y);
    const double z = Nearest(box.lo[2] - p.z, box.hi[2] - p.z);
    return std::sqrt(x * x + y * y + z * z);
  }
  static double GreatestSquared(const Pole& p, const Box& box) {
    const double x = Farthest(box.lo[0] - p.x, box.hi[0] - p.x);
    const double y = Farthest(box.lo[1] - p.y, box.hi[1] - p.y);
    const double z = Farthest(box.lo[2] - p.z, box.hi[2] - p.z);
    return x * x + y * y + z * z;
  }
  // Of the differences over [lo, hi] (lo and hi taken from the same coordinate): the one
  // nearest to 0, and the largest in size.
  static double Nearest(double lo, double hi) { return lo > 0 ? lo : hi < 0 ? hi : 0; }
  static double Farthest(double lo, double hi) { return std::max(std::fabs(lo), std::fabs(hi)); }

  const PoleTable& poles_;
  std::vector<std::uint32_t> order_;
  std::vector<Place> places_;  // of order_
  std::vector<Node> nodes_;
  std::vector<std::uint32_t> unplaced_;
};

inline bool IsPlaced(const Pole& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

template <typename Offer, typename Useful>
void PoleTree::Search::Around(std::int64_t i, double minDistance, double maxDistance, Offer&& offer,
                              Useful&& useful) {
  if (tree_.nodes_.empty()) return;
  const Pole& from = tree_.poles_[static_cast<std::size_t>(i)];
  // Squared distances well below the minimum tell a pole inside it without a root.
  const Below inside(minDistance);
  auto entry = [&](std::uint32_t n) {
    return Entry{LeastDistance(from, tree_.nodes_[n].box), tree_.nodes_[n].smallest, n};
  };
  stack_.clear();
  stack_.push_back(entry(0));
  while (!stack_.empty()) {
    const Entry e = stack_.back();
    stack_.pop_back();
    const Node& node = tree_.nodes_[e.node];
    if (!(e.least <= maxDistance) || !useful(node.box, e.least, e.smallest)) continue;
    if (e.least < minDistance && inside(GreatestSquared(from, node.box))) continue;
    if (node.left != 0) {
      Entry a = entry(node.left), b = entry(node.left + 1);
      if (b < a) std::swap(a, b);
      stack_.push_back(b);  // the farther one after
      stack_.push_back(a);
      continue;
    }
    for (std::uint32_t k = node.begin; k < node.end; ++k) {
      const Place& to = tree_.places_[k];
      const double dx = to.x - from.x, dy = to.y - from.y, dz = to.z - from.z;
      const double squared = dx * dx + dy * dy + dz * dz;
      if (inside(squared)) continue;
      const std::uint32_t j = tree_.order_[k];
      const double d = std::sqrt(squared);  // PoleDistance, by its very operations
      if (j != i && minDistance <= d && d <= maxDistance) offer(static_cast<std::int64_t>(j), d);
    }
  }
}

}  // namespace trelin
