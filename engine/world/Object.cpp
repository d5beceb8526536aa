#include "world/Object.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "core/EventKeyboard.h"
#include "core/EventMouse.h"
#include "core/EventNetwork.h"
#include "core/EventPath.h"
#include "core/EventStep.h"
#include "core/GameManager.h"
#include "core/LogManager.h"
#include "input/InputManager.h"
#include "network/NetworkManager.h"
#include "path/PathFind.h"
#include "path/PathManager.h"
#include "resources/ResourceManager.h"
#include "serialization/Attribute.h"
#include "serialization/AttributeText.h"
#include "world/Geometry.h"
#include "world/WorldManager.h"

namespace ov {

namespace {

int next_id = 1;

/// The id for a new object. Once a restored id has taken the counter to the largest int it
/// stays there rather than overflow.
int takeNextId() { return next_id < std::numeric_limits<int>::max() ? next_id++ : next_id; }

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

struct AttributeToken {
  ObjectAttribute attribute;
  const char* token;
};

/// The attributes in the order they are written.
const AttributeToken WRITTEN_ATTRIBUTES[] = {
    {ID, "ID,"},
    {ACTIVE, "ACTIVE,"},
    {VISIBLE, "VISIBLE,"},
    {EVENTS, "EVENTS,"},
    {BOX, "BOX,"},
    {POSITION, "POSITION,"},
    {TYPE, "TYPE,"},
    {ANIMATION, "ANIMATION,"},
    {ALTITUDE, "ALTITUDE,"},
    {SOLIDNESS, "SOLIDNESS,"},
    {NO_SOFT, "NO_SOFT,"},
    {DIRECTION, "DIRECTION,"},
    {SPEED, "SPEED,"},
    {ACCELERATION, "ACCELERATION,"},
    {SHAPE, "SHAPE,"},
    {FOLLOW_PATH, "FOLLOW_PATH,"},
    {PATH, "PATH,"},
    {AVOID_COLLISIONS, "AVOID_COLLISIONS,"},
};

/// The waypoints written by toString(Path), up to the first node without its semicolon.
Path pathFromText(const std::string& text) {
  std::vector<Vector> points;
  for (size_t from = 0, bar = text.find('|'); bar != std::string::npos; from = bar + 1, bar = text.find('|', from)) {
    std::string node = text.substr(from, bar - from);
    size_t separator = node.find(';');
    if (separator == std::string::npos) {
      LogManager::getInstance().writeLog("Object::deserialize(): malformed node %s.", node.c_str());
      LogManager::getInstance().writeLog("\tNot added.");
      break;
    }
    points.emplace_back(readFloat(node.substr(0, separator)), readFloat(node.substr(separator + 1)));
  }
  return Path(points);
}

}  // namespace

Object::Object()
    : id(takeNextId()),
      type("(Undefined)"),
      is_active(true),
      is_visible(true),
      box(Vector(-0.5f, -0.5f), 0.99f, 0.99f),
      position(1, 1),
      speed(0),
      altitude(2),
      solidness(HARD),
      no_soft(false),
      event_count(0),
      path_search(nullptr),
      follow_path(false),
      avoid_collisions(false) {
  for (bool& flag : modified)
    flag = true;
  shape.setType(UNDEFINED_SHAPE);
  WorldManager::getInstance().insertObject(this);
}

Object::~Object() {
  for (int i = event_count - 1; i >= 0; i--)
    unregisterInterest(event_name[i]);
  releasePathSearch();
  WorldManager::getInstance().removeObject(this);
}

void Object::markModified(ObjectAttribute attribute) { modified[attribute] = true; }

int Object::getId() const { return id; }

std::string Object::getType() const { return type; }

void Object::setType(std::string new_type) {
  sceneGraph().updateType(this, new_type);
  type = std::move(new_type);
  markModified(TYPE);
}

bool Object::isActive() const { return is_active; }

int Object::setActive(bool active) {
  if (active == is_active)
    return 0;
  if (sceneGraph().updateActive(this, active) != 0)
    return -1;
  is_active = active;
  markModified(ACTIVE);
  return 0;
}

bool Object::isVisible() const { return is_visible; }

int Object::setVisible(bool visible) {
  if (visible == is_visible)
    return 0;
  if (sceneGraph().updateVisible(this, visible) != 0)
    return -1;
  is_visible = visible;
  markModified(VISIBLE);
  return 0;
}

Box Object::getBox() const { return box; }

void Object::setBox(Box new_box) {
  if (new_box == box)
    return;
  bool listed = sceneGraph().removeObject(this) == 0;
  box = new_box;
  if (listed)
    sceneGraph().insertObject(this);
  markModified(BOX);
}

Vector Object::getPosition() const { return position; }

int Object::setPosition(Vector new_position) {
  if (new_position == position)
    return 0;
  Box old_world_box = getWorldBox(this);
  position = new_position;
  sceneGraph().objectMoved(this, old_world_box);
  markModified(POSITION);
  return 0;
}

Vector Object::getDirection() const { return direction; }

void Object::setDirection(Vector new_direction) { direction = new_direction; }

float Object::getSpeed() const { return speed; }

void Object::setSpeed(float new_speed) {
  speed = new_speed;
  markModified(SPEED);
}

Vector Object::getVelocity() const {
  Vector velocity = direction;
  velocity.scale(speed);
  return velocity;
}

void Object::setVelocity(Vector new_velocity) {
  speed = new_velocity.getMagnitude();
  new_velocity.normalize();
  direction = new_velocity;
  markModified(SPEED);
  markModified(DIRECTION);
}

Vector Object::getAcceleration() const { return acceleration; }

void Object::setAcceleration(Vector new_acceleration) {
  acceleration = new_acceleration;
  markModified(ACCELERATION);
}

Vector Object::predictPosition() const { return position + getVelocity(); }

int Object::getAltitude() const { return altitude; }

int Object::setAltitude(int new_altitude) {
  if (new_altitude == altitude)
    return 0;
  if (!valueInRange(static_cast<float>(new_altitude), 0, MAX_ALTITUDE)) {
    LogManager::getInstance().writeLog("Object::setAltitude(): Altitude %d not in range [%d,%d].  Ignored.",
                                       new_altitude, 0, MAX_ALTITUDE);
    return -1;
  }
  if (sceneGraph().updateAltitude(this, new_altitude) != 0)
    return -1;
  altitude = new_altitude;
  markModified(ALTITUDE);
  return 0;
}

Solidness Object::getSolidness() const { return solidness; }

int Object::setSolidness(Solidness new_solidness) {
  if (new_solidness == solidness)
    return 0;
  if (new_solidness < HARD || new_solidness > SPECTRAL) {
    LogManager::getInstance().writeLog(
        "Object::setSolidness(): Solidness %d not one of HARD, SOFT or SPECTRAL.",
        static_cast<int>(new_solidness));
    return -1;
  }
  if (sceneGraph().updateSolidness(this, new_solidness) != 0)
    return -1;
  solidness = new_solidness;
  markModified(SOLIDNESS);
  return 0;
}

bool Object::isSolid() const { return solidness == HARD || solidness == SOFT; }

bool Object::getNoSoft() const { return no_soft; }

void Object::setNoSoft(bool new_no_soft) {
  no_soft = new_no_soft;
  markModified(NO_SOFT);
}

bool Object::getAvoidCollisions() const { return avoid_collisions; }

void Object::setAvoidCollisions(bool new_avoid_collisions) {
  avoid_collisions = new_avoid_collisions;
  markModified(AVOID_COLLISIONS);
}

Animation Object::getAnimation() const { return animation; }

void Object::setAnimation(Animation new_animation, bool set_box) {
  animation = std::move(new_animation);
  markModified(ANIMATION);
  if (set_box) {
    Box old_world_box = getWorldBox(this);
    box = animation.getBox();
    sceneGraph().objectMoved(this, old_world_box);
    markModified(BOX);
  }
}

int Object::setSprite(std::string label) {
  Sprite* p_sprite = ResourceManager::getInstance().getSprite(label);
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
  markModified(SHAPE);
}

Path Object::getPath() const { return path; }

void Object::setPath(Path new_path) {
  path = std::move(new_path);
  markModified(PATH);
}

bool Object::getFollowPath() const { return follow_path; }

void Object::setFollowPath(bool new_follow_path) {
  follow_path = new_follow_path;
  if (!path.isDone())
    turnToward(path.getCurrentPoint());
  markModified(FOLLOW_PATH);
}

void Object::turnToward(Vector point) {
  direction = point - position;
  direction.normalize();
}

void Object::setPathSearch(PathFind* p_new_search) {
  if (p_new_search == path_search)
    return;
  releasePathSearch();
  path_search = p_new_search;
}

void Object::releasePathSearch() {
  discardSearch(path_search);
  path_search = nullptr;
}

int Object::findPath(Vector goal) { return startPathSearch(goal, nullptr); }

int Object::findPath(const Object* p_target) {
  if (!p_target)
    return -1;
  return startPathSearch(p_target->getPosition(), p_target);
}

int Object::startPathSearch(Vector goal, const Object* p_target) {
  setPathSearch(new PathFind(this, cellAt(position), cellAt(goal), p_target));
  return PathManager::getInstance().addSearch(path_search);
}

int Object::registerInterest(std::string event_type) {
  if (event_count == MAX_OBJ_EVENTS) {
    LogManager::getInstance().writeLog(
        "Object::registerInterest(): maximum (%d) reached, cannot register for event '%s'",
        MAX_OBJ_EVENTS, event_type.c_str());
    return -1;
  }
  if (managerFor(event_type).registerInterest(this, event_type) == -1)
    return -1;
  event_name[event_count++] = std::move(event_type);
  markModified(EVENTS);
  return 0;
}

int Object::unregisterInterest(std::string event_type) {
  int found = 0;
  while (found < event_count && event_name[found] != event_type)
    found++;
  if (found == event_count) {
    LogManager::getInstance().writeLog(
        "Object::unregisterInterest(): event '%s' not previously registered", event_type.c_str());
    return -1;
  }
  if (managerFor(event_type).unregisterInterest(this, event_type) == -1)
    return -1;
  for (int i = found; i < event_count - 1; i++)
    event_name[i] = std::move(event_name[i + 1]);
  event_name[--event_count].clear();
  markModified(EVENTS);
  return 0;
}

int Object::getEventCount() const { return event_count; }

void Object::advancePath() {
  if (!follow_path)
    return;
  while (!path.isDone()) {
    Vector waypoint = path.getCurrentPoint();
    double reach = static_cast<double>(speed * 3) * 0.25;
    if (distance(position, waypoint) > reach) {
      turnToward(waypoint);
      return;
    }
    setPosition(waypoint);
    path.next();
    markModified(PATH);
  }
  direction = Vector();
  setFollowPath(false);
}

void Object::applyAcceleration() {
  if (acceleration == Vector())
    return;
  setVelocity(getVelocity() + acceleration);
}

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
  releasePathSearch();
  return 1;
}

