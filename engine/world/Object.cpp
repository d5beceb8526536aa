/*
 * Holds the state of one world object and keeps the scene graph, the event managers and the path
 * manager in step with it. Setters that affect how the object is filed go through the scene graph,
 * which reads the old state from the object itself, so the order of call and assignment matters.
 * Changes are recorded as modified flags for serialization. Path following runs from findPath()
 * through the path event in eventHandler() to advancePath(), which steers by setting the
 * direction.
 */
#include <orvik/world/Object.h>

#include <algorithm>
#include <limits>
#include <new>
#include <utility>
#include <vector>

#include <orvik/core/EventKeyboard.h>
#include <orvik/core/EventMouse.h>
#include <orvik/core/EventNetwork.h>
#include <orvik/core/EventPath.h>
#include <orvik/core/EventStep.h>
#include <orvik/core/GameManager.h>
#include <orvik/core/LogManager.h>
#include <orvik/input/InputManager.h>
#include <orvik/network/NetworkManager.h>
#include <orvik/path/PathFind.h>
#include <orvik/path/PathManager.h>
#include <orvik/resources/ResourceManager.h>
#include <orvik/serialization/Attribute.h>
#include <orvik/serialization/ObjectAttributes.h>
#include <orvik/world/Geometry.h>
#include <orvik/world/WorldManager.h>

