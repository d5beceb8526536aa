#ifndef OVPY_CASTERS_H
#define OVPY_CASTERS_H

#include <type_traits>

#include <pybind11/pybind11.h>

#include <orvik/resources/Animation.h>
#include <orvik/resources/Music.h>
#include <orvik/resources/Sound.h>
#include <orvik/world/SceneGraph.h>

#include "Guard.h"
#include "Handles.h"

namespace ovpy {

/// The engine things that Python reaches through their own methods, bound without a guard of
/// their own: each is checked as Python hands it to C++, as the object or as an argument.
template <typename T>
struct IsCheckedThing
    : std::bool_constant<std::is_same_v<T, ov::Animation> || std::is_same_v<T, ov::Sound> ||
                         std::is_same_v<T, ov::Music> || std::is_same_v<T, ov::SceneGraph>> {};

/// Its name in messages.
template <typename T>
const char* thingName() {
  if constexpr (std::is_same_v<T, ov::Animation>)
    return "Animation";
  else if constexpr (std::is_same_v<T, ov::Sound>)
    return "Sound";
  else if constexpr (std::is_same_v<T, ov::Music>)
    return "Music";
  else
    return "SceneGraph";
}

}  // namespace ovpy

namespace pybind11::detail {

/// Hands such a thing to C++ only on the engine's thread, and an animation only while its
/// sprite lives (see Handles).
template <typename T>
class type_caster<T, std::enable_if_t<ovpy::IsCheckedThing<T>::value>> : public type_caster_base<T> {
 public:
  bool load(handle source, bool convert) {
    if (!type_caster_base<T>::load(source, convert))
      return false;
    if (!this->value)
      return true;
    ovpy::Guard::checkThread(ovpy::thingName<T>());
    if constexpr (std::is_same_v<T, ov::Animation>)
      ovpy::Handles::live(*static_cast<const ov::Animation*>(this->value), "Animation");
    return true;
  }
};

}  // namespace pybind11::detail

#endif
