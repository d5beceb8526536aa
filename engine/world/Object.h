#ifndef OV_OBJECT_H
#define OV_OBJECT_H

#include <memory>
#include <string>
#include <vector>

#include <orvik/display/Shape.h>
#include <orvik/path/Path.h>
#include <orvik/path/PathFindDeleter.h>
#include <orvik/resources/Animation.h>
#include <orvik/serialization/ModifiedFlags.h>
#include <orvik/world/Box.h>
#include <orvik/world/CollisionGrid.h>
#include <orvik/world/Vector.h>

namespace ov {

class Event;
class PathFind;

/// How an object takes part in collisions: HARD and SOFT objects are solid, SPECTRAL ones
/// never collide.
enum class Solidness : int {
  HARD = 0,
  SOFT = 1,
  SPECTRAL = 2,
};

/// The serializable attributes, indexing the modified flags.
enum class ObjectAttribute : int {
  ID = 0,
  ACTIVE,
  VISIBLE,
  EVENTS,
  BOX,
  POSITION,
  TYPE,
  ANIMATION,
  ALTITUDE,
  SOLIDNESS,
  NO_SOFT,
  SPEED,
  DIRECTION,
  ACCELERATION,
  SHAPE,
  PATH,
  FOLLOW_PATH,
  AVOID_COLLISIONS,
};

const int ATTR_COUNT = static_cast<int>(ObjectAttribute::AVOID_COLLISIONS) + 1;

/// Drawing layers run from 0 (drawn first) to MAX_ALTITUDE (drawn last, on top).
const int MAX_ALTITUDE = 4;

/// The most event types one object can be registered for.
const int MAX_OBJ_EVENTS = 100;

/// The base of everything that lives in the world. An object enters the world in its
/// constructor and is owned by the world manager from then on: delete it through
/// WorldManager::markForDelete. The world moves it by its velocity each step, collides it
/// and calls its event handler; every setter that changes list membership updates the
/// scene graph first and changes the field only when that succeeded.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// Called with every object as its destruction begins, when its own class's part is already
  /// gone: for code that holds handles to objects outside the engine (a scripting binding) and
  /// must forget them. Null, the default, for none.
  static void setDestructionHook(void (*hook)(Object* p_o));

  /// A number unique in the program, from 1 in creation order.
  int getId() const;

  /// The label that groups objects (SceneGraph::objectsOfType) and tells game code what
  /// kind of object it meets; "(Undefined)" until set.
  ///@{
  std::string getType() const;
  void setType(std::string new_type);
  ///@}

  /// Inactive objects are left aside: not moved, collided, drawn or sent events. -1 when the
  /// scene graph refuses the change.
  ///@{
  bool isActive() const;
  int setActive(bool active = true);
  ///@}

  /// Only visible objects are drawn. -1 when the scene graph refuses the change.
  ///@{
  bool isVisible() const;
  int setVisible(bool visible = true);
  ///@}

  /// The extent relative to the position, used for collisions and view culling.
  ///@{
  Box getBox() const;
  void setBox(Box new_box);
  ///@}

  /// The world position, in cells.
  Vector getPosition() const;

  /// A jump: no collision test, no out event.
  virtual int setPosition(Vector new_position);

  /// The direction of motion.
  Vector getDirection() const;

  /// Stored as given, not normalised.
  void setDirection(Vector new_direction);

  /// Cells moved per step along the direction.
  ///@{
  float getSpeed() const;
  void setSpeed(float new_speed);
  ///@}

  /// The direction scaled by the speed.
  Vector getVelocity() const;

  /// The speed becomes the length of `new_velocity`, the direction its normalised form.
  void setVelocity(Vector new_velocity);

  /// Added to the velocity after every step.
  ///@{
  Vector getAcceleration() const;
  void setAcceleration(Vector new_acceleration);
  ///@}

  /// Where the next step will try to move the object: position plus velocity.
  Vector predictPosition() const;

  /// The drawing layer, 0 to MAX_ALTITUDE; 2 by default.
  int getAltitude() const;

  /// -1 with a log line when outside 0..MAX_ALTITUDE.
  int setAltitude(int new_altitude);

  /// How the object takes part in collisions; HARD by default. -1 with a log line for a
  /// value that is no Solidness.
  ///@{
  Solidness getSolidness() const;
  int setSolidness(Solidness new_solidness);
  ///@}

  /// HARD or SOFT.
  bool isSolid() const;

  /// When set, the object may not move onto a SOFT object.
  ///@{
  bool getNoSoft() const;
  void setNoSoft(bool new_no_soft = true);
  ///@}

  /// When set, a HARD object slides along a HARD obstacle instead of stopping.
  ///@{
  bool getAvoidCollisions() const;
  void setAvoidCollisions(bool new_avoid_collisions = true);
  ///@}

