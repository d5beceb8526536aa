/*
 * Makes maps, keeps track of what the hero sees and has seen, and draws both. Three grids carry
 * the state: newMap() fills `open` and empties `seen`, look() recomputes `visible` and adds it to
 * `seen`, and draw() reads all three. Keys and clicks move the hero, and a look on each step event
 * uncovers cells along a walk.
 */
#include "Dungeon.h"

#include <cmath>
#include <string>

#include <orvik/core/EventStep.h>
#include <orvik/core/GameManager.h>
#include <orvik/core/LogManager.h>
#include <orvik/display/DisplayManager.h>
#include <orvik/map/BspDungeon.h>
#include <orvik/map/CellularCaves.h>
#include <orvik/map/DrunkardWalk.h>
#include <orvik/map/Fov.h>
#include <orvik/world/WorldManager.h>

#include "ArrowKeys.h"

namespace {

const int SIGHT_RADIUS = 8;
const char* const KINDS[] = {"rooms", "caves", "tunnels"};

const ov::Rgb FLOOR_LIT(190, 170, 120);
const ov::Rgb FLOOR_LIT_BACK(40, 34, 24);
const ov::Rgb WALL_LIT(230, 225, 210);
const ov::Rgb WALL_LIT_BACK(92, 80, 62);
const ov::Rgb FLOOR_REMEMBERED(60, 64, 92);
const ov::Rgb WALL_REMEMBERED(96, 100, 140);
const ov::Rgb WALL_REMEMBERED_BACK(30, 32, 48);
const ov::Rgb HERO(255, 240, 90);
const ov::Rgb STATUS(150, 150, 160);

// Just under a cell wide, so that neighbours do not touch: the box on column 3 spans 2.5 to 3.49,
// and the next begins at 3.5.
ov::Box cellBox() { return ov::Box(ov::Vector(-0.5f, -0.5f), 0.99f, 0.99f); }

}  // namespace

Dungeon::Dungeon(int width, int height) : width(width), height(height), p_hero(new Hero) {
  setType("Dungeon");
  setSolidness(ov::Solidness::SPECTRAL);
  registerInterest(ov::STEP_EVENT);
  registerInterest(ov::KEYBOARD_EVENT);
  registerInterest(ov::MOUSE_EVENT);
  // Comes last because it places the hero, which the initialiser list has made by then.
  newMap();
}

void Dungeon::newMap() {
  ov::WorldManager& world = ov::WorldManager::getInstance();
  // The world owns the walls, so they are handed to it for deletion; clearing the list only drops
  // the pointers.
  for (ov::Object* p_wall : walls)
    world.markForDelete(p_wall);
  walls.clear();
  ov::Rng& rng = ov::GameManager::getInstance().getRng();
  if (kind == 0)
    ov::BspDungeon(4, 5).generate(width, height, rng, open);
  else if (kind == 1)
    ov::CellularCaves().generate(width, height, rng, open);
  else
    ov::DrunkardWalk(35).generate(width, height, rng, open);
  // Taken before `kind` moves on, since from here `kind` names the next map, which is also what
  // the status line shows.
  const char* made = KINDS[kind];
  kind = (kind + 1) % 3;
  seen = ov::GridMap(width, height, false);
  std::vector<ov::Vector> floor;
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++) {
      ov::Vector where(static_cast<float>(x), static_cast<float>(y));
      if (open.isOpen(x, y)) {
        floor.push_back(where);
      } else if (bordersOpen(x, y)) {
        // Closed cells further in get no object: the hero can never stand next to them.
        auto* p_wall = new ov::Object;
        p_wall->setType("Wall");
        p_wall->setBox(cellBox());
        p_wall->setPosition(where);
        walls.push_back(p_wall);
      }
    }
  // The generator must have opened at least one cell, as the choice is an index into `floor`.
  ov::Vector start = floor[static_cast<size_t>(rng.choose(static_cast<int>(floor.size())))];
  p_hero->standAt(static_cast<int>(start.getX()), static_cast<int>(start.getY()));
  ov::LogManager::getInstance().writeLog("Dungeon | a new map of %s, %zu cells open; the hero stands at (%d, %d).",
                                         made, floor.size(), p_hero->getX(), p_hero->getY());
  // No cell has these coordinates, so look() cannot return early when the hero starts on the same
  // cell as in the old map.
  looked_x = looked_y = -1;
  look();
}

