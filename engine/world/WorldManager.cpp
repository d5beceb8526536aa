/*
 * Runs the world in steps: update() predicts where each active object goes next, passes that to
 * moveObject(), and deletes the marked objects once the walk is over. moveObject() finds solid
 * neighbours through the scene graph, may try a slide, sends the collision events, then stores the
 * position, reports a boundary exit and scrolls the view. removeObject() drops the pointers to a
 * leaving object held in view_following and deletions, so neither is left dangling. startUp() has
 * to succeed before insertObject() accepts anything.
 */
#include <orvik/world/WorldManager.h>

#include <algorithm>
#include <cmath>
#include <new>

#include <orvik/core/EventCollision.h>
#include <orvik/core/EventKeyboard.h>
#include <orvik/core/EventMouse.h>
#include <orvik/core/EventOut.h>
#include <orvik/core/EventStep.h>
#include <orvik/core/LogManager.h>
#include <orvik/core/ObjectListIterator.h>
#include <orvik/display/ViewObject.h>
#include <orvik/platform/Platform.h>
#include <orvik/world/Geometry.h>
#include <orvik/world/Object.h>

namespace ov {

namespace {

/// Where the view's corner goes along one axis to centre it on `centre`, kept within
/// 0..`limit`.
float clampedCorner(float centre, float extent, float limit) {
  float corner = centre - extent * 0.5f;
  // With centre 75, extent 20 and limit 80, corner 65 would end the view at 85, so it becomes 60.
  if (corner + extent > limit)
    corner = limit - extent;
  // A view larger than the limit gives a negative corner above; it is held at 0.
  return std::max(0.0f, corner);
}

/// Moves `centre` just far enough for `position` to lie within `slack` × `extent` around it.
float followAxis(float centre, float extent, float slack, float position) {
  // With centre 40, extent 80 and slack 0.5 the region is 20 to 60: position 50 leaves the centre
  // alone, position 65 moves it to 45. Slack 0 shrinks the region to the centre itself, so the
  // view then tracks every move.
  float low = centre - extent * slack * 0.5f;
  float high = centre + extent * slack * 0.5f;
  if (position < low)
    return centre - (low - position);
  if (position > high)
    return centre + (position - high);
  return centre;
}

bool isHard(const Object* p_o) { return p_o->getSolidness() == Solidness::HARD; }

/// Deletions in one step that, when they are at least as many as the objects left, end a
/// level or a screen.
const int MANY_DELETIONS = 8;
const int64_t MEMORY_RETURN_INTERVAL_US = 10000000;

}  // namespace

WorldManager::WorldManager() { setType("WorldManager"); }

WorldManager& WorldManager::getInstance() {
  static WorldManager instance;
  return instance;
}

int WorldManager::startUp() {
  LogManager& log_manager = LogManager::getInstance();
  if (isStarted()) {
    log_manager.writeLog("WorldManager::startup(): already started.");
    return 0;
  }
  deletions.clear();
  boundary = Box();
  view = Box();
  view_slack = Vector();
  view_following = nullptr;
  if (scene_graph.startUp() != 0) {
    log_manager.writeLog("WorldManager::startUp(): Error! Unable to startup Scenegraph");
    return -1;
  }
  // Reached only when the scene graph is up, so a failed start returns before the base class is
  // started.
  Manager::startUp();
  log_manager.writeLog(LogLevel::DETAIL, "WorldManager::startUp(): successfully started.");
  return 0;
}

void WorldManager::shutDown() {
  Manager::shutDown();
  // Marks go together with the list, so that removeObject(), called by the destructors below, has
  // no entry to look for. Null entries belong to objects already deleted.
  for (Object* p_o : deletions)
    if (p_o)
      p_o->marked_for_delete = false;
  deletions.clear();
  // A copy of the lists, because each destructor takes its object out of the scene graph during
  // the walk.
  ObjectList all = getAllObjects(true);
  ObjectListIterator li(&all);
  for (li.first(); !li.isDone(); li.next())
    delete li.currentObject();
  scene_graph.shutDown();
  LogManager::getInstance().writeLog(LogLevel::DETAIL, "WorldManager::shutDown(): Successfully stopped.");
}

bool WorldManager::isValid(std::string event_type) const {
  if (event_type == KEYBOARD_EVENT || event_type == MOUSE_EVENT || event_type == STEP_EVENT) {
    LogManager::getInstance().writeLog("WorldManager::isValid(): WorldManager does not handle %s",
                                       event_type.c_str());
    return false;
  }
  if (event_type == OUT_EVENT || event_type == COLLISION_EVENT) {
    LogManager::getInstance().writeLog("WorldManager::isValid(): Event %s handled automatically.",
                                       event_type.c_str());
    return false;
  }
  return true;
}

int WorldManager::insertObject(Object* p_o) {
  if (!isStarted()) {
    LogManager& log_manager = LogManager::getInstance();
    log_manager.writeLog(LogLevel::SETTING, "WorldManager::insertObject(): Warning! Not adding Object %d",
                         p_o->getId());
    log_manager.writeLog(LogLevel::SETTING,
                         "                              because WorldManager not started.");
    return -1;
  }
  return scene_graph.insertObject(p_o);
}

int WorldManager::removeObject(Object* p_o) {
  if (p_o == view_following)
    view_following = nullptr;
  if (p_o->marked_for_delete)
    forgetDeletion(p_o);
  return scene_graph.removeObject(p_o);
}

void WorldManager::forgetDeletion(Object* p_o) {
  // Overwrites the entry instead of erasing it: deleteMarked() may be walking the list by index,
  // and erasing would shift later entries past it.
  std::replace(deletions.begin(), deletions.end(), p_o, static_cast<Object*>(nullptr));
  p_o->marked_for_delete = false;
}

int WorldManager::markForDelete(Object* p_o) {
  if (p_o && p_o->marked_for_delete)
    return 0;
  bool added = false;
  if (p_o) {
    // Running out of memory ends like a null argument, with a log line and -1. The mark is set
    // only after the entry is stored, so a failed call can be repeated.
    try {
      deletions.push_back(p_o);
      added = true;
    } catch (const std::bad_alloc&) {
    }
  }
  if (!added) {
    LogManager::getInstance().writeLog(
        "WorldManager::markForDelete(): Error! unable to add Object %p to deletions list",
        static_cast<void*>(p_o));
    return -1;
  }
  p_o->marked_for_delete = true;
  return 0;
}

ObjectList WorldManager::getAllObjects(bool inactive) const {
  ObjectList all = scene_graph.activeObjects();
  return inactive ? all + scene_graph.inactiveObjects() : all;
}

ObjectList WorldManager::getCollisions(const Object* p_o, Vector where) const {
  ObjectList collisions;
  Box moved = getWorldBox(p_o, where);
  ObjectList near = scene_graph.solidObjectsNear(moved);
  ObjectListIterator li(&near);
  for (li.first(); !li.isDone(); li.next()) {
    Object* p_other = li.currentObject();
    // The grid may offer objects that do not touch the box, so each one is tested exactly.
    if (p_other != p_o && boxIntersectsBox(moved, getWorldBox(p_other)))
      collisions.insert(p_other);
  }
  return collisions;
}

// Looks for the first HARD object in the way. Without one it returns true and changes nothing;
// otherwise it replaces `where` and `collisions` with those of a slide along the obstacle, or
// returns false, both untouched, when the slide meets a HARD object too.
bool WorldManager::slideAround(const Object* p_o, Vector& where, ObjectList& collisions) const {
  ObjectListIterator li(&collisions);
  while (!li.isDone() && !isHard(li.currentObject()))
    li.next();
  if (li.isDone())
    return true;
  Vector normal = getNormal(p_o, li.currentObject());
  float nx = std::fabs(normal.getX());
  float ny = std::fabs(normal.getY());
  // Each component is weighted by the other axis of the normal, which removes the motion into the
  // obstacle. Normal (1, 0) and direction (0.6, 0.8) give (0, 0.8), and normalizing makes that
  // full speed along y.
  Vector slide(p_o->getDirection().getX() * ny, p_o->getDirection().getY() * nx);
  // A normal with both components 1 removes nothing, so x is reversed instead: (0.6, 0.8) becomes
  // (-0.6, 0.8).
  if (nx == 1 && ny == 1)
    slide.setX(-slide.getX());
  // A head-on hit leaves a zero slide, which stays zero here, so the place tried is the object's
  // present position.
  slide.normalize();
  slide.scale(p_o->getSpeed());
  Vector slid_where = p_o->getPosition() + slide;
  ObjectList slid_collisions = getCollisions(p_o, slid_where);
  ObjectListIterator si(&slid_collisions);
  for (si.first(); !si.isDone(); si.next()) {
    if (isHard(si.currentObject())) {
      LogManager::getInstance().writeLog(
          LogLevel::DETAIL,
          "WorldManager::moveObject(): Double collision. Object (avoid obstacles) cannot move.");
      return false;
    }
  }
  where = slid_where;
  // The caller sends events for these, so SOFT objects met at the new place are notified rather
  // than those at the old one.
  collisions = slid_collisions;
  return true;
}

bool WorldManager::collide(Object* p_o, Vector where, const ObjectList& collisions) const {
  bool allowed = true;
  ObjectListIterator li(&collisions);
  for (li.first(); !li.isDone(); li.next()) {
    Object* p_other = li.currentObject();
    EventCollision collision(p_o, p_other, where);
    p_o->eventHandler(&collision);
    p_other->eventHandler(&collision);
    // Solidness is read after both handlers have run, so a handler that changes it also changes
    // whether the move is allowed. Handlers must use markForDelete() rather than delete a party
    // outright, as both are still read here. A refusal does not end the loop: the remaining
    // objects get their events too.
    if (isHard(p_o) && isHard(p_other))
      allowed = false;
    if (p_o->getNoSoft() && p_other->getSolidness() == Solidness::SOFT)
      allowed = false;
  }
  return allowed;
}

int WorldManager::moveObject(Object* p_o, Vector where) {
  if (p_o->isSolid()) {
    ObjectList collisions = getCollisions(p_o, where);
    // A failed slide returns before collide(), so no collision events are sent for it.
    if (!collisions.isEmpty() && isHard(p_o) && p_o->getAvoidCollisions() &&
        !slideAround(p_o, where, collisions))
      return -1;
    if (!collide(p_o, where, collisions))
      return -1;
  }
  Box old_box = getWorldBox(p_o);
  p_o->setPosition(where);
  Box new_box = getWorldBox(p_o);
  // Only the crossing counts: an object already outside gets no further out event while it stays
  // there. The handler runs with the new position stored.
  if (boxIntersectsBox(old_box, boundary) && !boxIntersectsBox(new_box, boundary)) {
    EventOut out;
    p_o->eventHandler(&out);
  }
  if (p_o == view_following)
    followView(p_o->getPosition());
  return 0;
}

void WorldManager::update() {
  // The walk uses a copy, so handlers may create or deactivate objects meanwhile; one created now
  // first moves in the next step.
  ObjectList active = scene_graph.activeObjects();
  ObjectListIterator li(&active);
  for (li.first(); !li.isDone(); li.next()) {
    Object* p_o = li.currentObject();
    Vector predicted = p_o->predictPosition();
    // An object that stays put skips collision tests of its own, but can still be hit by others.
    if (predicted != p_o->getPosition())
      moveObject(p_o, predicted);
    // Path and acceleration advance even when the move was refused, and come too late to affect
    // this step's prediction.
    p_o->advancePath();
    p_o->applyAcceleration();
  }
  deleteMarked();
}

void WorldManager::deleteMarked() {
  // The walk goes by index and rereads the size, since a destructor that marks an object may make
  // the vector reallocate.
  int deleted = 0;
  // Destructors may mark more objects, which go in this walk too, or delete marked ones.
  for (std::size_t i = 0; i < deletions.size(); i++) {
    Object* p_o = deletions[i];
    if (!p_o)
      continue;
    // Cleared before the delete, so that removeObject() does not search the list for this entry.
    p_o->marked_for_delete = false;
    delete p_o;
    deleted++;
  }
  deletions.clear();
  // A step that took away most of the world (a level or a screen ending) is a quiet moment to
  // hand the memory it held back to the system; not more than once in ten seconds, so that a game
  // that makes and deletes its world in every step does not pay for it in every step.
  if (deleted < MANY_DELETIONS || deleted < scene_graph.objectCount())
    return;
  // Reached with 30 deletions and 30 objects left, but not with 31 left, nor with 7 deletions
  // however few remain.
  int64_t now = platform::nowMicroseconds();
  // The initial INT64_MIN / 2 lies far enough back for the first call to pass, while leaving room
  // for the subtraction not to overflow.
  if (now - last_memory_return < MEMORY_RETURN_INTERVAL_US)
    return;
  last_memory_return = now;
  platform::returnFreeMemory();
}

void WorldManager::draw() {
  for (int altitude = 0; altitude <= MAX_ALTITUDE; altitude++) {
    ObjectList visible = scene_graph.visibleObjects(altitude);
    ObjectListIterator li(&visible);
    for (li.first(); !li.isDone(); li.next()) {
      Object* p_o = li.currentObject();
      if (dynamic_cast<ViewObject*>(p_o) || boxIntersectsBox(getWorldBox(p_o), view))
        p_o->draw();
    }
  }
}

Box WorldManager::getBoundary() const { return boundary; }

void WorldManager::setBoundary(Box new_boundary) { boundary = new_boundary; }

Box WorldManager::getView() const { return view; }

void WorldManager::setView(Box new_view) { view = new_view; }

void WorldManager::setViewSlack(Vector new_view_slack) {
  if (!valueInRange(new_view_slack.getX(), 0, 1) || !valueInRange(new_view_slack.getY(), 0, 1))
    LogManager::getInstance().writeLog(
        "WorldManager::setViewSlack(): Warning! view slack units out of range [0-1]");
  view_slack = new_view_slack;
}

Vector WorldManager::getViewSlack() const { return view_slack; }

void WorldManager::setViewPosition(Vector view_pos) {
  float x = clampedCorner(view_pos.getX(), view.getHorizontal(), boundary.getHorizontal());
  float y = clampedCorner(view_pos.getY(), view.getVertical(), boundary.getVertical());
  view.setCorner(Vector(x, y));
}

void WorldManager::followView(Vector position) {
  float vw = view.getHorizontal();
  float vh = view.getVertical();
  // Only the corner is stored, so the centre is worked out here and setViewPosition() turns it
  // back into a clamped corner.
  float cx = view.getCorner().getX() + vw * 0.5f;
  float cy = view.getCorner().getY() + vh * 0.5f;
  setViewPosition(Vector(followAxis(cx, vw, view_slack.getX(), position.getX()),
                         followAxis(cy, vh, view_slack.getY(), position.getY())));
}

void WorldManager::setViewFollowing(Object* p_new_view_following) {
  view_following = p_new_view_following;
  // Scrolls at once instead of waiting for the object's next move.
  if (view_following)
    followView(view_following->getPosition());
}

Object* WorldManager::getViewFollowing() const { return view_following; }

SceneGraph& WorldManager::getSceneGraph() { return scene_graph; }

}  // namespace ov