namespace ov {

namespace {

// The id the next object gets; setRestoredId() pushes it past restored ids so that a later object
// does not repeat one.
int next_id = 1;
void (*destruction_hook)(Object*) = nullptr;

/// The id for a new object. Once a restored id has taken the counter to the largest int it
/// stays there rather than overflow.
int takeNextId() { return next_id < std::numeric_limits<int>::max() ? next_id++ : next_id; }

// Registering and unregistering both choose their manager here, so a type has to map to the same
// manager for as long as an object is registered for it.
Manager& managerFor(const std::string& event_type) {
  if (event_type == KEYBOARD_EVENT || event_type == MOUSE_EVENT)
    return InputManager::getInstance();
  if (event_type == STEP_EVENT)
    return GameManager::getInstance();
  if (event_type == NETWORK_EVENT || event_type == KEYBOARD_NETWORK_EVENT ||
      event_type == MOUSE_NETWORK_EVENT || event_type == CUSTOM_NETWORK_EVENT)
    return NetworkManager::getInstance();
  return WorldManager::getInstance();
}

SceneGraph& sceneGraph() { return WorldManager::getInstance().getSceneGraph(); }

}  // namespace

// The default box is slightly under one cell because touching edges count as a collision: at (1,
// 1) it spans 0.5 to 1.49 on each axis, while a neighbour at (2, 1) starts at 1.5.
Object::Object()
    : id(takeNextId()),
      type("(Undefined)"),
      is_active(true),
      is_visible(true),
      box(Vector(-0.5f, -0.5f), 0.99f, 0.99f),
      position(1, 1),
      speed(0),
      altitude(2),
      solidness(Solidness::HARD),
      no_soft(false),
      event_count(0),
      follow_path(false),
      avoid_collisions(false) {
  shape.setType(ShapeType::UNDEFINED_SHAPE);
  // Comes last, once the fields hold their defaults. A derived constructor has not run yet, so
  // virtual calls made from here reach the versions of this class.
  WorldManager::getInstance().insertObject(this);
}

Object::~Object() {
  if (destruction_hook)
    destruction_hook(this);
  // Runs backwards because unregisterInterest() erases the entry and lowers event_count; counting
  // up would skip entries.
  for (int i = event_count - 1; i >= 0; i--)
    unregisterInterest(event_name[i]);
  // The search was built with a pointer to this object, so it is released before the object leaves
  // the world.
  path_search.reset();
  WorldManager::getInstance().removeObject(this);
}

void Object::setDestructionHook(void (*hook)(Object*)) { destruction_hook = hook; }

void Object::markModified(ObjectAttribute attribute) { modified[attribute] = true; }

// With the counter at 5, restoring 12 moves it to 13, while restoring 3 leaves it at 5.
void Object::setRestoredId(int new_id) {
  if (new_id >= next_id)
    next_id = new_id < std::numeric_limits<int>::max() ? new_id + 1 : new_id;
  id = new_id;
  markModified(ObjectAttribute::ID);
}

int Object::getId() const { return id; }

std::string Object::getType() const { return type; }

// The scene graph finds the old list through getType(), so the field may change only after the
// call. The string is moved last because the call still needs it.
void Object::setType(std::string new_type) {
  sceneGraph().updateType(this, new_type);
  type = std::move(new_type);
  markModified(ObjectAttribute::TYPE);
}

bool Object::isActive() const { return is_active; }

int Object::setActive(bool active) {
  if (active == is_active)
    return 0;
  // SceneGraph::updateActive() compares the request with isActive() and would do nothing if the
  // field had been assigned first.
  if (sceneGraph().updateActive(this, active) != 0)
    return -1;
  is_active = active;
  markModified(ObjectAttribute::ACTIVE);
  return 0;
}

bool Object::isVisible() const { return is_visible; }

int Object::setVisible(bool visible) {
  if (visible == is_visible)
    return 0;
  if (sceneGraph().updateVisible(this, visible) != 0)
    return -1;
  is_visible = visible;
  markModified(ObjectAttribute::VISIBLE);
  return 0;
}

Box Object::getBox() const { return box; }

// Takes the object out under its old box and files it again under the new one, so that both areas
// are noted as solid changes. Unlike a move, this gives a solid object a new place at the end of
// the grid's filing order. An object the scene graph could not remove is not inserted either; just
// its field changes.
void Object::setBox(Box new_box) {
  if (new_box == box)
    return;
  bool listed = sceneGraph().removeObject(this) == 0;
  box = new_box;
  if (listed)
    sceneGraph().insertObject(this);
  markModified(ObjectAttribute::BOX);
}

Vector Object::getPosition() const { return position; }

int Object::setPosition(Vector new_position) {
  if (new_position == position)
    return 0;
  // Taken before the assignment, since objectMoved() needs the area being left as well as the one
  // entered.
  Box old_world_box = getWorldBox(this);
  position = new_position;
  sceneGraph().objectMoved(this, old_world_box);
  markModified(ObjectAttribute::POSITION);
  return 0;
}

Vector Object::getDirection() const { return direction; }

void Object::setDirection(Vector new_direction) { direction = new_direction; }

float Object::getSpeed() const { return speed; }

void Object::setSpeed(float new_speed) {
  speed = new_speed;
  markModified(ObjectAttribute::SPEED);
}

// A direction keeps the length it was given, so (2, 0) at speed 3 yields a velocity of (6, 0).
Vector Object::getVelocity() const {
  Vector velocity = direction;
  velocity.scale(speed);
  return velocity;
}

// The length has to be read before normalising, which discards it: (3, 4) becomes speed 5 and
// direction (0.6, 0.8).
void Object::setVelocity(Vector new_velocity) {
  speed = new_velocity.getMagnitude();
  new_velocity.normalize();
  direction = new_velocity;
  markModified(ObjectAttribute::SPEED);
  markModified(ObjectAttribute::DIRECTION);
}

Vector Object::getAcceleration() const { return acceleration; }

void Object::setAcceleration(Vector new_acceleration) {
  acceleration = new_acceleration;
  markModified(ObjectAttribute::ACCELERATION);
}

Vector Object::predictPosition() const { return position + getVelocity(); }

int Object::getAltitude() const { return altitude; }

int Object::setAltitude(int new_altitude) {
  if (new_altitude == altitude)
    return 0;
  // Both ends are accepted, so 0 and 4 pass and 5 is refused. The value later indexes the scene
  // graph's drawing layers.
  if (!valueInRange(static_cast<float>(new_altitude), 0, MAX_ALTITUDE)) {
    LogManager::getInstance().writeLog("Object::setAltitude(): Altitude %d not in range [%d,%d].  Ignored.",
                                       new_altitude, 0, MAX_ALTITUDE);
    return -1;
  }
  // The scene graph takes the object from the layer getAltitude() still names, so the field is
  // assigned afterwards.
  if (sceneGraph().updateAltitude(this, new_altitude) != 0)
    return -1;
  altitude = new_altitude;
  markModified(ObjectAttribute::ALTITUDE);
  return 0;
}

Solidness Object::getSolidness() const { return solidness; }

int Object::setSolidness(Solidness new_solidness) {
  if (new_solidness == solidness)
    return 0;
  // The enumerators run from 0 to 2 without gaps, so comparing with both ends catches a number
  // cast to the type, such as 3.
  if (new_solidness < Solidness::HARD || new_solidness > Solidness::SPECTRAL) {
    LogManager::getInstance().writeLog(
        "Object::setSolidness(): Solidness %d not one of HARD, SOFT or SPECTRAL.",
        static_cast<int>(new_solidness));
    return -1;
  }
  if (sceneGraph().updateSolidness(this, new_solidness) != 0)
    return -1;
  solidness = new_solidness;
  markModified(ObjectAttribute::SOLIDNESS);
  return 0;
}

bool Object::isSolid() const { return solidness == Solidness::HARD || solidness == Solidness::SOFT; }

bool Object::getNoSoft() const { return no_soft; }

void Object::setNoSoft(bool new_no_soft) {
  no_soft = new_no_soft;
  markModified(ObjectAttribute::NO_SOFT);
}

bool Object::getAvoidCollisions() const { return avoid_collisions; }

void Object::setAvoidCollisions(bool new_avoid_collisions) {
  avoid_collisions = new_avoid_collisions;
  markModified(ObjectAttribute::AVOID_COLLISIONS);
}

Animation Object::getAnimation() const { return animation; }

void Object::setAnimation(Animation new_animation, bool set_box) {
  animation = std::move(new_animation);
  markModified(ObjectAttribute::ANIMATION);
  if (set_box) {
    // The box changes in place here: objectMoved() refiles the object under its new world box but
    // keeps its filing order. The old box must be read before it is replaced.
    Box old_world_box = getWorldBox(this);
    box = animation.getBox();
    sceneGraph().objectMoved(this, old_world_box);
    markModified(ObjectAttribute::BOX);
  }
}

int Object::setSprite(std::string label) {
  Sprite* p_sprite = ResourceManager::getInstance().getSprite(label);
  // The label is resolved before anything is touched, so an unknown one leaves animation and box
  // as they were.
  if (!p_sprite) {
    LogManager::getInstance().writeLog("Object::setSprite(): Warning! Sprite '%s' not found", label.c_str());
    return -1;
  }
  animation.setSprite(p_sprite);
  setBox(animation.getBox());
  return 0;
}

Shape Object::getShape() const { return shape; }

void Object::setShape(Shape new_shape) {
  shape = new_shape;
  markModified(ObjectAttribute::SHAPE);
}

Path Object::getPath() const { return path; }

void Object::setPath(Path new_path) {
  path = std::move(new_path);
  markModified(ObjectAttribute::PATH);
}

bool Object::getFollowPath() const { return follow_path; }

// The turn depends on the path, not on the flag, so a new path has to be set before this call.
// With a finished path the direction stays as it is.
void Object::setFollowPath(bool new_follow_path) {
  follow_path = new_follow_path;
  if (!path.isDone())
    turnToward(path.getCurrentPoint());
  markModified(ObjectAttribute::FOLLOW_PATH);
}

void Object::turnToward(Vector point) {
  direction = point - position;
  direction.normalize();
}

void Object::setPathSearch(std::unique_ptr<PathFind, PathFindDeleter> new_search) {
  path_search = std::move(new_search);
}

int Object::findPath(Vector goal) { return startPathSearch(goal, nullptr); }

int Object::findPath(const Object* p_target) {
  if (!p_target)
    return -1;
  return startPathSearch(p_target->getPosition(), p_target);
}

// The object owns the search; the path manager is handed a plain pointer. The search stays held
// until another replaces it, a path event arrives or the object is destroyed.
int Object::startPathSearch(Vector goal, const Object* p_target) {
  setPathSearch(std::unique_ptr<PathFind, PathFindDeleter>(
      new PathFind(this, cellAt(position), cellAt(goal), p_target)));
  return PathManager::getInstance().addSearch(path_search.get());
}

int Object::registerInterest(std::string event_type) {
  if (event_count == MAX_OBJ_EVENTS) {
    LogManager::getInstance().writeLog(
        "Object::registerInterest(): maximum (%d) reached, cannot register for event '%s'", MAX_OBJ_EVENTS,
        event_type.c_str());
    return -1;
  }
  // Room for the name is secured before the manager is told. After a successful registration the
  // push_back below then needs no new storage, and the two records cannot drift apart through a
  // failed allocation.
  try {
    event_name.reserve(static_cast<std::size_t>(event_count) + 1);
  } catch (const std::bad_alloc&) {
    return -1;
  }
  if (managerFor(event_type).registerInterest(this, event_type) == -1)
    return -1;
  event_name.push_back(std::move(event_type));
  event_count++;
  markModified(ObjectAttribute::EVENTS);
  return 0;
}

int Object::unregisterInterest(std::string event_type) {
  int found = 0;
  while (found < event_count && event_name[found] != event_type)
    found++;
  if (found == event_count) {
    LogManager::getInstance().writeLog("Object::unregisterInterest(): event '%s' not previously registered",
                                       event_type.c_str());
    return -1;
  }
  // The manager is asked first; if it refuses, the name stays listed and the object still counts
  // as registered.
  if (managerFor(event_type).unregisterInterest(this, event_type) == -1)
    return -1;
  event_name.erase(event_name.begin() + found);
  event_count--;
  markModified(ObjectAttribute::EVENTS);
  return 0;
}

int Object::getEventCount() const { return event_count; }

// One call may pass several waypoints, as the loop goes on until one is out of reach or the path
// ends.
void Object::advancePath() {
  if (!follow_path)
    return;
  while (!path.isDone()) {
    Vector waypoint = path.getCurrentPoint();
    // Reach is three quarters of a step: at speed 1, a waypoint 0.5 away is jumped onto, while one
    // 1 away is steered for.
    double reach = static_cast<double>(speed * 3) * 0.25;
    if (distance(position, waypoint) > reach) {
      turnToward(waypoint);
      return;
    }
    setPosition(waypoint);
    path.next();
    markModified(ObjectAttribute::PATH);
  }
  // A zero direction stops the object although its speed is kept. The path is done by now, so
  // setFollowPath() does not turn it again.
  direction = Vector();
  setFollowPath(false);
}

void Object::applyAcceleration() {
  // Without this test, an object at speed 0 would have its direction recomputed from a zero
  // velocity, and its speed and direction would be flagged as modified.
  if (acceleration == Vector())
    return;
  setVelocity(getVelocity() + acceleration);
}

// A path event ends the search whatever its result; just PATH_FOUND replaces the path and starts
// following. The search is released last, after the path has been taken from the event.
int Object::eventHandler(const Event* p_e) {
  if (p_e->getType() != PATH_EVENT)
    return 0;
  const auto* p_path_event = dynamic_cast<const EventPath*>(p_e);
  if (!p_path_event) {
    LogManager::getInstance().writeLog("Object::eventHandler(): Error! Dynamic cast to EventPath failed.");
    return 0;
  }
  if (p_path_event->getResult() == PATH_FOUND) {
    setPath(p_path_event->getPath());
    setFollowPath(true);
  }
  path_search.reset();
  return 1;
}

int Object::draw() {
  int result = animation.draw(position);
  if (shape.getType() != ShapeType::UNDEFINED_SHAPE)
    shape.draw(position);
  return result;
}

// A default box at position (3, 2) has its world corner at (2.5, 1.5); half a cell more gives (3,
// 2), from which the view's corner is subtracted.
Box Object::getDrawnBox() const {
  Box drawn = getWorldBox(this);
  drawn.setCorner(worldToView(drawn.getCorner() + Vector(0.5f, 0.5f)));
  return drawn;
}

// boxContainsPosition() would not do here, since it includes the far edges and two adjoining
// drawings would both claim the pointer on their shared edge.
bool Object::isPointerOver(Vector pointer) const {
  Box drawn = getDrawnBox();
  Vector corner = drawn.getCorner();
  return pointer.getX() >= corner.getX() && pointer.getX() < corner.getX() + drawn.getHorizontal() &&
         pointer.getY() >= corner.getY() && pointer.getY() < corner.getY() + drawn.getVertical();
}

std::string Object::serialize(std::string attr) { return ObjectAttributes::write(*this, attr); }

int Object::deserialize(std::string text) {
  ObjectAttributes::read(*this, text);
  return 0;
}

bool Object::isModified() const {
  return isAnyFlagSet(modified.data(), ATTR_COUNT, LogLevel::ATTRIBUTE, "Object::isModified()");
}

bool Object::isModified(ObjectAttribute attribute) const { return modified.isSet(attribute); }

}  // namespace ov
