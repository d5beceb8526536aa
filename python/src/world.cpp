// The world: vectors and boxes, objects and the world manager that owns them.

#include <optional>

#include <pybind11/operators.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <orvik/core/ObjectListIterator.h>
#include <orvik/world/Box.h>
#include <orvik/world/Geometry.h>
#include <orvik/world/Object.h>
#include <orvik/world/SceneGraph.h>
#include <orvik/world/Vector.h>
#include <orvik/world/WorldManager.h>

#include "Bind.h"
#include "Bindings.h"
#include "Guard.h"
#include "ObjectClass.h"

namespace py = pybind11;

namespace ovpy {

// Registers the engine's world with Python: vectors, boxes and geometry functions first, then the
// Object base class, the scene graph and the world manager. The engine owns the objects and Python
// holds references that can outlive them, so a call that takes an object checks the handle before
// the engine uses the pointer. Calls on the manager also require a started engine, and groups of
// objects come back as Python lists through toList. bindGeometry and bindWorld are the entry
// points; being separate, they let Vector and Box be registered ahead of other types whose
// signatures mention them.
ObjectHandles toList(const ov::ObjectList& objects) {
  ObjectHandles list;
  // The iterator works through a pointer to the list, so the list must outlive the loop. A
  // temporary passed straight into toList does, since it lives until the end of the caller's full
  // expression.
  ov::ObjectListIterator it(&objects);
  // The reference policy leaves ownership with the engine: pybind11 hands back the wrapper an
  // object already has or makes a non-owning one, so dropping the Python list deletes no object.
  // The result is a snapshot, which a script can loop over while it marks objects for deletion. An
  // empty engine list gives an empty Python list.
  for (it.first(); !it.isDone(); it.next())
    list.append(py::cast(it.currentObject(), py::return_value_policy::reference));
  return list;
}

namespace {

std::string vectorText(const ov::Vector& v) {
  return "Vector(" + py::repr(py::float_(v.getX())).cast<std::string>() + ", " +
         py::repr(py::float_(v.getY())).cast<std::string>() + ")";
}

void bindVectorAndBox(py::module_& m) {
  // Vector is mutable and compares by value. pybind11 sets __hash__ to None for a class that
  // defines __eq__ without __hash__, so vectors cannot be dictionary keys or set members. The
  // in-place sum changes the vector itself, which every holder of that Python object sees.
  // Pickling stores the tuple (x, y), and the two lambdas must keep the same order, or a restored
  // vector would have its parts swapped.
  py::class_<ov::Vector>(m, "Vector", "A position or a direction in the world, in cells.")
      .def(py::init<>(), "The vector (0, 0).")
      .def(py::init<float, float>(), py::arg("x"), py::arg("y"), "The vector (x, y).")
      .def("get_x", &ov::Vector::getX, "The horizontal part.")
      .def("get_y", &ov::Vector::getY, "The vertical part, growing downwards.")
      .def("set_x", &ov::Vector::setX, py::arg("x"), "Sets the horizontal part.")
      .def("set_y", &ov::Vector::setY, py::arg("y"), "Sets the vertical part.")
      .def("set_xy", &ov::Vector::setXY, py::arg("x"), py::arg("y"), "Sets both parts.")
      .def_property("x", &ov::Vector::getX, &ov::Vector::setX, "The horizontal part.")
      .def_property("y", &ov::Vector::getY, &ov::Vector::setY, "The vertical part, growing downwards.")
      .def("get_magnitude", &ov::Vector::getMagnitude, "The vector's length.")
      .def("normalize", &ov::Vector::normalize, "Scales the vector to length 1; the zero vector stays as it is.")
      .def("scale", &ov::Vector::scale, py::arg("factor"), "Multiplies both parts by `factor`.")
      .def(py::self + py::self, py::arg("other"), "The sum of the two vectors.")
      .def(py::self - py::self, py::arg("other"), "The difference of the two vectors.")
      .def(py::self += py::self, py::arg("other"), "Adds `other` to this vector.")
      .def(py::self == py::self, py::arg("other"), "Whether both parts are equal.")
      .def(py::self != py::self, py::arg("other"), "Whether a part differs.")
      .def("__repr__", &vectorText)
      .def(py::pickle([](const ov::Vector& v) { return py::make_tuple(v.getX(), v.getY()); },
                      [](py::tuple t) { return ov::Vector(t[0].cast<float>(), t[1].cast<float>()); }));
  // Box defines only equality; Python 3 derives != from it by negation. As with Vector, this
  // leaves boxes unhashable. The constructor takes the corner as a Vector, so a script writes
  // Box(Vector(0, 0), 3, 1) for a box three cells wide and one high.
  py::class_<ov::Box>(m, "Box", "A rectangle in the world: a top-left corner and its extents, in cells.")
      .def(py::init<>(), "An empty box at (0, 0).")
      .def(py::init<ov::Vector, float, float>(), py::arg("corner"), py::arg("horizontal"), py::arg("vertical"),
           "The box of top-left `corner`, `horizontal` cells wide and `vertical` high.")
      .def("get_corner", &ov::Box::getCorner, "The top-left corner.")
      .def("set_corner", &ov::Box::setCorner, py::arg("corner"), "Sets the top-left corner.")
      .def("get_horizontal", &ov::Box::getHorizontal, "The width, in cells.")
      .def("set_horizontal", &ov::Box::setHorizontal, py::arg("horizontal"), "Sets the width, in cells.")
      .def("get_vertical", &ov::Box::getVertical, "The height, in cells.")
      .def("set_vertical", &ov::Box::setVertical, py::arg("vertical"), "Sets the height, in cells.")
      .def(py::self == py::self, py::arg("other"), "Whether corner and extents are equal.")
      .def("__repr__", [](const ov::Box& b) {
        // The corner goes through vectorText, so the text nests one constructor call in another
        // and can be pasted back into a script: "Box(Vector(0.0, 0.0), 3.0, 1.0)".
        return "Box(" + vectorText(b.getCorner()) + ", " + py::repr(py::float_(b.getHorizontal())).cast<std::string>() +
               ", " + py::repr(py::float_(b.getVertical())).cast<std::string>() + ")";
      });

  m.def("box_contains_position", &ov::boxContainsPosition, py::arg("box"), py::arg("position"),
        "Whether `position` lies within `box`.");
  m.def("box_intersects_box", &ov::boxIntersectsBox, py::arg("a"), py::arg("b"), "Whether the two boxes overlap.");
  m.def("distance", &ov::distance, py::arg("a"), py::arg("b"), "The distance between two positions.");
  m.def("value_in_range", &ov::valueInRange, py::arg("value"), py::arg("low"), py::arg("high"),
        "Whether `value` lies between `low` and `high`, both included.");
  // Two overloads share this name and pybind11 tells them apart by the number of arguments. With
  // one argument the object's current position is used: a box with corner (-1, -1) and extents 3
  // by 3 on an object at (10, 5) comes out with corner (9, 4) and the same extents.
  m.def(
      "get_world_box",
      [](const ov::Object* p_o) {
        return guarded(p_o, "get_world_box", [](const ov::Object* p) { return ov::getWorldBox(p); });
      },
      py::arg("obj"), "The object's box placed at its position, in world cells.");
  // This form answers where the box would be without moving the object. `where` is captured by
  // reference, which holds because guarded runs the lambda before this call returns.
  m.def(
      "get_world_box",
      [](const ov::Object* p_o, ov::Vector where) {
        return guarded(p_o, "get_world_box", [&](const ov::Object* p) { return ov::getWorldBox(p, where); });
      },
      py::arg("obj"), py::arg("where"), "The object's box placed at `where`, in world cells.");
  // Both conversions depend on where the view currently lies, so the same position can give
  // another result after the view has moved. They go through onEngineThread, while the functions
  // above that work on their arguments alone are bound directly.
  m.def("world_to_view", onEngineThread(&ov::worldToView, "world_to_view"), py::arg("world_pos"), "A world position as a position in the view.");
  m.def("view_to_world", onEngineThread(&ov::viewToWorld, "view_to_world"), py::arg("view_pos"), "A view position as a position in the world.");
  m.def(
      "get_normal",
      [](const ov::Object* p_mover, const ov::Object* p_other) {
        // guarded receives just the mover, so the second object needs this check of its own. It
        // has to come first, because the lambda passes p_other on to the engine as it is.
        Handles::live(p_other, "get_normal");
        return guarded(p_mover, "get_normal", [&](const ov::Object* p) { return ov::getNormal(p, p_other); });
      },
      py::arg("mover"), py::arg("other"), "The normal of the side of `other` that `mover` meets.");
}

void bindObject(py::module_& m) {
  // The enums are registered before Object because pybind11 writes a method's signature when the
  // method is defined: a type it does not know yet would show up in the help text under its C++
  // name. The values are not exported to the module, so scripts write Solidness.HARD.
  py::enum_<ov::Solidness>(m, "Solidness", "How an object takes part in collisions: HARD and SOFT collide, SPECTRAL never.")
      .value("HARD", ov::Solidness::HARD)
      .value("SOFT", ov::Solidness::SOFT)
      .value("SPECTRAL", ov::Solidness::SPECTRAL);
  py::enum_<ov::ObjectAttribute> attributes(m, "ObjectAttribute", "An attribute that objects serialize, for is_modified().");
  // The first entry spells out std::pair and so fixes the element type; the bare braces after it
  // are converted to that type. An attribute added to the engine's enum also needs an entry here
  // before a script can name it in is_modified().
  for (auto [name, value] : {std::pair{"ID", ov::ObjectAttribute::ID}, {"ACTIVE", ov::ObjectAttribute::ACTIVE},
                             {"VISIBLE", ov::ObjectAttribute::VISIBLE}, {"EVENTS", ov::ObjectAttribute::EVENTS},
                             {"BOX", ov::ObjectAttribute::BOX}, {"POSITION", ov::ObjectAttribute::POSITION},
                             {"TYPE", ov::ObjectAttribute::TYPE}, {"ANIMATION", ov::ObjectAttribute::ANIMATION},
                             {"ALTITUDE", ov::ObjectAttribute::ALTITUDE},
                             {"SOLIDNESS", ov::ObjectAttribute::SOLIDNESS},
                             {"NO_SOFT", ov::ObjectAttribute::NO_SOFT}, {"SPEED", ov::ObjectAttribute::SPEED},
                             {"DIRECTION", ov::ObjectAttribute::DIRECTION},
                             {"ACCELERATION", ov::ObjectAttribute::ACCELERATION},
                             {"SHAPE", ov::ObjectAttribute::SHAPE}, {"PATH", ov::ObjectAttribute::PATH},
                             {"FOLLOW_PATH", ov::ObjectAttribute::FOLLOW_PATH},
                             {"AVOID_COLLISIONS", ov::ObjectAttribute::AVOID_COLLISIONS}})
    attributes.value(name, value);
  // Python receives plain copies of the two limits. Assigning to the module attributes from a
  // script changes what the script reads, not what the engine enforces.
  m.attr("MAX_ALTITUDE") = ov::MAX_ALTITUDE;
  m.attr("MAX_OBJ_EVENTS") = ov::MAX_OBJ_EVENTS;

  ObjectClass<ov::Object> object(m, "Object",
                                 "The base of everything in the world; the world owns it from its __init__ on.");
  // Construction alone puts the object into the world, so a script need not keep the Python object
  // for the engine to go on using it. This is also why bindings that return objects use the
  // reference policy and never take ownership.
  defineInit<ov::Object, PythonObject<ov::Object>>(object, "Object", "Makes the object, which enters the world at once; RuntimeError before start_up().");
  defineOverridable<ov::Object>(object);
  // Calls bound with failing report refusal through their return code, which becomes an
  // EngineError; those bound with method hand their result back unchanged, which is why
  // deserialize still returns its 0. Choose between them by what the C++ return value means. The
  // static_casts on find_path and is_modified pick one C++ overload, since the address of an
  // overloaded method is ambiguous without them. The version of find_path that takes an object is
  // added separately below.
  Bind<decltype(object)>(object, "Object")
      .method("get_id", &ov::Object::getId, "A number unique in the program, from 1 in creation order.")
      .method("get_type", &ov::Object::getType, "The label that groups objects; \"(Undefined)\" until set.")
      .method("set_type", &ov::Object::setType, py::arg("type"), "Sets the label that groups objects.")
      .method("is_active", &ov::Object::isActive, "Inactive objects are not moved, collided, drawn or sent events.")
      .failing("set_active", &ov::Object::setActive, py::arg("active") = true, "Makes the object active or inactive.")
      .method("is_visible", &ov::Object::isVisible, "Only visible objects are drawn.")
      .failing("set_visible", &ov::Object::setVisible, py::arg("visible") = true, "Makes the object visible or not.")
      .method("get_box", &ov::Object::getBox, "The extent relative to the position, for collisions and view culling.")
      .method("set_box", &ov::Object::setBox, py::arg("box"), "Sets the extent relative to the position.")
      .method("get_drawn_box", &ov::Object::getDrawnBox, "The cells of the view the object's drawing covers.")
      .method("is_pointer_over", &ov::Object::isPointerOver, py::arg("pointer"),
              "Whether a pointer in view cells, as mouse events carry it, lies on what the object draws.")
      .method("get_position", &ov::Object::getPosition, "The position in the world, in cells.")
      .failing("set_position", &ov::Object::setPosition, py::arg("position"),
               "Jumps to `position`: no collision test, no out event.")
      .method("get_direction", &ov::Object::getDirection, "The direction of motion.")
      .method("set_direction", &ov::Object::setDirection, py::arg("direction"), "Sets the direction of motion, as given.")
      .method("get_speed", &ov::Object::getSpeed, "Cells moved per step along the direction.")
      .method("set_speed", &ov::Object::setSpeed, py::arg("speed"), "Sets the cells moved per step.")
      .method("get_velocity", &ov::Object::getVelocity, "The direction scaled by the speed.")
      .method("set_velocity", &ov::Object::setVelocity, py::arg("velocity"),
              "Sets speed and direction: the velocity's length and its normalised form.")
      .method("get_acceleration", &ov::Object::getAcceleration, "What is added to the velocity after every step.")
      .method("set_acceleration", &ov::Object::setAcceleration, py::arg("acceleration"),
              "Sets what is added to the velocity after every step.")
      .method("predict_position", &ov::Object::predictPosition, "Where the next step will try to move the object.")
      .method("get_altitude", &ov::Object::getAltitude, "The drawing layer, 0 to MAX_ALTITUDE; 2 by default.")
      .failing("set_altitude", &ov::Object::setAltitude, py::arg("altitude"),
               "Sets the drawing layer; EngineError outside 0 to MAX_ALTITUDE.")
      .method("get_solidness", &ov::Object::getSolidness, "How the object takes part in collisions; HARD by default.")
      .failing("set_solidness", &ov::Object::setSolidness, py::arg("solidness"),
               "Sets how the object takes part in collisions.")
      .method("is_solid", &ov::Object::isSolid, "True for HARD and SOFT objects.")
      .method("get_no_soft", &ov::Object::getNoSoft, "Whether the object may not move onto a SOFT object.")
      .method("set_no_soft", &ov::Object::setNoSoft, py::arg("no_soft") = true,
              "Keeps the object from moving onto SOFT objects, or lets it.")
      .method("get_avoid_collisions", &ov::Object::getAvoidCollisions,
              "Whether a HARD object slides along a HARD obstacle instead of stopping.")
      .method("set_avoid_collisions", &ov::Object::setAvoidCollisions, py::arg("avoid_collisions") = true,
              "Makes a HARD object slide along HARD obstacles, or stop at them.")
      .method("get_animation", &ov::Object::getAnimation, "A copy of the animation: the sprite played and how far.")
      .method("set_animation", &ov::Object::setAnimation, py::arg("animation"), py::arg("set_box") = false,
              "Copies the animation's state; with `set_box` the box becomes the animation's.")
      .failing("set_sprite", &ov::Object::setSprite, py::arg("label"),
               "Plays the loaded sprite of `label`, and takes its box; EngineError when none has the label.")
      .method("get_shape", &ov::Object::getShape, "The shape drawn after the animation.")
      .method("set_shape", &ov::Object::setShape, py::arg("shape"), "Sets the shape drawn after the animation.")
      .method("get_path", &ov::Object::getPath, "The waypoints the object follows while following is on.")
      .method("set_path", &ov::Object::setPath, py::arg("path"), "Sets the waypoints to follow.")
      .method("get_follow_path", &ov::Object::getFollowPath, "Whether each step walks the object along its path.")
      .method("set_follow_path", &ov::Object::setFollowPath, py::arg("follow_path"),
              "Walks the object along its path each step, or stops; turns it toward its waypoint.")
      .failing("find_path", static_cast<int (ov::Object::*)(ov::Vector)>(&ov::Object::findPath), py::arg("goal"),
               "Searches a path to `goal`, which the object follows once found; a PATH_EVENT tells the end.")
      .failing("register_interest", &ov::Object::registerInterest, py::arg("event_type"),
               "Sends the object events of `event_type`; EngineError when refused.")
      .failing("unregister_interest", &ov::Object::unregisterInterest, py::arg("event_type"),
               "Sends the object no more events of `event_type`; EngineError when not registered.")
      .method("get_event_count", &ov::Object::getEventCount, "How many event types the object is registered for.")
      .method("advance_path", &ov::Object::advancePath, "Walks the path one step.")
      .method("apply_acceleration", &ov::Object::applyAcceleration, "Adds the acceleration to the velocity.")
      .method("serialize", &ov::Object::serialize, py::arg("attr") = "",
              "The attribute text of the modified attributes (\"\"), all (\"ALL\") or those named (\"POSITION,TYPE,\").")
      .method("deserialize", &ov::Object::deserialize, py::arg("text"), "Applies an attribute text; always 0.")
      .method("is_modified", static_cast<bool (ov::Object::*)() const>(&ov::Object::isModified),
              "Whether any attribute changed since it was last serialized.")
      .method("is_modified", static_cast<bool (ov::Object::*)(ov::ObjectAttribute) const>(&ov::Object::isModified),
              py::arg("attribute"), "Whether the attribute changed since it was last serialized.");
  // This adds a second Python overload beside the one that takes a Vector; the argument's type
  // decides between them. It is written by hand because the target is an object too, and pybind11
  // turns None into a null pointer for such a parameter. The target is checked before the search
  // starts, and check then treats a failed search as the Vector form does.
  object.def(
      "find_path",
      [](ov::Object* self, const ov::Object* p_target) {
        Handles::live(p_target, "Object.find_path");
        guarded(self, "Object.find_path", [&](ov::Object* p) { check(p->findPath(p_target), "Object.find_path"); });
      },
      py::arg("target"), "Searches a path to the object `target`, ending where the two would touch.");
  // Taking the raw handle gives access to the Python type, so a subclass shows its own name: a
  // Ship with id 7 and type Enemy prints as "<Ship id 7 'Enemy'>". There is no guard here, so that
  // printing a deleted object gives text and not an exception.
  object.def("__repr__", [](py::handle self) {
    auto* p_o = self.cast<ov::Object*>();
    std::string name = py::type::of(self).attr("__name__").cast<std::string>();
    // A null pointer and the emptied() marker both stand for an object that is gone. The test must
    // come before getId and getType, which would otherwise be called on something that is not a
    // live object.
    if (!p_o || p_o == Handles::emptied())
      return "<" + name + ", deleted>";
    return "<" + name + " id " + std::to_string(p_o->getId()) + " '" + p_o->getType() + "'>";
  });
}

void bindWorldManager(py::module_& m) {
  // The nodelete holder keeps Python from ever destroying the graph, which belongs to the world
  // manager. No constructor is defined, so a script cannot create one and gets it from
  // get_scene_graph.
  py::class_<ov::SceneGraph, std::unique_ptr<ov::SceneGraph, py::nodelete>> graph(
      m, "SceneGraph", "The world's objects, filed by activity, solidness, altitude and type.");
  // Each query builds a new list at the moment of the call. The graph itself stays live, so asking
  // again after a step shows the current state, while a list fetched earlier keeps its old
  // contents.
  graph.def("active_objects", [](const ov::SceneGraph& g) { return toList(g.activeObjects()); }, "Every active object.")
      .def("inactive_objects", [](const ov::SceneGraph& g) { return toList(g.inactiveObjects()); },
           "Every inactive object.")
      .def("solid_objects", [](const ov::SceneGraph& g) { return toList(g.solidObjects()); },
           "The active HARD and SOFT objects.")
      .def("visible_objects", [](const ov::SceneGraph& g, int altitude) { return toList(g.visibleObjects(altitude)); },
           py::arg("altitude"), "The active visible objects at `altitude`.")
      .def("objects_of_type", [](const ov::SceneGraph& g, std::string type) { return toList(g.objectsOfType(type)); },
           py::arg("type"), "The active objects of the type `type`.");

  // m.attr("Manager") is looked up here and serves as the Python base class, so Manager must
  // already be registered in the module when this runs.
  auto world = managerClass<ov::WorldManager>(m, "WorldManager", m.attr("Manager"),
                                              "Owns every object: moves and collides them each step, and draws them.");
  world.def(
      "mark_for_delete",
      [](ov::WorldManager* self, ov::Object* p_o) {
        // The manager methods below that take an object share this order: check the handle,
        // require a started engine, then make the call inside guarded. guarded covers the manager
        // itself, so the object needs the separate check. Here check also turns a refused mark
        // into an exception.
        Handles::live(p_o, "WorldManager.mark_for_delete");
        Guard::requireStarted("WorldManager.mark_for_delete");
        guarded(self, "WorldManager.mark_for_delete",
                [&](ov::WorldManager* p) { check(p->markForDelete(p_o), "WorldManager.mark_for_delete"); });
      },
      py::arg("obj"), "Deletes the object at the end of the step.");
  world.def(
      "get_all_objects",
      [](ov::WorldManager* self, bool inactive) {
        Guard::requireStarted("WorldManager.get_all_objects");
        // toList runs inside the guarded lambda, while the engine's list still exists. What leaves
        // the lambda is the finished Python list, which no longer depends on that list.
        return guarded(self, "WorldManager.get_all_objects",
                       [&](ov::WorldManager* p) { return toList(p->getAllObjects(inactive)); });
      },
      py::arg("inactive") = false, "Every active object, and the inactive ones too with `inactive`.");
  world.def(
      "get_collisions",
      [](ov::WorldManager* self, const ov::Object* p_o, ov::Vector where) {
        Handles::live(p_o, "WorldManager.get_collisions");
        Guard::requireStarted("WorldManager.get_collisions");
        return guarded(self, "WorldManager.get_collisions",
                       [&](ov::WorldManager* p) { return toList(p->getCollisions(p_o, where)); });
      },
      py::arg("obj"), py::arg("where"), "The solid objects that the object's box, placed at `where`, would overlap.");
  world.def(
      "move_object",
      [](ov::WorldManager* self, ov::Object* p_o, ov::Vector where) {
        Handles::live(p_o, "WorldManager.move_object");
        Guard::requireStarted("WorldManager.move_object");
        // The result is returned without going through check, unlike in mark_for_delete: being
        // stopped by a collision is an ordinary outcome that a script tests for with -1, not an
        // error.
        return guarded(self, "WorldManager.move_object",
                       [&](ov::WorldManager* p) { return p->moveObject(p_o, where); });
      },
      py::arg("obj"), py::arg("where"), "Moves the object to `where` with collisions; -1 when one stopped it.");
  world.def(
      "set_view_following",
      [](ov::WorldManager* self, std::optional<ov::Object*> followed) {
        // The optional separates two cases that a plain pointer would merge. None arrives as an
        // empty optional and becomes nullptr, which ends the following; a handle that was passed
        // goes through live, so a deleted object is not mistaken for a request to stop.
        ov::Object* p_o = followed ? Handles::live(*followed, "WorldManager.set_view_following") : nullptr;
        Guard::requireStarted("WorldManager.set_view_following");
        guarded(self, "WorldManager.set_view_following", [&](ov::WorldManager* p) { p->setViewFollowing(p_o); });
      },
      py::arg("obj"), "Makes the view follow the object; None stops following.");
  world.def(
      "get_view_following",
      [](ov::WorldManager* self) {
        Guard::requireStarted("WorldManager.get_view_following");
        // The return type is spelled out because the two returns differ in type, nullopt and
        // ObjectHandle, and a lambda cannot deduce a common one. An empty optional reaches Python
        // as None.
        return guarded(self, "WorldManager.get_view_following", [](ov::WorldManager* p) -> std::optional<ObjectHandle> {
          if (!p->getViewFollowing())
            return std::nullopt;
          return ObjectHandle(py::cast(p->getViewFollowing(), py::return_value_policy::reference));
        });
      },
      "The object the view follows, or None.");
  // The address of the manager's own graph is returned, not a copy. The reference policy is stated
  // because pybind11 takes ownership of a returned pointer by default.
  world.def(
      "get_scene_graph",
      [](ov::WorldManager* self) {
        Guard::requireStarted("WorldManager.get_scene_graph");
        return &self->getSceneGraph();
      },
      py::return_value_policy::reference, "The scene graph that files the world's objects.");
  world.def(
      "update",
      [](ov::WorldManager* self) {
        Guard::requireStarted("WorldManager.update");
        // A handler can run in the middle of a step. Starting another step from there would move
        // objects and delete the marked ones while the outer step is still working on them, so the
        // call is refused.
        Guard::refuseInHandler("WorldManager.update");
        guarded(self, "WorldManager.update", [](ov::WorldManager* p) { p->update(); });
      },
      "Runs one step of the world: moves and collides the objects and deletes those marked.");
  // Needs::START gives these methods the start requirement that the lambdas above state by hand.
  // Those lambdas exist because they take or return engine objects, or must be refused in a
  // handler; calls that exchange plain values can be bound here. For the view slack, a horizontal
  // fraction of 0.5 in a view 80 cells wide leaves the middle 40 cells, with 20 on either side,
  // where a followed object moves without scrolling.
  Bind<decltype(world)>(world, "WorldManager", Needs::START)
      .method("draw", &ov::WorldManager::draw, "Draws the visible objects in the view, altitude by altitude.")
      .method("get_boundary", &ov::WorldManager::getBoundary, "The world's extent.")
      .method("set_boundary", &ov::WorldManager::setBoundary, py::arg("boundary"), "Sets the world's extent.")
      .method("get_view", &ov::WorldManager::getView, "The part of the world the window shows.")
      .method("set_view", &ov::WorldManager::setView, py::arg("view"), "Sets the part of the world the window shows.")
      .method("get_view_slack", &ov::WorldManager::getViewSlack,
              "The fractions of the view, centred in it, within which a followed object moves without scrolling.")
      .method("set_view_slack", &ov::WorldManager::setViewSlack, py::arg("view_slack"),
              "Sets the fractions of the view within which a followed object moves without scrolling.")
      .method("set_view_position", &ov::WorldManager::setViewPosition, py::arg("view_pos"),
              "Centres the view on `view_pos` as far as the boundary allows.");
}

}  // namespace

void bindGeometry(py::module_& m) { bindVectorAndBox(m); }

// Object comes first so that the manager's signatures, which mention it, show its Python name.
void bindWorld(py::module_& m) {
  bindObject(m);
  bindWorldManager(m);
}

}  // namespace ovpy
