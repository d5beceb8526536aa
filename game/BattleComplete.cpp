/*
 * Plays the victory screen as one blocking sequence: world objects picked by their type string are
 * switched off, the picture is drawn and presented directly, and after a sleep the same selection
 * is switched on again and the world redrawn.
 */
#include "BattleComplete.h"

#include <orvik/core/ObjectListIterator.h>
#include <orvik/display/DisplayManager.h>
#include <orvik/platform/Platform.h>
#include <orvik/resources/ResourceManager.h>
#include <orvik/resources/Sound.h>
#include <orvik/world/WorldManager.h>

namespace {

bool hiddenDuringScreen(const ov::Object* p_o) {
  std::string type = p_o->getType();
  return type == "Character" || type == "ViewObject" || type == "MenuButton" || type == "MenuSelect";
}

void setBattleObjectsActive(bool active) {
  // Both passes use this call, so the list has to include inactive objects: the second pass must
  // find what the first switched off.
  ov::ObjectList objects = ov::WorldManager::getInstance().getAllObjects(true);
  for (ov::ObjectListIterator it(&objects); !it.isDone(); it.next())
    if (hiddenDuringScreen(it.currentObject()))
      it.currentObject()->setActive(active);
}

}  // namespace

BattleComplete::BattleComplete() {
  ov::WorldManager& world_manager = ov::WorldManager::getInstance();
  ov::DisplayManager& display_manager = ov::DisplayManager::getInstance();
  setType("BattleComplete");
  setSprite("battlecomplete");
  setLocation(ov::ViewObjectLocation::CENTER_CENTER);
  sound = ov::ResourceManager::getInstance().getSound("battlecomplete");
  if (sound)
    sound->play(false);
  setBattleObjectsActive(false);
  draw();
  display_manager.presentFrame();
  ov::platform::sleepMilliseconds(3000);
  // Deletion is only marked here, so the picture is made inactive first to stay out of the world
  // redraw below.
  setActive(false);
  world_manager.markForDelete(this);
  setBattleObjectsActive(true);
  world_manager.draw();
  display_manager.presentFrame();
}

BattleComplete::~BattleComplete() = default;

int BattleComplete::draw() { return Object::draw(); }
