#ifndef OV_WORLD_MANAGER_H
#define OV_WORLD_MANAGER_H

#include <cstdint>

#include <orvik/core/Manager.h>
#include <orvik/core/ObjectList.h>
#include <orvik/world/Box.h>
#include <orvik/world/SceneGraph.h>

namespace ov {

/// Owns every game object. Each step it moves the active objects, resolves collisions and
/// boundary exits by sending events to the objects concerned and deletes the objects marked
/// for deletion; each frame it draws the visible objects in the view, lowest altitude first.
/// It also holds the world's boundary and the view, which may follow one object.
class WorldManager : public Manager {
 public:
  /// The one world manager, created on first use.
  static WorldManager& getInstance();

  int startUp() override;

  /// Deletes every object, active or not.
  void shutDown() override;

  /// Accepts every event type but keyboard, mouse and step (other managers') and
  /// collision and out (delivered to the objects concerned without registration).
  bool isValid(std::string event_type) const override;

  /// Called by the object's constructor; -1 when the world is not started.
  int insertObject(Object* p_o);

  /// Called by the object's destructor.
  int removeObject(Object* p_o);

  /// Defers the deletion of the object to the end of the current update; marking twice
  /// deletes once.
  int markForDelete(Object* p_o);

  /// The active objects, followed by the inactive ones when `inactive` is true.
  ObjectList getAllObjects(bool inactive = false) const;

  /// The solid objects other than `p_o` that its box placed at `where` would overlap.
  ObjectList getCollisions(const Object* p_o, Vector where) const;

  /// Moves the object to `where` unless a collision stops it, sending collision events to
  /// both parties (mover first) and an out event when it leaves the boundary. 0 when it
  /// moved, -1 when it did not.
  int moveObject(Object* p_o, Vector where);

  /// One step of the world: moves every active object by its velocity (collisions and out
  /// events included), advances paths and accelerations, then deletes the marked objects.
  void update();

  /// Draws the visible objects lowest altitude first, in insertion order within an altitude:
  /// those whose box lies in the view, and every view object wherever its box is.
  void draw();

  /// The extent of the world; objects whose box leaves it get an out event. The window's
  /// grid after start-up.
  ///@{
  Box getBoundary() const;
  void setBoundary(Box new_boundary);
  ///@}

  /// The part of the world shown in the window; its corner is the world position of the
  /// window's top-left cell.
  Box getView() const;

  /// No clamping.
  void setView(Box new_view);

  /// Fractions of the view, centred in it, within which the followed object moves without
  /// scrolling the view; warns outside [0, 1] but stores the value anyway.
  ///@{
  void setViewSlack(Vector new_view_slack);
  Vector getViewSlack() const;
  ///@}

  /// Centres the view on `view_pos` as far as the boundary allows.
  void setViewPosition(Vector view_pos);

  /// The view keeps this object within its slack region from now on; null stops following.
  /// Deleting the object stops following too.
  ///@{
  void setViewFollowing(Object* p_new_view_following);
  Object* getViewFollowing() const;
  ///@}

  /// The index of the world's objects, for queries such as objectsOfType.
  SceneGraph& getSceneGraph();

 private:
  WorldManager();
  bool slideAround(const Object* p_o, Vector& where, ObjectList& collisions) const;
  bool collide(Object* p_o, Vector where, const ObjectList& collisions) const;
  void followView(Vector position);
  void deleteMarked();
  /// Takes an object deleted by other means than deleteMarked() off the deletions.
  void forgetDeletion(Object* p_o);

  SceneGraph scene_graph;
  /// The objects marked for deletion, in the order marked; null where one was deleted by
  /// other means. A marked object carries its mark, so that marking one looks nothing up.
  std::vector<Object*> deletions;
  /// When memory was last handed back after a step that deleted most of the world.
  int64_t last_memory_return = INT64_MIN / 2;
  Object* view_following = nullptr;
  Box boundary;
  Box view;
  Vector view_slack;
};

}  // namespace ov

#endif
