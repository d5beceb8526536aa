// The world: vectors and boxes, objects and the world manager that owns them.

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
#include "ObjectClass.h"

namespace py = pybind11;

namespace ovpy {

py::list toList(const ov::ObjectList& objects) {
  py::list list;
  ov::ObjectListIterator it(&objects);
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
  py::class_<ov::Vector>(m, "Vector")
      .def(py::init<>())
      .def(py::init<float, float>(), py::arg("x"), py::arg("y"))
      .def("get_x", &ov::Vector::getX)
      .def("get_y", &ov::Vector::getY)
      .def("set_x", &ov::Vector::setX)
      .def("set_y", &ov::Vector::setY)
      .def("set_xy", &ov::Vector::setXY)
      .def_property("x", &ov::Vector::getX, &ov::Vector::setX)
      .def_property("y", &ov::Vector::getY, &ov::Vector::setY)
      .def("get_magnitude", &ov::Vector::getMagnitude)
      .def("normalize", &ov::Vector::normalize)
      .def("scale", &ov::Vector::scale)
      .def(py::self + py::self)
      .def(py::self - py::self)
      .def(py::self += py::self)
      .def(py::self == py::self)
      .def(py::self != py::self)
      .def("__repr__", &vectorText)
      .def(py::pickle([](const ov::Vector& v) { return py::make_tuple(v.getX(), v.getY()); },
                      [](py::tuple t) { return ov::Vector(t[0].cast<float>(), t[1].cast<float>()); }));
  py::class_<ov::Box>(m, "Box")
      .def(py::init<>())
      .def(py::init<ov::Vector, float, float>(), py::arg("corner"), py::arg("horizontal"), py::arg("vertical"))
      .def("get_corner", &ov::Box::getCorner)
      .def("set_corner", &ov::Box::setCorner)
      .def("get_horizontal", &ov::Box::getHorizontal)
      .def("set_horizontal", &ov::Box::setHorizontal)
      .def("get_vertical", &ov::Box::getVertical)
      .def("set_vertical", &ov::Box::setVertical)
      .def(py::self == py::self)
      .def("__repr__", [](const ov::Box& b) {
        return "Box(" + vectorText(b.getCorner()) + ", " + py::repr(py::float_(b.getHorizontal())).cast<std::string>() +
               ", " + py::repr(py::float_(b.getVertical())).cast<std::string>() + ")";
      });

  m.def("box_contains_position", &ov::boxContainsPosition);
  m.def("box_intersects_box", &ov::boxIntersectsBox);
  m.def("distance", &ov::distance);
  m.def("value_in_range", &ov::valueInRange);
  m.def("get_world_box", [](const ov::Object* p_o) {
    return guarded(p_o, "get_world_box", [](const ov::Object* p) { return ov::getWorldBox(p); });
  });
  m.def("get_world_box", [](const ov::Object* p_o, ov::Vector where) {
    return guarded(p_o, "get_world_box", [&](const ov::Object* p) { return ov::getWorldBox(p, where); });
  });
  m.def("world_to_view", onEngineThread(&ov::worldToView, "world_to_view"));
  m.def("view_to_world", onEngineThread(&ov::viewToWorld, "view_to_world"));
  m.def("get_normal", [](const ov::Object* p_mover, const ov::Object* p_other) {
    Handles::live(p_other, "get_normal");
    return guarded(p_mover, "get_normal", [&](const ov::Object* p) { return ov::getNormal(p, p_other); });
  });
}

void bindObject(py::module_& m) {
  py::enum_<ov::Solidness>(m, "Solidness")
      .value("HARD", ov::Solidness::HARD)
      .value("SOFT", ov::Solidness::SOFT)
      .value("SPECTRAL", ov::Solidness::SPECTRAL);
  py::enum_<ov::ObjectAttribute> attributes(m, "ObjectAttribute");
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
  m.attr("MAX_ALTITUDE") = ov::MAX_ALTITUDE;
  m.attr("MAX_OBJ_EVENTS") = ov::MAX_OBJ_EVENTS;

  ObjectClass<ov::Object> object(m, "Object");
  defineInit<ov::Object, PythonObject<ov::Object>>(object, "Object");
  defineOverridable<ov::Object>(object);
  Bind<decltype(object)>(object, "Object")
      .method("get_id", &ov::Object::getId)
      .method("get_type", &ov::Object::getType)
      .method("set_type", &ov::Object::setType)
      .method("is_active", &ov::Object::isActive)
      .failing("set_active", &ov::Object::setActive, py::arg("active") = true)
      .method("is_visible", &ov::Object::isVisible)
      .failing("set_visible", &ov::Object::setVisible, py::arg("visible") = true)
      .method("get_box", &ov::Object::getBox)
      .method("set_box", &ov::Object::setBox)
      .method("get_drawn_box", &ov::Object::getDrawnBox)
      .method("is_pointer_over", &ov::Object::isPointerOver)
      .method("get_position", &ov::Object::getPosition)
      .failing("set_position", &ov::Object::setPosition)
      .method("get_direction", &ov::Object::getDirection)
      .method("set_direction", &ov::Object::setDirection)
      .method("get_speed", &ov::Object::getSpeed)
      .method("set_speed", &ov::Object::setSpeed)
      .method("get_velocity", &ov::Object::getVelocity)
      .method("set_velocity", &ov::Object::setVelocity)
      .method("get_acceleration", &ov::Object::getAcceleration)
      .method("set_acceleration", &ov::Object::setAcceleration)
      .method("predict_position", &ov::Object::predictPosition)
      .method("get_altitude", &ov::Object::getAltitude)
      .failing("set_altitude", &ov::Object::setAltitude)
      .method("get_solidness", &ov::Object::getSolidness)
      .failing("set_solidness", &ov::Object::setSolidness)
      .method("is_solid", &ov::Object::isSolid)
      .method("get_no_soft", &ov::Object::getNoSoft)
      .method("set_no_soft", &ov::Object::setNoSoft, py::arg("no_soft") = true)
      .method("get_avoid_collisions", &ov::Object::getAvoidCollisions)
      .method("set_avoid_collisions", &ov::Object::setAvoidCollisions, py::arg("avoid_collisions") = true)
      .method("get_animation", &ov::Object::getAnimation)
      .method("set_animation", &ov::Object::setAnimation, py::arg("animation"), py::arg("set_box") = false)
      .failing("set_sprite", &ov::Object::setSprite)
      .method("get_shape", &ov::Object::getShape)
      .method("set_shape", &ov::Object::setShape)
      .method("get_path", &ov::Object::getPath)
      .method("set_path", &ov::Object::setPath)
      .method("get_follow_path", &ov::Object::getFollowPath)
      .method("set_follow_path", &ov::Object::setFollowPath)
      .failing("find_path", static_cast<int (ov::Object::*)(ov::Vector)>(&ov::Object::findPath))
      .failing("register_interest", &ov::Object::registerInterest)
      .failing("unregister_interest", &ov::Object::unregisterInterest)
      .method("get_event_count", &ov::Object::getEventCount)
      .method("advance_path", &ov::Object::advancePath)
      .method("apply_acceleration", &ov::Object::applyAcceleration)
      .method("serialize", &ov::Object::serialize, py::arg("attr") = "")
      .method("deserialize", &ov::Object::deserialize)
      .method("is_modified", static_cast<bool (ov::Object::*)() const>(&ov::Object::isModified))
      .method("is_modified", static_cast<bool (ov::Object::*)(ov::ObjectAttribute) const>(&ov::Object::isModified));
  object.def("find_path", [](ov::Object* self, const ov::Object* p_target) {
    Handles::live(p_target, "Object.find_path");
    guarded(self, "Object.find_path", [&](ov::Object* p) { check(p->findPath(p_target), "Object.find_path"); });
  });
  object.def("__repr__", [](py::handle self) {
    auto* p_o = self.cast<ov::Object*>();
    std::string name = py::type::of(self).attr("__name__").cast<std::string>();
    if (!p_o || p_o == Handles::emptied())
      return "<" + name + ", deleted>";
    return "<" + name + " id " + std::to_string(p_o->getId()) + " '" + p_o->getType() + "'>";
  });
}

void bindWorldManager(py::module_& m) {
  py::class_<ov::SceneGraph, std::unique_ptr<ov::SceneGraph, py::nodelete>> graph(m, "SceneGraph");
  graph.def("active_objects", [](const ov::SceneGraph& g) { return toList(g.activeObjects()); })
      .def("inactive_objects", [](const ov::SceneGraph& g) { return toList(g.inactiveObjects()); })
      .def("solid_objects", [](const ov::SceneGraph& g) { return toList(g.solidObjects()); })
      .def("visible_objects", [](const ov::SceneGraph& g, int altitude) { return toList(g.visibleObjects(altitude)); })
      .def("objects_of_type", [](const ov::SceneGraph& g, std::string type) { return toList(g.objectsOfType(type)); });

  auto world = managerClass<ov::WorldManager>(m, "WorldManager", m.attr("Manager"));
  world.def("mark_for_delete", [](ov::WorldManager* self, ov::Object* p_o) {
    Handles::live(p_o, "WorldManager.mark_for_delete");
    guarded(self, "WorldManager.mark_for_delete",
            [&](ov::WorldManager* p) { check(p->markForDelete(p_o), "WorldManager.mark_for_delete"); });
  });
  world.def(
      "get_all_objects",
      [](ov::WorldManager* self, bool inactive) {
        return guarded(self, "WorldManager.get_all_objects",
                       [&](ov::WorldManager* p) { return toList(p->getAllObjects(inactive)); });
      },
      py::arg("inactive") = false);
  world.def("get_collisions", [](ov::WorldManager* self, const ov::Object* p_o, ov::Vector where) {
    Handles::live(p_o, "WorldManager.get_collisions");
    return guarded(self, "WorldManager.get_collisions",
                   [&](ov::WorldManager* p) { return toList(p->getCollisions(p_o, where)); });
  });
  world.def("move_object", [](ov::WorldManager* self, ov::Object* p_o, ov::Vector where) {
    Handles::live(p_o, "WorldManager.move_object");
    return guarded(self, "WorldManager.move_object", [&](ov::WorldManager* p) { return p->moveObject(p_o, where); });
  });
  world.def("set_view_following", [](ov::WorldManager* self, ov::Object* p_o) {
    if (p_o)
      Handles::live(p_o, "WorldManager.set_view_following");
    guarded(self, "WorldManager.set_view_following", [&](ov::WorldManager* p) { p->setViewFollowing(p_o); });
  });
  world.def("get_view_following", [](ov::WorldManager* self) {
    return guarded(self, "WorldManager.get_view_following", [](ov::WorldManager* p) {
      return py::cast(p->getViewFollowing(), py::return_value_policy::reference);
    });
  });
  world.def(
      "get_scene_graph",
      [](ov::WorldManager* self) {
        return guarded(self, "WorldManager.get_scene_graph", [](ov::WorldManager* p) { return &p->getSceneGraph(); });
      },
      py::return_value_policy::reference);
  world.def("update", [](ov::WorldManager* self) {
    Guard::refuseInHandler("WorldManager.update");
    guarded(self, "WorldManager.update", [](ov::WorldManager* p) { p->update(); });
  });
  Bind<decltype(world)>(world, "WorldManager")
      .method("draw", &ov::WorldManager::draw)
      .method("get_boundary", &ov::WorldManager::getBoundary)
      .method("set_boundary", &ov::WorldManager::setBoundary)
      .method("get_view", &ov::WorldManager::getView)
      .method("set_view", &ov::WorldManager::setView)
      .method("get_view_slack", &ov::WorldManager::getViewSlack)
      .method("set_view_slack", &ov::WorldManager::setViewSlack)
      .method("set_view_position", &ov::WorldManager::setViewPosition);
}

}  // namespace

void bindGeometry(py::module_& m) { bindVectorAndBox(m); }

void bindWorld(py::module_& m) {
  bindObject(m);
  bindWorldManager(m);
}

}  // namespace ovpy