  /// A copy of the animation: the sprite played and how far.
  Animation getAnimation() const;

  /// Copies the animation's state; with `set_box` the box becomes the animation's box.
  void setAnimation(Animation new_animation, bool set_box = false);

  /// Plays the resource manager's sprite of that label; the box becomes the sprite's.
  /// -1 with a warning when no sprite has the label.
  int setSprite(std::string label);

  /// Drawn after the animation unless its type is UNDEFINED_SHAPE.
  ///@{
  Shape getShape() const;
  void setShape(Shape new_shape);
  ///@}

  /// The waypoints the object follows while following is on.
  ///@{
  Path getPath() const;
  void setPath(Path new_path);
  ///@}

  /// Whether each step walks the object along its path.
  bool getFollowPath() const;

  /// Also turns the object toward its current waypoint, if any.
  void setFollowPath(bool new_follow_path);

  /// Takes ownership of a search for this object's path; a search already held is
  /// discarded first.
  void setPathSearch(std::unique_ptr<PathFind, PathFindDeleter> new_search);

  /// Starts searching for a path from the object's cell to the cell nearest `goal`. The
  /// path manager reports the end of the search with an "ov-path" event, after which the
  /// object follows the path found. A search already held is discarded, so a handler of
  /// path events that starts a new search hands the event to Object::eventHandler first.
  /// 0 when the search was queued, else -1.
  int findPath(Vector goal);

  /// As findPath(Vector), toward the cell of `p_target`; the search ends at the first cell
  /// where the object would touch the target. -1 for a null target.
  int findPath(const Object* p_target);

  /// Registers with the manager that handles `event_type`: the input manager for keyboard
  /// and mouse, the game manager for step, the network manager for network types and the
  /// world manager for every other type. -1 when refused or when MAX_OBJ_EVENTS is reached.
  int registerInterest(std::string event_type);

  /// -1 when not registered for `event_type` or when the manager refuses.
  int unregisterInterest(std::string event_type);

  /// How many event types the object is registered for.
  int getEventCount() const;

  /// Walks the path one step: jumps onto each waypoint within reach, turns toward the
  /// first one out of reach, and stops following when the path is done.
  void advancePath();

  /// Adds the acceleration to the velocity.
  void applyAcceleration();

  /// 1 when the event was handled, else 0. The base handles path events.
  virtual int eventHandler(const Event* p_e);

  /// Draws the animation and the shape at the position; the animation's result.
  virtual int draw();

  /// Where the object's drawing lies on the screen, in view cells: the cells of its box, which
  /// a frame of its sprite fills around the position. A character drawn at a position p takes
  /// the cell from p to p + (1, 1), so this is the box moved by half a cell right and down,
  /// into the view. An object that draws something else than its box says so here.
  virtual Box getDrawnBox() const;

  /// Whether the pointer, at a position in view cells as mouse events carry it, lies on what
  /// the object draws: within its drawn box, the right and bottom edges excluded, so that the
  /// pixel just right of or below the last drawn cell is outside.
  bool isPointerOver(Vector pointer) const;

  /// The attribute text of the attributes that `attr` selects: all of them for "ALL", the
  /// modified ones for "", else those whose name followed by a comma appears in `attr`
  /// ("POSITION,TYPE,"). Clears the modified flag of each attribute written.
  virtual std::string serialize(std::string attr = "");

  /// Applies an attribute text through the setters' rules; absent keys, and incomplete box,
  /// position or shape, leave their attributes as they are. A path is rebuilt whenever
  /// "path" or "path_index" is present. Always 0.
  virtual int deserialize(std::string text);

  /// Has any attribute changed since it was last serialized.
  ///@{
  virtual bool isModified() const;
  virtual bool isModified(ObjectAttribute attribute) const;
  ///@}

 private:
  void markModified(ObjectAttribute attribute);
  void turnToward(Vector point);
  int startPathSearch(Vector goal, const Object* p_target);
  /// Takes the id that attribute text restores, keeping new ids above it.
  void setRestoredId(int new_id);

  friend class ObjectAttributes;
  friend class CollisionGrid;
  friend class WorldManager;

  int id;
  std::string type;
  bool is_active;
  bool is_visible;
  Box box;
  Vector position;
  Vector direction;
  float speed;
  Vector acceleration;
  int altitude;
  Solidness solidness;
  Animation animation;
  bool no_soft;
  int event_count;
  std::vector<std::string> event_name;  // event_count entries, at most MAX_OBJ_EVENTS
  ModifiedFlags<ObjectAttribute, ATTR_COUNT> modified;
  Shape shape;
  std::unique_ptr<PathFind, PathFindDeleter> path_search;
  Path path;
  bool follow_path;
  bool avoid_collisions;
  CollisionGrid::Filing grid_filing;
  bool marked_for_delete = false;
};

}  // namespace ov

#endif
