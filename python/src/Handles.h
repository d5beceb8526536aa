#ifndef OVPY_HANDLES_H
#define OVPY_HANDLES_H

#include <string>

#include "Errors.h"

namespace ov {
class Sprite;
}  // namespace ov

namespace ovpy {

/// Python's handles to engine things that the engine, not Python, deletes: objects (the world)
/// and loaded sprites (the resource manager). A handle never owns its thing. When the thing
/// goes, every handle to it is emptied, so that using it raises ReferenceError instead of
/// touching freed memory.
class Handles {
 public:
  /// Empties the handles of every object as the world deletes it.
  static void install();

  /// Empties every handle to the thing at `address`.
  static void forget(const void* address);

  /// Empties the handles of the sprites that the resource manager has freed: every sprite but
  /// those built in Python, which live until the program ends.
  static void forgetLoadedSprites();

  /// Keeps a sprite built in Python for the rest of the program.
  static ov::Sprite* keepBuiltSprite(ov::Sprite* p_sprite);

  /// Whether the sprite was built in Python.
  static bool isBuiltSprite(const ov::Sprite* p_sprite);

  /// What an emptied handle holds: an address that is no engine thing, which no call reaches.
  static void* emptied();

  /// `p` itself; ReferenceError, naming the call `what`, when its handle has been emptied (or
  /// is null).
  template <typename T>
  static T* live(T* p, const char* what) {
    if (!p || static_cast<const void*>(p) == emptied())
      throw DeadHandle(std::string(what) + ": the engine has deleted this " + kind(p) +
                       "; its handle is empty");
    return p;
  }

 private:
  static const char* kind(const ov::Sprite*) { return "sprite"; }
  static const char* kind(const void*) { return "object"; }
};

}  // namespace ovpy

#endif
