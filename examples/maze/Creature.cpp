/*
 * Walks a creature along a path that the engine searches for. seek starts the search, a path event
 * later brings the answer to onPath, and from then on onStep counts the steps walked. Once the
 * path is used up, onStep counts down a short rest and ends the game.
 */
#include "Creature.h"

#include <orvik/core/EventStep.h>
#include <orvik/core/EventView.h>
#include <orvik/core/GameManager.h>
#include <orvik/core/LogManager.h>
#include <orvik/world/WorldManager.h>

Creature::Creature(const std::vector<std::string>& plan) : plan(plan) {
  setType("Creature");
  setSprite("creature");
  // A box a hair under one cell, as the walls have: neighbours never touch, so a wall
  // blocks only its own cell.
  setBox(ov::Box(ov::Vector(-0.5f, -0.5f), 0.99f, 0.99f));
  // Soft, so that a diagonal step past the corner of a wall does not stop the walk.
  setSolidness(ov::Solidness::SOFT);
  setSpeed(1);
  registerInterest(ov::STEP_EVENT);
}

int Creature::seek(const ov::Object* p_treasure) {
  ov::LogManager::getInstance().writeLog("Creature | looking for the way to the treasure.");
  return findPath(p_treasure);
}

int Creature::eventHandler(const ov::Event* p_e) {
  // No return here: the path event also goes on to Object::eventHandler below.
  if (p_e->getType() == ov::PATH_EVENT)
    onPath(dynamic_cast<const ov::EventPath*>(p_e));
  if (p_e->getType() == ov::STEP_EVENT) {
    onStep();
    return 1;
  }
  return Object::eventHandler(p_e);
}

void Creature::onPath(const ov::EventPath* p_path) {
  ov::LogManager& log_manager = ov::LogManager::getInstance();
  // A failed cast gives null and is treated like a search without a result.
  if (!p_path || p_path->getResult() != ov::PATH_FOUND) {
    log_manager.writeLog("Creature | there is no way to the treasure.");
    ov::GameManager::getInstance().setGameOver();
    return;
  }
  // Drawn on a copy, since the plan belongs to the caller. Rows come first: the point (3, 1) marks
  // marked[1][3].
  std::vector<std::string> marked = plan;
  std::vector<ov::Vector> points = p_path->getPath().getPoints();
  for (ov::Vector point : points)
    marked[static_cast<size_t>(point.getY())][static_cast<size_t>(point.getX())] = '*';
  log_manager.writeLog("Creature | found a way of %d cells:", static_cast<int>(points.size()));
  for (const std::string& row : marked)
    log_manager.writeLog("Maze | %s", row.c_str());
  // Until this is set onStep does nothing, so steps spent searching are not taken for the rest
  // after arriving.
  walking = true;
}

void Creature::onStep() {
  if (!walking)
    return;
  if (getFollowPath()) {
    steps_walked++;
    ov::EventView step("Steps", 1, true);
    ov::WorldManager::getInstance().onEvent(&step);
    return;
  }
  // True only on the first step after arriving, so the log line appears once. The count then falls
  // from 15, and the fifteenth such step ends the game.
  if (rest_left == 15)
    ov::LogManager::getInstance().writeLog("Creature | reached the treasure after %d steps.", steps_walked);
  if (--rest_left == 0)
    ov::GameManager::getInstance().setGameOver();
}
