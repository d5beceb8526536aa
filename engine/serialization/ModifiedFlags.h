#ifndef OV_MODIFIED_FLAGS_H
#define OV_MODIFIED_FLAGS_H

#include <array>

namespace ov {

/// One flag per attribute of a scoped enumeration with `COUNT` values: has the attribute
/// changed since it was last written as attribute text. Every flag starts set.
template <typename Attribute, int COUNT>
class ModifiedFlags {
 public:
  ModifiedFlags() { flags.fill(true); }

  bool& operator[](Attribute attribute) { return flags[static_cast<size_t>(attribute)]; }
  bool operator[](Attribute attribute) const { return flags[static_cast<size_t>(attribute)]; }

  /// The flag of `attribute`; false for a value outside the enumeration.
  bool isSet(Attribute attribute) const {
    int index = static_cast<int>(attribute);
    return index >= 0 && index < COUNT && flags[static_cast<size_t>(index)];
  }

  /// The flags in the enumeration's order.
  const bool* data() const { return flags.data(); }

 private:
  std::array<bool, COUNT> flags;
};

}  // namespace ov

#endif