int Object::draw() {
  int result = animation.draw(position);
  if (shape.getType() != UNDEFINED_SHAPE)
    shape.draw(position);
  return result;
}

std::string Object::serialize(std::string attr) {
  const LogManager& log_manager = LogManager::getInstance();
  log_manager.writeLog(20, "Object::serialize(): attr is '%s'", attr.c_str());
  if (!attr.empty() && attr != "ALL" && attr.back() != ',')
    log_manager.writeLog("Object::serialize(): Warning! Attribute '%s' missing trailing ','", attr.c_str());
  std::string text;
  for (const AttributeToken& written : WRITTEN_ATTRIBUTES) {
    if (!isSelected(attr, written.token, modified[written.attribute]))
      continue;
    text += attributeText(written.attribute);
    modified[written.attribute] = false;
  }
  return text;
}

std::string Object::attributeText(ObjectAttribute attribute) {
  switch (attribute) {
    case ID:
      return attributePair("id", toString(id));
    case ACTIVE:
      return attributePair("is_active", toString(is_active));
    case VISIBLE:
      return attributePair("is_visible", toString(is_visible));
    case EVENTS:
      return eventsText();
    case BOX:
      return attributePair("box-corner-x", toString(box.getCorner().getX())) +
             attributePair("box-corner-y", toString(box.getCorner().getY())) +
             attributePair("box-horizontal", toString(box.getHorizontal())) +
             attributePair("box-vertical", toString(box.getVertical()));
    case POSITION:
      return attributePair("pos-x", toString(position.getX())) + attributePair("pos-y", toString(position.getY()));
    case TYPE:
      return attributePair("type", type);
    case ANIMATION:
      return animation.serialize("ALL");
    case ALTITUDE:
      return attributePair("altitude", toString(altitude));
    case SOLIDNESS:
      return attributePair("solidness", toString(static_cast<int>(solidness)));
    case NO_SOFT:
      return attributePair("no_soft", toString(no_soft));
    case SPEED:
      return attributePair("speed", toString(speed));
    case DIRECTION:
      return attributePair("x_direction", toString(direction.getX())) +
             attributePair("y_direction", toString(direction.getY()));
    case ACCELERATION:
      return attributePair("x_acceleration", toString(acceleration.getX())) +
             attributePair("y_acceleration", toString(acceleration.getY()));
    case SHAPE:
      return attributePair("shape", toString(static_cast<int>(shape.getType()))) +
             attributePair("size", toString(shape.getSize())) +
             attributePair("color", toString(static_cast<int>(shape.getColor()))) +
             attributePair("opacity", toString(static_cast<int>(shape.getOpacity())));
    case PATH:
      return attributePair("path", toString(path)) + attributePair("path_index", toString(path.getIndex()));
    case FOLLOW_PATH:
      return attributePair("follow_path", toString(follow_path));
    case AVOID_COLLISIONS:
      return attributePair("avoid_collisions", toString(avoid_collisions));
  }
  return "";
}

