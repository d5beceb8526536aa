#ifndef MAZE_CREATURE_H
#define MAZE_CREATURE_H

#include <string>
#include <vector>

#include <orvik/core/EventPath.h>
#include <orvik/world/Object.h>

/// A creature that asks for the way to the treasure, writes the way it was given into the
/// log over the maze's plan, walks it one cell a step and ends the game a little after
/// arriving. With no way to the treasure it ends the game at once.
class Creature : public ov::Object {
 public:
  /// `plan` is the maze as drawn, one text row per row of cells; it must outlive the creature.
  explicit Creature(const std::vector<std::string>& plan);

  /// Starts looking for the way to `p_treasure`.
  int seek(const ov::Object* p_treasure);

  int eventHandler(const ov::Event* p_e) override;

 private:
  void onPath(const ov::EventPath* p_path);
  void onStep();

  const std::vector<std::string>& plan;
  bool walking = false;
  int steps_walked = 0;
  int rest_left = 15;
};

#endif
