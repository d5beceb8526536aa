/*
 * Writes an object's state as attribute text and applies such text back to an object. write()
 * walks one table of attributes, asks isSelected() about each and appends what attributeText()
 * returns for it. read() runs the other way: one match() call stores the parsed pairs, then the
 * private readers look up their own keys there and hand the values mainly to the object's setters.
 * The key strings link the two directions, so a key changed in attributeText() or eventsText() has
 * to change in its reader as well.
 */
#include <orvik/serialization/ObjectAttributes.h>

#include <algorithm>
#include <vector>

#include <orvik/core/LogManager.h>
#include <orvik/path/Path.h>
#include <orvik/serialization/Attribute.h>
#include <orvik/serialization/AttributeText.h>

namespace ov {

namespace {

// Ties an attribute to the token that isSelected() searches for in a request. The token has to end
// in a comma, and an attribute without an entry in the table below is not written, whatever the
// request.
struct AttributeToken {
  ObjectAttribute attribute;
  const char* token;
};

/// The attributes in the order they are written.
const AttributeToken WRITTEN_ATTRIBUTES[] = {
    {ObjectAttribute::ID, "ID,"},
    {ObjectAttribute::ACTIVE, "ACTIVE,"},
    {ObjectAttribute::VISIBLE, "VISIBLE,"},
    {ObjectAttribute::EVENTS, "EVENTS,"},
    {ObjectAttribute::BOX, "BOX,"},
    {ObjectAttribute::POSITION, "POSITION,"},
    {ObjectAttribute::TYPE, "TYPE,"},
    {ObjectAttribute::ANIMATION, "ANIMATION,"},
    {ObjectAttribute::ALTITUDE, "ALTITUDE,"},
    {ObjectAttribute::SOLIDNESS, "SOLIDNESS,"},
    {ObjectAttribute::NO_SOFT, "NO_SOFT,"},
    {ObjectAttribute::DIRECTION, "DIRECTION,"},
    {ObjectAttribute::SPEED, "SPEED,"},
    {ObjectAttribute::ACCELERATION, "ACCELERATION,"},
    {ObjectAttribute::SHAPE, "SHAPE,"},
    {ObjectAttribute::FOLLOW_PATH, "FOLLOW_PATH,"},
    {ObjectAttribute::PATH, "PATH,"},
    {ObjectAttribute::AVOID_COLLISIONS, "AVOID_COLLISIONS,"},
};

/// The waypoints written by toString(Path), up to the first node without its semicolon.
Path pathFromText(const std::string& text) {
  std::vector<Vector> points;
  // Each turn takes the text up to the next bar. For "1;2|3.5;4|" the bars are at 3 and 9, giving
  // the nodes "1;2" and "3.5;4"; the search from 10 then finds no bar and the loop ends. Text
  // after the last bar is not read, so a node counts only when its bar is present.
  for (size_t from = 0, bar = text.find('|'); bar != std::string::npos;
       from = bar + 1, bar = text.find('|', from)) {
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

std::string ObjectAttributes::write(Object& object, const std::string& attr) {
  const LogManager& log_manager = LogManager::getInstance();
  log_manager.writeLog(LogLevel::ATTRIBUTE, "Object::serialize(): attr is '%s'", attr.c_str());
  // A request without its final comma loses its last name: "TYPE,SPEED" writes the type only,
  // since "SPEED," is not found in it. Only the log tells the caller.
  if (!attr.empty() && attr != "ALL" && attr.back() != ',')
    log_manager.writeLog("Object::serialize(): Warning! Attribute '%s' missing trailing ','", attr.c_str());
  std::string text;
  for (const AttributeToken& written : WRITTEN_ATTRIBUTES) {
    if (!isSelected(attr, written.token, object.modified[written.attribute]))
      continue;
    text += attributeText(object, written.attribute);
    // Cleared for named and "ALL" requests too, so a following empty request leaves out what has
    // just been written unless its flag is set again.
    object.modified[written.attribute] = false;
  }
  return text;
}

// Builds the pairs of a single attribute. The parts of a box, position or shape must be written
// together, since their readers drop the whole group when one is absent. A value that matches no
// case gives an empty text.
std::string ObjectAttributes::attributeText(Object& object, ObjectAttribute attribute) {
  switch (attribute) {
    case ObjectAttribute::ID:
      return attributePair("id", toString(object.id));
    case ObjectAttribute::ACTIVE:
      return attributePair("is_active", toString(object.is_active));
    case ObjectAttribute::VISIBLE:
      return attributePair("is_visible", toString(object.is_visible));
    case ObjectAttribute::EVENTS:
      return eventsText(object);
    case ObjectAttribute::BOX:
      return attributePair("box-corner-x", toString(object.box.getCorner().getX())) +
             attributePair("box-corner-y", toString(object.box.getCorner().getY())) +
             attributePair("box-horizontal", toString(object.box.getHorizontal())) +
             attributePair("box-vertical", toString(object.box.getVertical()));
    case ObjectAttribute::POSITION:
      return attributePair("pos-x", toString(object.position.getX())) +
             attributePair("pos-y", toString(object.position.getY()));
    case ObjectAttribute::TYPE:
      return attributePair("type", object.type);
    case ObjectAttribute::ANIMATION:
      return object.animation.serialize("ALL");
    case ObjectAttribute::ALTITUDE:
      return attributePair("altitude", toString(object.altitude));
    case ObjectAttribute::SOLIDNESS:
      // Written as the enumerator's number, so renumbering the enumeration changes the meaning of
      // text already written.
      return attributePair("solidness", toString(static_cast<int>(object.solidness)));
    case ObjectAttribute::NO_SOFT:
      return attributePair("no_soft", toString(object.no_soft));
    case ObjectAttribute::SPEED:
      return attributePair("speed", toString(object.speed));
    case ObjectAttribute::DIRECTION:
      return attributePair("x_direction", toString(object.direction.getX())) +
             attributePair("y_direction", toString(object.direction.getY()));
    case ObjectAttribute::ACCELERATION:
      return attributePair("x_acceleration", toString(object.acceleration.getX())) +
             attributePair("y_acceleration", toString(object.acceleration.getY()));
    case ObjectAttribute::SHAPE:
      // The casts select toString(int), so type, colour and opacity are written as numbers, the
      // form that readShape() parses with readInt().
      return attributePair("shape", toString(static_cast<int>(object.shape.getType()))) +
             attributePair("size", toString(object.shape.getSize())) +
             attributePair("color", toString(static_cast<int>(object.shape.getColor()))) +
             attributePair("opacity", toString(static_cast<int>(object.shape.getOpacity())));
    case ObjectAttribute::PATH:
      return attributePair("path", toString(object.path)) +
             attributePair("path_index", toString(object.path.getIndex()));
    case ObjectAttribute::FOLLOW_PATH:
      return attributePair("follow_path", toString(object.follow_path));
    case ObjectAttribute::AVOID_COLLISIONS:
      return attributePair("avoid_collisions", toString(object.avoid_collisions));
  }
  return "";
}

std::string ObjectAttributes::eventsText(const Object& object) {
  // The count goes first as its own pair, then the names under numbered keys: two events give the
  // keys event_count, event_name[0] and event_name[1]. readEvents() rebuilds the same keys from
  // the index.
  std::string text = attributePair("event_count", toString(object.event_count));
  for (int i = 0; i < object.event_count; i++)
    text += attributePair("event_name[" + std::to_string(i) + "]", object.event_name[i]);
  return text;
}

void ObjectAttributes::read(Object& object, const std::string& text) {
  // Called for its parse alone: no stored key is empty, so the search finds nothing. It has to
  // come before the readers, which look only in the stored pairs.
  match(text, "");
  readId(object);
  readActiveAndVisible(object);
  readEvents(object);
  readBox(object);
  readPosition(object);
  readType(object);
  // The readers below still use the stored pairs, so this call must not leave those of another
  // text behind.
  object.animation.deserialize(text);
  readAltitudeAndSolidness(object);
  readMotion(object);
  readShape(object);
  readPath(object);
  readFollowAndAvoid(object);
}

void ObjectAttributes::readId(Object& object) {
  std::string value;
  if (!lookUp("id", value))
    return;
  int new_id = readInt(value);
  LogManager::getInstance().writeLog(LogLevel::ATTRIBUTE, "Object::deserialize(): id is %d", new_id);
  if (new_id != object.id)
    object.setRestoredId(new_id);
}

void ObjectAttributes::readActiveAndVisible(Object& object) {
  const LogManager& log_manager = LogManager::getInstance();
  std::string value;
  if (lookUp("is_active", value)) {
    log_manager.writeLog(LogLevel::ATTRIBUTE, "Object::deserialize(): is_active is %s", value.c_str());
    object.setActive(readBool(value));
  }
  if (lookUp("is_visible", value)) {
    log_manager.writeLog(LogLevel::ATTRIBUTE, "Object::deserialize(): is_visible is %s", value.c_str());
    object.setVisible(readBool(value));
  }
}

void ObjectAttributes::readEvents(Object& object) {
  const LogManager& log_manager = LogManager::getInstance();
  std::string value;
  // Without a count the registrations stay as they are. A count of 0 is not an empty value, so it
  // passes and the old events are unregistered.
  if (!lookUp("event_count", value))
    return;
  // The old names go first, so that the text's list replaces the current one instead of adding to
  // it. Running downwards leaves the names still to be visited in place if a removal closes its
  // gap.
  for (int i = object.event_count - 1; i >= 0; i--)
    object.unregisterInterest(object.event_name[i]);
  int count = readInt(value);
  log_manager.writeLog(LogLevel::ATTRIBUTE, "Object::deserialize(): event_count is %d", count);
  // The cap bounds the loop for a count above MAX_OBJ_EVENTS; a negative count gives no turns.
  for (int i = 0; i < std::min(count, MAX_OBJ_EVENTS); i++) {
    // A gap in the numbering is skipped, and later names still register.
    if (!lookUp("event_name[" + std::to_string(i) + "]", value))
      continue;
    log_manager.writeLog(LogLevel::ATTRIBUTE, "Object::deserialize(): event_name[%d] is '%s'", i,
                         value.c_str());
    object.registerInterest(value);
  }
}

void ObjectAttributes::readBox(Object& object) {
  const LogManager& log_manager = LogManager::getInstance();
  // The order matches the arguments of Box below: the first two are the corner, then come the
  // horizontal and the vertical size.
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
    log_manager.writeLog(LogLevel::ATTRIBUTE, "Object::deserialize(): %s is %d", keys[i], number);
    numbers[i] = static_cast<float>(number);
  }
  if (!complete) {
    log_manager.writeLog(LogLevel::ATTRIBUTE, "Object::deserialize(): box not complete, so ignoring.");
    return;
  }
  object.setBox(Box(Vector(numbers[0], numbers[1]), numbers[2], numbers[3]));
}

void ObjectAttributes::readPosition(Object& object) {
  const LogManager& log_manager = LogManager::getInstance();
  std::string x_text;
  std::string y_text;
  // Both parts are looked up before anything is set, so the object is not given an x from the text
  // with its old y. With neither key present the message below is logged as well.
  bool has_x = lookUp("pos-x", x_text);
  if (has_x)
    log_manager.writeLog(LogLevel::ATTRIBUTE, "Object::deserialize(): pos-x is %.2f", readFloat(x_text));
  bool has_y = lookUp("pos-y", y_text);
  if (has_y)
    log_manager.writeLog(LogLevel::ATTRIBUTE, "Object::deserialize(): pos-y is %.2f", readFloat(y_text));
  if (!has_x || !has_y) {
    log_manager.writeLog(LogLevel::ATTRIBUTE, "Object::deserialize(): position not complete, so ignoring.");
    return;
  }
  object.setPosition(Vector(readFloat(x_text), readFloat(y_text)));
}

void ObjectAttributes::readType(Object& object) {
  std::string value;
  if (!lookUp("type", value))
    return;
  LogManager::getInstance().writeLog(LogLevel::ATTRIBUTE, "Object::deserialize(): type is %s", value.c_str());
  object.setType(value);
}

// Unlike the parts of a box or position, these three are independent: each key found is applied by
// itself.
void ObjectAttributes::readAltitudeAndSolidness(Object& object) {
  const LogManager& log_manager = LogManager::getInstance();
  std::string value;
  if (lookUp("altitude", value)) {
    int new_altitude = readInt(value);
    log_manager.writeLog(LogLevel::ATTRIBUTE, "Object::deserialize(): altitude is %d", new_altitude);
    object.setAltitude(new_altitude);
  }
  if (lookUp("solidness", value)) {
    int new_solidness = readInt(value);
    log_manager.writeLog(LogLevel::ATTRIBUTE, "Object::deserialize(): solidness is %d", new_solidness);
    object.setSolidness(static_cast<Solidness>(new_solidness));
  }
  if (lookUp("no_soft", value)) {
    log_manager.writeLog(LogLevel::ATTRIBUTE, "Object::deserialize(): no_soft is %s", value.c_str());
    object.setNoSoft(readBool(value));
  }
}

void ObjectAttributes::readMotion(Object& object) {
  const LogManager& log_manager = LogManager::getInstance();
  std::string value;
  if (lookUp("x_direction", value)) {
    float x = readFloat(value);
    log_manager.writeLog(LogLevel::ATTRIBUTE, "Object::deserialize(): x_direction is %.2f", x);
    // Stored directly so that the y step can pass both parts to setVelocity(); with x alone,
    // setVelocity() is not called here.
    object.direction.setX(x);
  }
  if (lookUp("y_direction", value)) {
    float y = readFloat(value);
    log_manager.writeLog(LogLevel::ATTRIBUTE, "Object::deserialize(): y_direction is %.2f", y);
    object.setVelocity(Vector(object.direction.getX(), y));
  }
  // Applied after the direction, so that the speed in the text has the last word over whatever
  // setVelocity() sets.
  if (lookUp("speed", value)) {
    float new_speed = readFloat(value);
    log_manager.writeLog(LogLevel::ATTRIBUTE, "Object::deserialize(): speed is %.2f", new_speed);
    object.setSpeed(new_speed);
  }
  if (lookUp("x_acceleration", value)) {
    float x = readFloat(value);
    log_manager.writeLog(LogLevel::ATTRIBUTE, "Object::deserialize(): x_acceleration is %.2f", x);
    // Takes the other component from the object, so either key may come alone; the y step below
    // does the same with x.
    object.setAcceleration(Vector(x, object.acceleration.getY()));
  }
  if (lookUp("y_acceleration", value)) {
    float y = readFloat(value);
    log_manager.writeLog(LogLevel::ATTRIBUTE, "Object::deserialize(): y_acceleration is %.2f", y);
    object.setAcceleration(Vector(object.acceleration.getX(), y));
  }
}

void ObjectAttributes::readShape(Object& object) {
  const LogManager& log_manager = LogManager::getInstance();
  // Changes collect in a copy, and found must reach 4 before it replaces the object's shape. A
  // text with only "size" changes the copy and leaves the object's shape untouched.
  Shape new_shape = object.shape;
  int found = 0;
  std::string value;
  if (lookUp("shape", value)) {
    log_manager.writeLog(LogLevel::ATTRIBUTE, "Object::deserialize(): shape is '%s'", value.c_str());
    new_shape.setType(static_cast<ShapeType>(readInt(value)));
    found++;
  }
  if (lookUp("size", value)) {
    log_manager.writeLog(LogLevel::ATTRIBUTE, "Object::deserialize(): size is '%s'", value.c_str());
    new_shape.setSize(readFloat(value));
    found++;
  }
  if (lookUp("color", value)) {
    log_manager.writeLog(LogLevel::ATTRIBUTE, "Object::deserialize(): color is '%s'", value.c_str());
    new_shape.setColor(static_cast<Color>(readInt(value)));
    found++;
  }
  if (lookUp("opacity", value)) {
    log_manager.writeLog(LogLevel::ATTRIBUTE, "Object::deserialize(): opacity is '%s'", value.c_str());
    new_shape.setOpacity(static_cast<unsigned char>(readInt(value)));
    found++;
  }
  if (found == 4)
    object.setShape(new_shape);
}

void ObjectAttributes::readPath(Object& object) {
  const LogManager& log_manager = LogManager::getInstance();
  std::string points_text;
  std::string index_text;
  bool has_points = lookUp("path", points_text);
  bool has_index = lookUp("path_index", index_text);
  if (!has_points && !has_index)
    return;
  log_manager.writeLog(LogLevel::ATTRIBUTE, "Object::deserialize(): path is %s", points_text.c_str());
  Path new_path = pathFromText(points_text);
  int index = readInt(index_text);
  log_manager.writeLog(LogLevel::ATTRIBUTE, "Object::deserialize(): path_index is %d", index);
  // The position on the path is restored by stepping: an index of 2 calls next() twice. isDone()
  // stops an index beyond the end, and a missing index, read as 0, or a negative one takes no
  // step.
  for (int i = 0; i < index && !new_path.isDone(); i++)
    new_path.next();
  object.setPath(new_path);
}

void ObjectAttributes::readFollowAndAvoid(Object& object) {
  const LogManager& log_manager = LogManager::getInstance();
  std::string value;
  if (lookUp("follow_path", value)) {
    log_manager.writeLog(LogLevel::ATTRIBUTE, "Object::deserialize(): follow_path is %s", value.c_str());
    object.setFollowPath(readBool(value));
  }
  if (lookUp("avoid_collisions", value)) {
    log_manager.writeLog(LogLevel::ATTRIBUTE, "Object::deserialize(): avoid_collisions is %s", value.c_str());
    object.setAvoidCollisions(readBool(value));
  }
}

}  // namespace ov
