#ifndef OVPY_HANDLES_H
#define OVPY_HANDLES_H

#include <string>

#include <pybind11/pybind11.h>

#include <orvik/resources/Animation.h>

#include "Errors.h"

namespace ov {
class Sprite;
}  // namespace ov

namespace ovpy {

/// Python's handles to engine things that the engine, not Python, deletes: objects (the world)
/// and loaded sprites (the resource manager). A handle never owns its thing. When the thing
/// goes, every handle to it is emptied, so that using it raises ReferenceError instead of
/// touching freed memory. An animation is Python's own, but it points to a sprite: when that
/// sprite goes, the animation points to the dead sprite instead, and using it raises too.
class Handles {
 public:
  /// Empties the handles of every object as the world deletes it.
  static void install();

  /// Empties every handle to the thing at `address`.
  static void forget(const void* address);

  /// Empties the handles of the sprites that the resource manager has freed, and gives Python's
  /// animations of them the dead sprite: every sprite but those built in Python, which live
  /// until the program ends.
  static void forgetLoadedSprites();

  /// What an animation whose sprite has been freed points to: an empty sprite of its own, so
  /// that a copy of the animation that reaches the engine draws nothing instead of freed memory.
  static ov::Sprite* deadSprite();

  /// Keeps a sprite built in Python for the rest of the program.
  static ov::Sprite* keepBuiltSprite(ov::Sprite* p_sprite);

  /// Whether the sprite was built in Python.
  static bool isBuiltSprite(const ov::Sprite* p_sprite);

  /// What an emptied handle holds: an address that is no engine thing, which no call reaches.
  static void* emptied();

  /// Lets go of a handle's thing without deleting it, as pybind11 does when the handle goes or
  /// before __init__ runs again; an emptied handle keeps what it holds, so that __init__ can
  /// refuse to make it anew. For the classes whose things the engine owns.
  static void release(pybind11::detail::value_and_holder& v_h);

  /// `p` itself; ReferenceError, naming the call `what`, when its handle has been emptied;
  /// TypeError when it is None.
  template <typename T>
  static T* live(T* p, const char* what) {
    if (!p)
      throw pybind11::type_error(std::string(what) + ": expected an orvik " + kind(p) + ", not None");
    if (static_cast<const void*>(p) == emptied())
      throw DeadHandle(std::string(what) + ": the engine has deleted this " + kind(p) + "; its handle is empty");
    return p;
  }

  /// `a` itself; ReferenceError when the sprite it played has been freed.
  static const ov::Animation& live(const ov::Animation& a, const char* what) {
    if (a.getSprite() == deadSprite())
      throw DeadHandle(std::string(what) + ": the engine has freed this animation's sprite");
    return a;
  }

 private:
  static const char* kind(const ov::Sprite*) { return "sprite"; }
  static const char* kind(const void*) { return "object"; }
};

}  // namespace ovpy

#endif
