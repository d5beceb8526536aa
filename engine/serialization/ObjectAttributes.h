#ifndef OV_OBJECT_ATTRIBUTES_H
#define OV_OBJECT_ATTRIBUTES_H

#include <string>

#include <orvik/world/Object.h>

namespace ov {

/// The attribute text of an object: what Object::serialize writes and Object::deserialize
/// reads, key by key, through the object's own setters.
class ObjectAttributes {
 public:
  /// The text of the attributes that `attr` selects ("ALL", "" for the modified ones, or a
  /// list of names each followed by a comma); clears the modified flag of each one written.
  static std::string write(Object& object, const std::string& attr);

  /// Applies every key of `text` that the object knows; absent keys, and an incomplete box,
  /// position or shape, leave their attributes as they are.
  static void read(Object& object, const std::string& text);

 private:
  static std::string attributeText(Object& object, ObjectAttribute attribute);
  static std::string eventsText(const Object& object);
  static void readId(Object& object);
  static void readActiveAndVisible(Object& object);
  static void readEvents(Object& object);
  static void readBox(Object& object);
  static void readPosition(Object& object);
  static void readType(Object& object);
  static void readAltitudeAndSolidness(Object& object);
  static void readMotion(Object& object);
  static void readShape(Object& object);
  static void readPath(Object& object);
  static void readFollowAndAvoid(Object& object);
};

}  // namespace ov

#endif
