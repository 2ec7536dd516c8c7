#pragma once
// The two sides of a pole along its track: +1 along its axis, -1 against it.
namespace trelin {

struct SideSet {
  bool along : 1 = false;
  bool against : 1 = false;
  bool Has(int side) const { return side > 0 ? along : against; }
  void Add(int side) {
    if (side > 0)
      along = true;
    else
      against = true;
  }
  void Add(SideSet other) {
    along = along || other.along;
    against = against || other.against;
  }
};

}  // namespace trelin
