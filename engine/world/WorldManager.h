#ifndef OV_WORLD_MANAGER_H
#define OV_WORLD_MANAGER_H

#include "core/Manager.h"
#include "world/Box.h"

namespace ov {

class WorldManager : public Manager {
 public:
  static WorldManager& getInstance();
  bool isValid(std::string event_type) const override;
  void update();
  void draw();
  int setBoundary(Box new_boundary);
  Box getBoundary() const;
  int setView(Box new_view);
  Box getView() const;
  void setViewSlack(Vector new_slack);
 private:
  Box boundary;
  Box view;
  Vector view_slack;
 private:
  WorldManager();
};

}  // namespace ov

#endif
