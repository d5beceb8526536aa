#ifndef OV_SCENE_GRAPH_H
#define OV_SCENE_GRAPH_H

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <orvik/core/IndexedObjectList.h>
#include <orvik/core/ObjectList.h>
#include <orvik/world/CollisionGrid.h>
#include <orvik/world/Object.h>

namespace ov {

/// The world's index of its objects: the active ones, the solid ones, the visible ones of
/// each altitude, the inactive ones and the active ones of each type, each in insertion
/// order. The update operations are called while the object still holds its old value.
class SceneGraph {
 public:
  /// Empties the type index; the other lists keep what the objects put there.
  ///@{
  int startUp();
  void shutDown();
  ///@}

  /// Lists a new object, or unlists a leaving one, in every list its values call for; -1
  /// with a log line when a list refuses.
  ///@{
  int insertObject(Object* p_o);
  int removeObject(Object* p_o);
  ///@}

  /// Copies of the active objects and of the inactive ones.
  ///@{
  ObjectList activeObjects() const;
  ObjectList inactiveObjects() const;
  ///@}

  /// How many objects the graph holds, active and inactive.
  int objectCount() const;

  /// The HARD and SOFT active objects, for collision tests.
  ObjectList solidObjects() const;

  /// The solid objects filed by place.
  const CollisionGrid& getSolidGrid() const;

  /// The solid objects whose world boxes may intersect `box`, in the order of
  /// solidObjects(): every one that does, and maybe some that do not.
  ObjectList solidObjectsNear(Box box) const;

  /// Keeps the collision index up to date; called by the object after its position or box
  /// changed, with the world box it had before.
  void objectMoved(Object* p_o, Box old_world_box);

  /// A count that grows whenever a collision test may answer differently: a solid object
  /// came, went, moved, was resized or changed its solidness. Equal counts mean equal answers.
  uint64_t solidVersion() const;

  /// Appends to `where` the world boxes of the changes counted since solidVersion() was
  /// `version`: where solid objects came, went or changed solidness, and where they were
  /// before and after moving or resizing. Collision tests of boxes that meet none of them
  /// answer as they did then. False, with `where` untouched, when those changes are no
  /// longer all kept: only the latest KEPT_SOLID_CHANGES are.
  bool solidChangesSince(uint64_t version, std::vector<Box>& where) const;

  static constexpr uint64_t KEPT_SOLID_CHANGES = 256;

  /// An empty list, with a warning, for an altitude outside 0..MAX_ALTITUDE.
  ObjectList visibleObjects(int altitude) const;

  /// The active objects of one type.
  ObjectList objectsOfType(std::string type) const;

  /// How many types the active objects have between them: a type's list goes with its last
  /// object, so that a game that names types freely does not leave a list behind for each.
  int typeCount() const;

  /// Move the object between lists for the new value of one of its attributes; called by
  /// the object's setter before it stores the value. -1, with a log line, when the object is
  /// not where its old value puts it or a list refuses.
  ///@{
  int updateActive(Object* p_o, bool active);
  int updateVisible(Object* p_o, bool visible);
  int updateAltitude(Object* p_o, int new_altitude);
  int updateSolidness(Object* p_o, Solidness new_solidness);
  int updateType(Object* p_o, std::string new_type);
  ///@}

 private:
  int insertActive(Object* p_o);
  int removeActive(Object* p_o);
  int deactivate(Object* p_o);
  int activate(Object* p_o);
  int insertIntoType(Object* p_o, const std::string& type);
  int removeFromType(Object* p_o, const std::string& type);
  int insertSolid(Object* p_o);
  int removeSolid(Object* p_o);
  void noteSolidChange(Box where);

  IndexedObjectList objects;
  IndexedObjectList solid_objects;
  /// The solid objects again, filed by place.
  CollisionGrid solid_grid;
  uint64_t solid_version = 0;
  std::array<Box, KEPT_SOLID_CHANGES> solid_changes;  // change n at n % KEPT_SOLID_CHANGES
  IndexedObjectList visible_objects[MAX_ALTITUDE + 1];
  IndexedObjectList inactive_objects;
  std::map<std::string, IndexedObjectList> type_map;
};

}  // namespace ov

#endif
