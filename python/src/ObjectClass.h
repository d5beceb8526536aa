#ifndef OVPY_OBJECT_CLASS_H
#define OVPY_OBJECT_CLASS_H

#include <memory>
#include <string>

#include <pybind11/pybind11.h>

#include <orvik/world/Object.h>

#include "Checked.h"
#include "Guard.h"
#include "ObjectHandle.h"
#include "PythonSelf.h"

namespace ovpy {

/// The Python class of an engine object class. Python never deletes an object: the world owns
/// it, and its handles are emptied when the world deletes it (see Handles).
template <typename T, typename... Bases>
using ObjectClass = pybind11::class_<T, Bases..., std::unique_ptr<T, pybind11::nodelete>>;

/// Makes the engine object, which enters the world at once: the class itself for the class
/// itself, the Python-calling `Alias` for a Python subclass, which then keeps its Python self.
/// An abstract class (null `Cpp` maker) can only be made through a subclass. `extra` names the
/// parameters and documents them.
template <typename Cpp, typename Alias, typename... Args, typename Class, typename... Extra>
void defineInit(Class& cls, const char* name, const Extra&... extra) {
  pybind11::detail::get_type_info(typeid(Cpp))->dealloc = Handles::release;
  cls.def(
      "__init__",
      [name](pybind11::detail::value_and_holder& v_h, Args... args) {
        if (v_h.value_ptr() == Handles::emptied())
          throw DeadHandle(std::string(name) + ".__init__: the engine has deleted this object; its handle stays empty");
        Guard::requireStarted(name);
        if (Py_TYPE(v_h.inst) == v_h.type->type) {
          if constexpr (std::is_abstract_v<Cpp>)
            throw pybind11::type_error(std::string(name) + " is abstract: subclass it in Python");
          else
            v_h.value_ptr() = new Cpp(args...);
        } else {
          auto* p_alias = new Alias(args...);
          p_alias->adopt(reinterpret_cast<PyObject*>(v_h.inst));
          v_h.value_ptr() = p_alias;
        }
      },
      pybind11::detail::is_new_style_constructor(), extra...);
}

/// event_handler and draw as Python calls them: the class's own operation, not a Python
/// override, so that an override may call it through super(); on an object made in C++, the
/// object's own, whatever its class.
template <typename Cpp, typename Class>
void defineOverridable(Class& cls) {
  cls.def("event_handler", [](Cpp* self, const ov::Event* p_e) {
    if (!p_e)
      throw pybind11::type_error("event_handler: the event must not be None");
    return guarded(self, "Object.event_handler", [&](Cpp* p) {
      return dynamic_cast<PythonSelf*>(p) ? p->Cpp::eventHandler(p_e) : p->eventHandler(p_e);
    });
  }, pybind11::arg("event"), "Called with every event the object gets: 1 when it handled it, else 0 (or None).");
  cls.def("draw", [](Cpp* self) {
    return guarded(self, "Object.draw",
                   [](Cpp* p) { return dynamic_cast<PythonSelf*>(p) ? p->Cpp::draw() : p->draw(); });
  }, "Called every frame to draw the object; the engine's own draws its animation and shape.");
  pybind11::object methods = cls.attr("__dict__");
  PythonSelf::noteEngineMethod(PythonSelf::EVENT_HANDLER, methods["event_handler"].ptr());
  PythonSelf::noteEngineMethod(PythonSelf::DRAW, methods["draw"].ptr());
}

/// The engine objects of a list, as a Python list of their handles.
ObjectHandles toList(const ov::ObjectList& objects);

}  // namespace ovpy

#endif