// Diagonal neighbours count, so the corners of a room get walls too. At the map's edge this asks
// about cells outside it, such as (-1, -1) from (0, 0).
bool Dungeon::bordersOpen(int x, int y) const {
  for (int dy = -1; dy <= 1; dy++)
    for (int dx = -1; dx <= 1; dx++)
      if (open.isOpen(x + dx, y + dy))
        return true;
  return false;
}

void Dungeon::look() {
  // Steps on which the hero stays in its cell cost no new field of view.
  if (p_hero->getX() == looked_x && p_hero->getY() == looked_y)
    return;
  looked_x = p_hero->getX();
  looked_y = p_hero->getY();
  ov::computeFov(open, looked_x, looked_y, SIGHT_RADIUS, true, ov::FovAlgorithm::SYMMETRIC_SHADOWCAST, visible);
  // Cells are only ever added to `seen`; those that drop out of sight stay remembered until the
  // next map.
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++)
      if (visible.isOpen(x, y))
        seen.setOpen(x, y, true);
}

int Dungeon::eventHandler(const ov::Event* p_e) {
  if (p_e->getType() == ov::STEP_EVENT) {
    look();
    return 1;
  }
  if (p_e->getType() == ov::KEYBOARD_EVENT) {
    onKey(dynamic_cast<const ov::EventKeyboard*>(p_e));
    return 1;
  }
  if (p_e->getType() == ov::MOUSE_EVENT) {
    onMouse(dynamic_cast<const ov::EventMouse*>(p_e));
    return 1;
  }
  return Object::eventHandler(p_e);
}

void Dungeon::onKey(const ov::EventKeyboard* p_key) {
  if (p_key->getKeyboardAction() != ov::KeyboardAction::KEY_PRESSED)
    return;
  if (p_key->getKey() == ov::KeyboardKey::N) {
    newMap();
    return;
  }
  if (p_key->getKey() == ov::KeyboardKey::Q) {
    ov::GameManager::getInstance().setGameOver();
    return;
  }
  ov::Vector step = arrowDirection(p_key->getKey());
  int x = p_hero->getX() + static_cast<int>(step.getX());
  int y = p_hero->getY() + static_cast<int>(step.getY());
  // A key that is no arrow gives a zero step, whose target is the hero's own open cell, so the
  // open test alone would let it through.
  if ((step.getX() == 0 && step.getY() == 0) || !open.isOpen(x, y))
    return;
  // This also ends a walk under way, so an arrow key takes over from a click.
  p_hero->standAt(x, y);
  look();
}

void Dungeon::onMouse(const ov::EventMouse* p_mouse) {
  if (p_mouse->getMouseAction() != ov::MouseAction::CLICKED || p_mouse->getMouseButton() != ov::MouseButton::LEFT)
    return;
  // Cells are centred on whole coordinates, so a click at (4.6, 7.3) means cell (5, 7).
  int x = static_cast<int>(std::lround(p_mouse->getMousePosition().getX()));
  int y = static_cast<int>(std::lround(p_mouse->getMousePosition().getY()));
  // Unseen cells are refused without a word, so clicking does not reveal where the floor lies.
  if (!open.isOpen(x, y) || !seen.isOpen(x, y))
    return;
  ov::LogManager::getInstance().writeLog("Dungeon | walking to (%d, %d).", x, y);
  p_hero->walkTo(x, y);
}

int Dungeon::draw() {
  ov::DisplayManager& display = ov::DisplayManager::getInstance();
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++) {
      if (!seen.isOpen(x, y))
        continue;
      ov::Vector where(static_cast<float>(x), static_cast<float>(y));
      bool lit = visible.isOpen(x, y);
      if (open.isOpen(x, y))
        display.drawChar(where, U'\u00b7', lit ? FLOOR_LIT : FLOOR_REMEMBERED, lit ? FLOOR_LIT_BACK : ov::Rgb());
      else if (bordersOpen(x, y))
        display.drawChar(where, U'#', lit ? WALL_LIT : WALL_REMEMBERED, lit ? WALL_LIT_BACK : WALL_REMEMBERED_BACK);
    }
  // Drawn after the cells so that it covers the floor, and at the hero's exact position, which may
  // lie between two cells during a walk.
  display.drawChar(p_hero->getPosition(), U'@', HERO, FLOOR_LIT_BACK);
  std::string status = std::string("Arrows or a click: walk   N: new map (next: ") + KINDS[kind] + ")   Q: quit";
  display.drawText(ov::Vector(static_cast<float>(width) / 2, static_cast<float>(height)), status,
                   ov::JUSTIFY_CENTER, STATUS);
  return 0;
}
