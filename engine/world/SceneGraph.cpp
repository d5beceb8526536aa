/*
 * Files world objects in lists by state so that queries need not scan the whole world. An active
 * object stands in the main list and under its type, in its altitude's layer if visible, and in
 * the solid list and collision grid if solid; an inactive one stands in a single list of its own.
 * The update methods run before the object's field changes, taking the old state from the object
 * and the new one from the argument, whereas objectMoved() runs afterwards. Changes to solid
 * objects are also numbered and kept in a ring, so that a reader can ask what changed since a
 * version it remembers.
 */
#include <orvik/world/SceneGraph.h>

#include <orvik/core/GameManager.h>
#include <orvik/core/LogManager.h>
#include <orvik/world/Geometry.h>

namespace ov {

namespace {

// Guards the index into visible_objects, which has a layer for each altitude from 0 to
// MAX_ALTITUDE.
bool altitudeInRange(int altitude) { return valueInRange(static_cast<float>(altitude), 0, MAX_ALTITUDE); }

bool gameOver() { return GameManager::getInstance().getGameOver(); }

/// Logs the object's type with `fmt` unless the game is over.
void complain(const char* fmt, const Object* p_o) {
  if (!gameOver())
    LogManager::getInstance().writeLog(fmt, p_o->getType().c_str());
}

}  // namespace

int SceneGraph::startUp() {
  type_map.clear();
  LogManager::getInstance().writeLog(LogLevel::MILESTONE, "Scenegraph configuration: SIMPLE");
  return 0;
}

void SceneGraph::shutDown() { type_map.clear(); }

// The subscript creates the list when the first object of a type arrives; removeFromType() erases
// it with the last, so typeCount() counts types in use.
int SceneGraph::insertIntoType(Object* p_o, const std::string& type) { return type_map[type].insert(p_o); }

int SceneGraph::removeFromType(Object* p_o, const std::string& type) {
  auto found = type_map.find(type);
  if (found == type_map.end())
    return -1;
  // The result is kept in a variable because erasing the entry destroys the list it came from.
  int result = found->second.remove(p_o);
  if (found->second.isEmpty())
    type_map.erase(found);
  return result;
}

const CollisionGrid& SceneGraph::getSolidGrid() const { return solid_grid; }

int SceneGraph::typeCount() const { return static_cast<int>(type_map.size()); }

// An inactive object is not filed by type, layer or solidness; activate() does that later from the
// fields it has then.
int SceneGraph::insertObject(Object* p_o) {
  if (!p_o->isActive())
    return inactive_objects.insert(p_o);
  return insertActive(p_o);
}

int SceneGraph::insertActive(Object* p_o) {
  LogManager& log_manager = LogManager::getInstance();
  if (objects.insert(p_o) != 0) {
    log_manager.writeLog("SceneGraph::insertObject(): Error! unable to insert active Object (id %d)",
                         p_o->getId());
    return -1;
  }
  if (insertIntoType(p_o, p_o->getType()) != 0) {
    log_manager.writeLog("SceneGraph::insertObject(): Error! unable to insert Object (id %d) into type map",
                         p_o->getId());
    return -1;
  }
  if (p_o->isSolid() && insertSolid(p_o) != 0) {
    log_manager.writeLog("SceneGraph::insertObject(): Error! unable to insert solid Object (id %d)",
                         p_o->getId());
    return -1;
  }
  // An invisible object is fully filed at this point; its altitude matters once it is shown.
  if (!p_o->isVisible())
    return 0;
  int altitude = p_o->getAltitude();
  if (!altitudeInRange(altitude)) {
    log_manager.writeLog("SceneGraph::insertObject(): Warning! Altitude %d not in range [%d,%d]", altitude, 0,
                         MAX_ALTITUDE);
    return -1;
  }
  if (visible_objects[altitude].insert(p_o) != 0) {
    log_manager.writeLog("SceneGraph::insertObject(): Error! unable to insert visible object (id %d)",
                         p_o->getId());
    return -1;
  }
  return 0;
}

int SceneGraph::removeObject(Object* p_o) {
  int result = p_o->isActive() ? removeActive(p_o) : inactive_objects.remove(p_o);
  if (result < 0) {
    LogManager::getInstance().writeLog(
        "SceneGraph::removeObject(): Error removing Object (id %d)! Pointer is %p.", p_o->getId(),
        static_cast<void*>(p_o));
    return -1;
  }
  return 0;
}

// Adds up the results instead of returning at the first failure, so the remaining lists are still
// cleared of the object and one failure is enough to make the sum negative. The object's type,
// altitude, visibility and solidness must still be those it was filed under.
int SceneGraph::removeActive(Object* p_o) {
  int result = objects.remove(p_o);
  result += removeFromType(p_o, p_o->getType());
  if (p_o->isVisible()) {
    int altitude = p_o->getAltitude();
    result += altitudeInRange(altitude) ? visible_objects[altitude].remove(p_o) : -1;
  }
  if (p_o->isSolid())
    result += removeSolid(p_o);
  return result;
}

ObjectList SceneGraph::activeObjects() const { return objects.toList(); }

ObjectList SceneGraph::inactiveObjects() const { return inactive_objects.toList(); }

int SceneGraph::objectCount() const { return objects.getCount() + inactive_objects.getCount(); }

ObjectList SceneGraph::solidObjects() const { return solid_objects.toList(); }

// Falls back to the whole solid list when the grid declines a box that spans too many buckets.
// Either way the result may hold objects that do not touch the box, so the caller still has to
// test them.
ObjectList SceneGraph::solidObjectsNear(Box box) const {
  ObjectList near;
  return solid_grid.near(box, near) ? near : solid_objects.toList();
}

// Expects the object to have its new position or box already. Both areas are noted, because a move
// frees one place and occupies another.
void SceneGraph::objectMoved(Object* p_o, Box old_world_box) {
  if (p_o->isSolid()) {
    noteSolidChange(old_world_box);
    noteSolidChange(getWorldBox(p_o));
  }
  // Does nothing for an object that is not in the grid, such as a SPECTRAL one.
  solid_grid.update(p_o);
}

uint64_t SceneGraph::solidVersion() const { return solid_version; }

// Appends the areas changed after `version`, oldest first: from version 7 with the counter at 10,
// those of changes 8, 9 and 10, provided the ring keeps that many. An up-to-date version gives
// true and adds nothing. False means the changes cannot be listed, and the reader has to assume
// that anything may have changed.
bool SceneGraph::solidChangesSince(uint64_t version, std::vector<Box>& where) const {
  // The first comparison also keeps the unsigned subtraction from wrapping around. Beyond
  // KEPT_SOLID_CHANGES the older slots have been overwritten.
  if (version > solid_version || solid_version - version > KEPT_SOLID_CHANGES)
    return false;
  for (uint64_t change = version + 1; change <= solid_version; change++)
    where.push_back(solid_changes[change % KEPT_SOLID_CHANGES]);
  return true;
}

void SceneGraph::noteSolidChange(Box where) {
  // Counting up comes first, so the first change after version 0 is number 1 and lies in the slot
  // where solidChangesSince() looks for that number.
  solid_version++;
  solid_changes[solid_version % KEPT_SOLID_CHANGES] = where;
}

// The list decides: if it refuses the object, neither the change log nor the grid is touched.
int SceneGraph::insertSolid(Object* p_o) {
  if (solid_objects.insert(p_o) != 0)
    return -1;
  noteSolidChange(getWorldBox(p_o));
  solid_grid.insert(p_o);
  return 0;
}

int SceneGraph::removeSolid(Object* p_o) {
  // Reads the object's current box, so removal has to happen before the box or position is
  // altered, as Object::setBox() does.
  noteSolidChange(getWorldBox(p_o));
  solid_grid.remove(p_o);
  return solid_objects.remove(p_o);
}

ObjectList SceneGraph::visibleObjects(int altitude) const {
  if (!altitudeInRange(altitude)) {
    LogManager::getInstance().writeLog("SceneGraph::visibleObjects(): Warning! altitude %d not in [%d,%d].",
                                       altitude, 0, MAX_ALTITUDE);
    return ObjectList();
  }
  return visible_objects[altitude].toList();
}

ObjectList SceneGraph::objectsOfType(std::string type) const {
  // Looks up with find() because a subscript would create an empty list for an unknown type.
  auto found = type_map.find(type);
  return found == type_map.end() ? ObjectList() : found->second.toList();
}

int SceneGraph::updateActive(Object* p_o, bool active) {
  if (active == p_o->isActive())
    return 0;
  return active ? activate(p_o) : deactivate(p_o);
}

// Goes on after a failure so that the object leaves as many lists as possible and still reaches
// inactive_objects; the failure shows in the result.
int SceneGraph::deactivate(Object* p_o) {
  int result = 0;
  if (objects.remove(p_o) != 0) {
    complain("SceneGraph::updateActive(): remove object (%s) failed for objects!", p_o);
    result = -1;
  }
  if (removeFromType(p_o, p_o->getType()) != 0)
    result = -1;
  // The altitude is used as an index without a check, so it must already lie within
  // 0..MAX_ALTITUDE.
  if (p_o->isVisible() && visible_objects[p_o->getAltitude()].remove(p_o) != 0) {
    complain("SceneGraph::updateActive(): remove visible object (%s) failed for visible_objects!", p_o);
    result = -1;
  }
  if (p_o->isSolid() && removeSolid(p_o) != 0) {
    complain("SceneGraph::updateActive(): remove object (%s) failed for solid_objects!", p_o);
    result = -1;
  }
  if (inactive_objects.insert(p_o) != 0) {
    complain("SceneGraph::updateActive(): insert object (%s) failed for inactive_objects!", p_o);
    result = -1;
  }
  return result;
}

// Most failures are remembered while the filing continues, but one in the type map ends the call
// at once, with the object still among the inactive ones.
int SceneGraph::activate(Object* p_o) {
  bool failed = false;
  if (objects.insert(p_o) != 0) {
    complain("SceneGraph::updateActive(): insert Object (%s) failed for objects!", p_o);
    failed = true;
  }
  if (insertIntoType(p_o, p_o->getType()) != 0) {
    LogManager::getInstance().writeLog(
        "SceneGraph::updateActive(): Error! insert Object (%s) failed for type map!", p_o->getType().c_str());
    return -1;
  }
  if (p_o->isVisible() && visible_objects[p_o->getAltitude()].insert(p_o) != 0) {
    complain("SceneGraph::updateActive(): insert Object (%s) failed for visible_objects!", p_o);
    failed = true;
  }
  if (p_o->isSolid() && insertSolid(p_o) != 0) {
    complain("SceneGraph::updateActive(): insert object (%s) failed for solid_objects!", p_o);
    failed = true;
  }
  int result = failed ? -1 : 0;
  // Leaving the inactive list is the last step, after the active lists have been filled.
  if (inactive_objects.remove(p_o) != 0) {
    complain("SceneGraph::updateActive(): remove object (%s) failed for inactive_objects!", p_o);
    result = -1;
  }
  return result;
}

int SceneGraph::updateVisible(Object* p_o, bool visible) {
  // An inactive object is in no layer, so there is nothing to move; insertion on activation reads
  // the flag as it is then.
  if (!p_o->isActive() || visible == p_o->isVisible())
    return 0;
  IndexedObjectList& layer = visible_objects[p_o->getAltitude()];
  if (p_o->isVisible()) {
    // Once the game is over, a failed removal or insertion counts as success, so the caller's
    // field still changes.
    if (layer.remove(p_o) != 0 && !gameOver()) {
      complain("SceneGraph::updateVisible(): unable to remove visible object (%s)", p_o);
      return -1;
    }
  } else if (layer.insert(p_o) != 0 && !gameOver()) {
    complain("SceneGraph::updateVisible(): unable to add visible object (%s)", p_o);
    return -1;
  }
  return 0;
}

int SceneGraph::updateAltitude(Object* p_o, int new_altitude) {
  if (!p_o->isActive())
    return 0;
  LogManager& log_manager = LogManager::getInstance();
  if (!altitudeInRange(new_altitude)) {
    log_manager.writeLog("SceneGraph::updateAltitude(): New altitude %d not in [%d,%d]!  No update.",
                         new_altitude, 0, MAX_ALTITUDE);
    return -1;
  }
  int old_altitude = p_o->getAltitude();
  if (!altitudeInRange(old_altitude)) {
    log_manager.writeLog(
        "SceneGraph::updateAltitude(): Old altitude %d not in [%d,%d]! This is unxepected. No update.",
        old_altitude, 0, MAX_ALTITUDE);
    return -1;
  }
  // An invisible object is in no layer; the altitude it has when shown picks the layer.
  if (!p_o->isVisible())
    return 0;
  // Removal comes before insertion, so that the object does not stand in two layers and get drawn
  // twice.
  if (visible_objects[old_altitude].remove(p_o) != 0 && !gameOver()) {
    log_manager.writeLog("SceneGraph::updateAltitude(): remove from old altitude (%d) failed!", old_altitude);
    return -1;
  }
  if (visible_objects[new_altitude].insert(p_o) != 0) {
    log_manager.writeLog("SceneGraph::updateAltitude()): insert visible object at altitude %d failed!",
                         new_altitude);
    return -1;
  }
  return 0;
}

int SceneGraph::updateSolidness(Object* p_o, Solidness new_solidness) {
  if (!p_o->isActive())
    return 0;
  // A switch between HARD and SOFT alters no list, so this note is its only trace for readers of
  // the change log.
  noteSolidChange(getWorldBox(p_o));
  if (p_o->isSolid() && new_solidness == Solidness::SPECTRAL) {
    // A failed removal is reported but does not stop the change: the method still returns 0 and
    // the caller assigns the new solidness.
    if (removeSolid(p_o) != 0)
      complain("SceneGraph::updateSolidness(): unable to remove solid object (%s)", p_o);
  } else if (!p_o->isSolid() && new_solidness != Solidness::SPECTRAL) {
    if (insertSolid(p_o) != 0 && !gameOver()) {
      LogManager::getInstance().writeLog(
          "SceneGraph::updateSolidness(): Error! unable to insert solid object");
      return -1;
    }
  }
  return 0;
}

// Must run while the object still carries its old type, since that names the list to leave. If the
// object was the last of that type, the list goes too.
int SceneGraph::updateType(Object* p_o, std::string new_type) {
  LogManager& log_manager = LogManager::getInstance();
  if (removeFromType(p_o, p_o->getType()) != 0) {
    log_manager.writeLog("SceneGraph::updateType(): Error! Unable to remove Object (%d) type %s",
                         p_o->getId(), p_o->getType().c_str());
    return -1;
  }
  if (insertIntoType(p_o, new_type) != 0) {
    log_manager.writeLog("SceneGraph::updateType(): Error! Unable to insert Object (%d) type %s",
                         p_o->getId(), p_o->getType().c_str());
    return -1;
  }
  return 0;
}

}  // namespace ov