std::string Object::eventsText() const {
  std::string text = attributePair("event_count", toString(event_count));
  for (int i = 0; i < event_count; i++)
    text += attributePair("event_name[" + std::to_string(i) + "]", event_name[i]);
  return text;
}

int Object::deserialize(std::string text) {
  match(text, "");
  readId();
  readActiveAndVisible();
  readEvents();
  readBox();
  readPosition();
  readType();
  animation.deserialize(text);
  readAltitudeAndSolidness();
  readMotion();
  readShape();
  readPath();
  readFollowAndAvoid();
  return 0;
}

void Object::readId() {
  std::string value;
  if (!lookUp("id", value))
    return;
  int new_id = readInt(value);
  LogManager::getInstance().writeLog(20, "Object::deserialize(): id is %d", new_id);
  if (new_id == id)
    return;
  if (new_id >= next_id)
    next_id = new_id < std::numeric_limits<int>::max() ? new_id + 1 : new_id;
  id = new_id;
  markModified(ID);
}

void Object::readActiveAndVisible() {
  const LogManager& log_manager = LogManager::getInstance();
  std::string value;
  if (lookUp("is_active", value)) {
    log_manager.writeLog(20, "Object::deserialize(): is_active is %s", value.c_str());
    setActive(readBool(value));
  }
  if (lookUp("is_visible", value)) {
    log_manager.writeLog(20, "Object::deserialize(): is_visible is %s", value.c_str());
    setVisible(readBool(value));
  }
}

