/*
 * Sorts the placed poles by grid cell into one list, with a level of cells over it, then halves
 * the cell numbers again and again for the coarser levels. Exact queries (PolesIn, and Nearest
 * through it) go from the finest cells to the list; a view from far picks a level with LevelFor
 * and takes its cells from CellsIn. The row-by-row order of each level is what building the next
 * one relies on.
 */
#include "plan/pole_index.h"

#include <algorithm>
#include <cmath>

#include "plan/grid_cells.h"

namespace trelin::plan {

std::uint32_t PoleCell::Poles() const {
  std::uint32_t n = 0;
  for (std::uint32_t c : counts) n += c;
  return n;
}

namespace {

struct Keyed {
  std::uint64_t key;
  std::uint32_t pole;
};

// Equal keys fall back to the pole index, so the order within a cell does not depend on the sort.
bool KeyedLess(const Keyed& a, const Keyed& b) {
  return a.key != b.key ? a.key < b.key : a.pole < b.pole;
}

// The end of the row of cells that begins at `from`.
std::size_t RowEnd(const std::vector<PoleCell>& cells, std::size_t from) {
  const std::int32_t row = cells[from].cy;
  while (from < cells.size() && cells[from].cy == row) ++from;
  return from;
}

}  // namespace

// Stops at a single cell, or at none when no pole is placed; level 0 exists in either case.
PoleIndex::PoleIndex(const std::vector<PlanPole>& poles) : poles_(poles) {
  BuildBase();
  while (levels_.back().size() > 1 && Levels() < kMaxLevels) BuildLevel(levels_.back());
}

double PoleIndex::CellSize(int level) {
  return std::ldexp(kBaseCell, level);
}

// A strict order over distinct poles, so a cell shows the same pole in whatever order its parts
// are merged.
bool PoleIndex::Shows(std::uint32_t a, std::uint32_t b) const {
  const auto sa = poles_[a].state, sb = poles_[b].state;
  return sa != sb ? sa > sb : a < b;
}

void PoleIndex::Merge(PoleCell& into, const PoleCell& cell) const {
  if (Shows(cell.shown, into.shown)) into.shown = cell.shown;
  for (int s = 0; s < kStateCount; ++s) into.counts[s] += cell.counts[s];
}

void PoleIndex::BuildBase() {
  std::vector<Keyed> keyed;
  keyed.reserve(poles_.size());
  for (std::size_t i = 0; i < poles_.size(); ++i) {
    const PlanPole& p = poles_[i];
    if (!p.placed) continue;
    keyed.push_back(
        {CellKey(CellOf(p.x, kBaseCell), CellOf(p.y, kBaseCell)), static_cast<std::uint32_t>(i)});
  }
  std::sort(keyed.begin(), keyed.end(), KeyedLess);
  std::vector<PoleCell> cells;
  items_.resize(keyed.size());
  for (std::size_t k = 0; k < keyed.size(); ++k) {
    const std::uint32_t pole = keyed[k].pole;
    items_[k] = pole;
    const PlanPole& p = poles_[pole];
    // A cell of one pole. Merge leaves `first` alone, so a cell keeps the entry it was opened
    // with: two poles in one cell and a third in the next give cells with `first` 0 and 2.
    PoleCell one{CellOf(p.x, kBaseCell), CellOf(p.y, kBaseCell), pole,
                 static_cast<std::uint32_t>(k)};
    one.counts[static_cast<int>(p.state)] = 1;
    if (k == 0 || keyed[k].key != keyed[k - 1].key)
      cells.push_back(one);
    else
      Merge(cells.back(), one);
  }
  levels_.push_back(std::move(cells));
}

void PoleIndex::BuildLevel(const std::vector<PoleCell>& finer) {
  // Halving a cell number rounds down, negative ones too (arithmetic shift): a row of parents
  // is two rows of children, merged by their halved columns, so no copy needs sorting.
  std::vector<PoleCell> cells;
  cells.reserve(finer.size() / 2);
  const std::size_t n = finer.size();
  for (std::size_t at = 0; at < n;) {
    // The next occupied row joins only if it has the same parent: rows 2 and 3 both halve to 1,
    // but 3 and 4 to 1 and 2.
    const std::size_t mid = RowEnd(finer, at);
    const std::size_t end =
        mid < n && finer[mid].cy >> 1 == finer[at].cy >> 1 ? RowEnd(finer, mid) : mid;
    for (std::size_t p = at, q = mid; p < mid || q < end;) {
      const bool first = q >= end || (p < mid && finer[p].cx >> 1 <= finer[q].cx >> 1);
      PoleCell c = finer[first ? p++ : q++];
      c.cx >>= 1;
      c.cy >>= 1;
      // Only level 0 points into the list of poles. Children of one parent come out next to each
      // other, so comparing with the last cell finds them all.
      c.first = 0;
      if (!cells.empty() && cells.back().cx == c.cx && cells.back().cy == c.cy)
        Merge(cells.back(), c);
      else
        cells.push_back(c);
    }
    at = end;
  }
  // `finer` is an element of levels_, which this may reallocate, so it comes after the last read
  // of `finer`.
  levels_.push_back(std::move(cells));
}

void PoleIndex::PolesIn(const PlanRect& rect, std::vector<std::uint32_t>& out) const {
  const std::vector<PoleCell>& base = levels_[0];
  ForCellsIn(base, CellRange(rect, kBaseCell), [&](const PoleCell& c) {
    // The cell's position in level 0 gives its successor, whose `first` ends this cell's entries;
    // the last cell runs to the end of the list.
    const std::size_t at = static_cast<std::size_t>(&c - base.data());
    const std::size_t end = at + 1 < base.size() ? base[at + 1].first : items_.size();
    for (std::size_t k = c.first; k < end; ++k) {
      const PlanPole& p = poles_[items_[k]];
      if (rect.Contains(p.x, p.y)) out.push_back(items_[k]);
    }
  });
}

// At 4 units per pixel and marks 10 pixels apart the limit is 40 units: log2(40 / 16) is about
// 1.3, so level 1 with cells of 32. The negated test also sends NaN to -1.
int PoleIndex::LevelFor(double unitsPerPixel, double markPixels) const {
  const double widest = unitsPerPixel * markPixels;
  if (!(widest >= kBaseCell)) return -1;
  const int level = static_cast<int>(std::floor(std::log2(widest / kBaseCell)));
  return std::min(level, Levels() - 1);
}

void PoleIndex::CellsIn(int level, const PlanRect& rect, std::vector<const PoleCell*>& out) const {
  if (level < 0 || level >= Levels()) return;
  ForCellsIn(levels_[static_cast<std::size_t>(level)], CellRange(rect, CellSize(level)),
             [&](const PoleCell& c) { out.push_back(&c); });
}

std::int64_t PoleIndex::Nearest(PlanPoint point, double radius) const {
  std::vector<std::uint32_t> near;
  PolesIn(SquareAround(point, radius), near);
  std::int64_t best = -1;
  double bestDistance = radius * radius;
  for (std::uint32_t i : near) {
    const double dx = poles_[i].x - point.x, dy = poles_[i].y - point.y;
    const double d = dx * dx + dy * dy;
    // The square's corners lie beyond the radius, hence the distance test. A pole at exactly
    // `radius` still counts while none is found, and the index settles ties because PolesIn has no
    // set order.
    if (d < bestDistance || (d == bestDistance && (best < 0 || i < best))) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace trelin::plan
