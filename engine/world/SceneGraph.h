#ifndef OV_SCENE_GRAPH_H
#define OV_SCENE_GRAPH_H

#include <map>
#include <string>

#include "core/ObjectList.h"
#include "world/Object.h"

namespace ov {

/// The world's index of its objects: the active ones, the solid ones, the visible ones of
/// each altitude, the inactive ones and the active ones of each type, each in insertion
/// order. The update operations are called while the object still holds its old value.
class SceneGraph {
 public:
  int startUp();
  void shutDown();

  int insertObject(Object* p_o);
  int removeObject(Object* p_o);

  ObjectList activeObjects() const;
  ObjectList inactiveObjects() const;
  const ObjectList& solidObjects() const;

  /// An empty list, with a warning, for an altitude outside 0..MAX_ALTITUDE.
  ObjectList visibleObjects(int altitude) const;

  /// The active objects of one type.
  ObjectList objectsOfType(std::string type) const;

  int updateActive(Object* p_o, bool active);
  int updateVisible(Object* p_o, bool visible);
  int updateAltitude(Object* p_o, int new_altitude);
  int updateSolidness(Object* p_o, Solidness new_solidness);
  int updateType(Object* p_o, std::string new_type);

 private:
  int insertActive(Object* p_o);
  int removeActive(Object* p_o);
  int deactivate(Object* p_o);
  int activate(Object* p_o);
  int insertIntoType(Object* p_o, const std::string& type);
  int removeFromType(Object* p_o, const std::string& type);

  ObjectList objects;
  ObjectList solid_objects;
  ObjectList visible_objects[MAX_ALTITUDE + 1];
  ObjectList inactive_objects;
  std::map<std::string, ObjectList> type_map;
};

}  // namespace ov

#endif