void Object::readEvents() {
  const LogManager& log_manager = LogManager::getInstance();
  std::string value;
  if (!lookUp("event_count", value))
    return;
  for (int i = event_count - 1; i >= 0; i--)
    unregisterInterest(event_name[i]);
  int count = readInt(value);
  log_manager.writeLog(20, "Object::deserialize(): event_count is %d", count);
  for (int i = 0; i < std::min(count, MAX_OBJ_EVENTS); i++) {
    if (!lookUp("event_name[" + std::to_string(i) + "]", value))
      continue;
    log_manager.writeLog(20, "Object::deserialize(): event_name[%d] is '%s'", i, value.c_str());
    registerInterest(value);
  }
}

void Object::readBox() {
  const LogManager& log_manager = LogManager::getInstance();
  const char* const keys[] = {"box-corner-x", "box-corner-y", "box-horizontal", "box-vertical"};
  float numbers[4] = {0, 0, 0, 0};
  bool complete = true;
  std::string value;
  for (int i = 0; i < 4; i++) {
    if (!lookUp(keys[i], value)) {
      complete = false;
      continue;
    }
    int number = readInt(value);
    log_manager.writeLog(20, "Object::deserialize(): %s is %d", keys[i], number);
    numbers[i] = static_cast<float>(number);
  }
  if (!complete) {
    log_manager.writeLog(20, "Object::deserialize(): box not complete, so ignoring.");
    return;
  }
  setBox(Box(Vector(numbers[0], numbers[1]), numbers[2], numbers[3]));
}

void Object::readPosition() {
  const LogManager& log_manager = LogManager::getInstance();
  std::string x_text;
  std::string y_text;
  bool has_x = lookUp("pos-x", x_text);
  if (has_x)
    log_manager.writeLog(20, "Object::deserialize(): pos-x is %.2f", readFloat(x_text));
  bool has_y = lookUp("pos-y", y_text);
  if (has_y)
    log_manager.writeLog(20, "Object::deserialize(): pos-y is %.2f", readFloat(y_text));
  if (!has_x || !has_y) {
    log_manager.writeLog(20, "Object::deserialize(): position not complete, so ignoring.");
    return;
  }
  setPosition(Vector(readFloat(x_text), readFloat(y_text)));
}

void Object::readType() {
  std::string value;
  if (!lookUp("type", value))
    return;
  LogManager::getInstance().writeLog(20, "Object::deserialize(): type is %s", value.c_str());
  setType(value);
}

