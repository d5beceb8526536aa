/*
 * Empties Python's handles when the engine deletes what they point to. The engine's destruction
 * hook leads to forget(), which looks the address up in pybind11's table of instances and puts the
 * address of a placeholder in each handle found. Loaded sprites go in bulk through
 * forgetLoadedSprites(), which spares those noted by keepBuiltSprite() and points animations of
 * the others at the dead sprite.
 */
#include "Handles.h"

#include <cstddef>
#include <memory>
#include <typeinfo>
#include <unordered_set>
#include <vector>

#include <pybind11/pybind11.h>

#include <orvik/resources/Sprite.h>
#include <orvik/world/Object.h>

namespace py = pybind11;

namespace ovpy {

namespace {

std::unordered_set<const ov::Sprite*>& builtSprites() {
  static std::unordered_set<const ov::Sprite*> sprites;
  return sprites;
}

void forgetObject(ov::Object* p_o) { Handles::forget(p_o); }

void forgetLoadedSprite(ov::Animation& animation) {
  ov::Sprite* p_sprite = animation.getSprite();
  if (p_sprite && p_sprite != Handles::deadSprite() && !Handles::isBuiltSprite(p_sprite))
    animation.setSprite(Handles::deadSprite());
}

void empty(py::detail::instance* inst, const void* address) {
  // An instance whose class has several bound bases holds several values; only the one at this
  // address is emptied.
  for (auto v_h : py::detail::values_and_holders(inst)) {
    if (v_h.value_ptr() != address)
      continue;
    // Deregistering needs the old address, so it comes before the value is replaced. An entry left
    // behind would tie a new thing at a reused address to this dead handle.
    if (v_h.instance_registered()) {
      py::detail::deregister_instance(inst, v_h.value_ptr(), v_h.type);
      v_h.set_instance_registered(false);
    }
    // Not null, which pybind11 would take for a value still to be made. The holder never
    // deletes, so the instance goes without touching it.
    v_h.value_ptr() = Handles::emptied();
  }
}

}  // namespace

void* Handles::emptied() {
  alignas(std::max_align_t) static char nothing;
  return &nothing;
}

void Handles::release(py::detail::value_and_holder& v_h) {
  // Clearing the flag alone runs no holder destructor, and the engine's thing is left as it is.
  v_h.set_holder_constructed(false);
  if (v_h.value_ptr() != emptied())
    v_h.value_ptr() = nullptr;
}

void Handles::install() { ov::Object::setDestructionHook(forgetObject); }

void Handles::forget(const void* address) {
  // Objects may still be deleted after the interpreter has ended, when its table can no longer be
  // used.
  if (!Py_IsInitialized())
    return;
  auto& registered = py::detail::get_internals().registered_instances;
  auto range = registered.equal_range(address);
  // Collected first, since empty() erases entries from the table and would invalidate the
  // iterators of this walk.
  std::vector<py::detail::instance*> found;
  for (auto it = range.first; it != range.second; ++it)
    found.push_back(it->second);
  for (py::detail::instance* inst : found)
    empty(inst, address);
}

void Handles::forgetLoadedSprites() {
  auto& registered = py::detail::get_internals().registered_instances;
  // The sprites are only noted during the walk, for forget() changes the table being walked.
  // Animations are changed in place, which leaves the table as it is.
  std::vector<const void*> loaded;
  for (auto& entry : registered) {
    for (auto* type : py::detail::all_type_info(Py_TYPE(entry.second))) {
      if (*type->cpptype == typeid(ov::Sprite) &&
          !builtSprites().count(static_cast<const ov::Sprite*>(entry.first)))
        loaded.push_back(entry.first);
      if (*type->cpptype == typeid(ov::Animation))
        forgetLoadedSprite(*static_cast<ov::Animation*>(const_cast<void*>(entry.first)));
    }
  }
  for (const void* address : loaded)
    forget(address);
}

ov::Sprite* Handles::deadSprite() {
  static ov::Sprite dead(1);
  return &dead;
}

bool Handles::isBuiltSprite(const ov::Sprite* p_sprite) { return builtSprites().count(p_sprite) > 0; }

ov::Sprite* Handles::keepBuiltSprite(ov::Sprite* p_sprite) {
  static std::vector<std::unique_ptr<ov::Sprite>> kept;
  kept.emplace_back(p_sprite);
  builtSprites().insert(p_sprite);
  return p_sprite;
}

}  // namespace ovpy