void Object::readAltitudeAndSolidness() {
  const LogManager& log_manager = LogManager::getInstance();
  std::string value;
  if (lookUp("altitude", value)) {
    int new_altitude = readInt(value);
    log_manager.writeLog(20, "Object::deserialize(): altitude is %d", new_altitude);
    setAltitude(new_altitude);
  }
  if (lookUp("solidness", value)) {
    int new_solidness = readInt(value);
    log_manager.writeLog(20, "Object::deserialize(): solidness is %d", new_solidness);
    setSolidness(static_cast<Solidness>(new_solidness));
  }
  if (lookUp("no_soft", value)) {
    log_manager.writeLog(20, "Object::deserialize(): no_soft is %s", value.c_str());
    setNoSoft(readBool(value));
  }
}

void Object::readMotion() {
  const LogManager& log_manager = LogManager::getInstance();
  std::string value;
  if (lookUp("x_direction", value)) {
    float x = readFloat(value);
    log_manager.writeLog(20, "Object::deserialize(): x_direction is %.2f", x);
    direction.setX(x);
  }
  if (lookUp("y_direction", value)) {
    float y = readFloat(value);
    log_manager.writeLog(20, "Object::deserialize(): y_direction is %.2f", y);
    setVelocity(Vector(direction.getX(), y));
  }
  if (lookUp("speed", value)) {
    float new_speed = readFloat(value);
    log_manager.writeLog(20, "Object::deserialize(): speed is %.2f", new_speed);
    setSpeed(new_speed);
  }
  if (lookUp("x_acceleration", value)) {
    float x = readFloat(value);
    log_manager.writeLog(20, "Object::deserialize(): x_acceleration is %.2f", x);
    setAcceleration(Vector(x, acceleration.getY()));
  }
  if (lookUp("y_acceleration", value)) {
    float y = readFloat(value);
    log_manager.writeLog(20, "Object::deserialize(): y_acceleration is %.2f", y);
    setAcceleration(Vector(acceleration.getX(), y));
  }
}

void Object::readShape() {
  const LogManager& log_manager = LogManager::getInstance();
  Shape new_shape = shape;
  int found = 0;
  std::string value;
  if (lookUp("shape", value)) {
    log_manager.writeLog(20, "Object::deserialize(): shape is '%s'", value.c_str());
    new_shape.setType(static_cast<ShapeType>(readInt(value)));
    found++;
  }
  if (lookUp("size", value)) {
    log_manager.writeLog(20, "Object::deserialize(): size is '%s'", value.c_str());
    new_shape.setSize(readFloat(value));
    found++;
  }
  if (lookUp("color", value)) {
    log_manager.writeLog(20, "Object::deserialize(): color is '%s'", value.c_str());
    new_shape.setColor(static_cast<Color>(readInt(value)));
    found++;
  }
  if (lookUp("opacity", value)) {
    log_manager.writeLog(20, "Object::deserialize(): opacity is '%s'", value.c_str());
    new_shape.setOpacity(static_cast<unsigned char>(readInt(value)));
    found++;
  }
  if (found == 4)
    setShape(new_shape);
}

void Object::readPath() {
  const LogManager& log_manager = LogManager::getInstance();
  std::string points_text;
  std::string index_text;
  bool has_points = lookUp("path", points_text);
  bool has_index = lookUp("path_index", index_text);
  if (!has_points && !has_index)
    return;
  log_manager.writeLog(20, "Object::deserialize(): path is %s", points_text.c_str());
  Path new_path = pathFromText(points_text);
  int index = readInt(index_text);
  log_manager.writeLog(20, "Object::deserialize(): path_index is %d", index);
  for (int i = 0; i < index && !new_path.isDone(); i++)
    new_path.next();
  setPath(new_path);
}

void Object::readFollowAndAvoid() {
  const LogManager& log_manager = LogManager::getInstance();
  std::string value;
  if (lookUp("follow_path", value)) {
    log_manager.writeLog(20, "Object::deserialize(): follow_path is %s", value.c_str());
    setFollowPath(readBool(value));
  }
  if (lookUp("avoid_collisions", value)) {
    log_manager.writeLog(20, "Object::deserialize(): avoid_collisions is %s", value.c_str());
    setAvoidCollisions(readBool(value));
  }
}

bool Object::isModified() const { return isAnyFlagSet(modified, ATTR_COUNT, 20, "Object::isModified()"); }

bool Object::isModified(ObjectAttribute attribute) const {
  return attribute >= 0 && attribute < ATTR_COUNT && modified[attribute];
}

}  // namespace ov
