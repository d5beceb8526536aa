/*
 * Saves the world as one line of text per object and builds it again from those lines.
 * savedObjects decides what belongs to the saved world, and saving and clearing both rely on it,
 * so what is deleted is what was written. Restoring reads the type from each line, makes an object
 * of the matching class and lets it take the rest of the line. clearWorld has to run before
 * restoreWorld, or the old objects would stay beside the new ones.
 */
#include "WorldFile.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include <orvik/core/LogManager.h>
#include <orvik/core/ObjectListIterator.h>
#include <orvik/display/ViewObject.h>
#include <orvik/serialization/AttributeText.h>
#include <orvik/world/WorldManager.h>

#include "Ball.h"
#include "QuitButton.h"

// TYPE must stay in the list, as restoreWorld picks the class by it.
const char* const SAVED_ATTRIBUTES =
    "ID,ACTIVE,VISIBLE,EVENTS,POSITION,TYPE,ANIMATION,ALTITUDE,SOLIDNESS,NO_SOFT,DIRECTION,SPEED,"
    "ACCELERATION,SHAPE,FOLLOW_PATH,AVOID_COLLISIONS,"
    "VIEW_STRING,VALUE,BORDER,COLOR,LOCATION,DRAW_VALUE,HIGHLIGHT_COLOR,DEFAULT_COLOR,";

namespace {

/// A new object of the class that `type` names, or null for a type the world does not have.
ov::Object* make(const std::string& type) {
  if (type == "Ball")
    return new Ball;
  if (type == "QuitButton")
    return new QuitButton;
  if (type == "ViewObject")
    return new ov::ViewObject;
  // These two have no class of their own; a new plain type must be added here, or its lines are
  // skipped on restoring.
  if (type == "Wall" || type == "Walker")
    return makeThing(type);
  return nullptr;
}

}  // namespace

ov::Object* makeThing(const std::string& type) {
  auto* p_o = new ov::Object;
  std::string sprite = type;
  // "Wall" gives the sprite label "wall", which must already be loaded. The unsigned char matters
  // because std::tolower is undefined for negative values.
  std::transform(sprite.begin(), sprite.end(), sprite.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  p_o->setType(type);
  p_o->setSprite(sprite);
  return p_o;
}

std::vector<ov::Object*> savedObjects() {
  std::vector<ov::Object*> objects;
  ov::ObjectList all = ov::WorldManager::getInstance().getAllObjects(true);
  ov::ObjectListIterator li(&all);
  // The step limit is left out, so it survives clearWorld and can time the run after restoring.
  for (li.first(); !li.isDone(); li.next())
    if (li.currentObject()->getType() != "StepLimit")
      objects.push_back(li.currentObject());
  // A fixed order keeps the lines of two saves or reports comparable.
  std::sort(objects.begin(), objects.end(),
            [](ov::Object* a, ov::Object* b) { return a->getId() < b->getId(); });
  return objects;
}

int saveWorld(const std::string& file_name) {
  ov::LogManager& log_manager = ov::LogManager::getInstance();
  std::ofstream file(file_name);
  std::vector<ov::Object*> objects = savedObjects();
  for (ov::Object* p_o : objects)
    file << p_o->serialize(SAVED_ATTRIBUTES) << '\n';
  // Flushing brings out write errors still hidden in the buffer; a file that failed to open is
  // caught here too.
  if (!file.flush()) {
    log_manager.writeLog("Save | cannot write the save file.");
    return -1;
  }
  log_manager.writeLog("Save | %d objects written.", static_cast<int>(objects.size()));
  return 0;
}

void clearWorld() {
  ov::WorldManager& world = ov::WorldManager::getInstance();
  for (ov::Object* p_o : savedObjects())
    world.markForDelete(p_o);
  // Marking only schedules the deletion; this update carries it out before anything is restored.
  world.update();
  ov::LogManager::getInstance().writeLog("Save | world cleared.");
}

int restoreWorld(const std::string& file_name) {
  ov::LogManager& log_manager = ov::LogManager::getInstance();
  std::ifstream file(file_name);
  if (!file) {
    log_manager.writeLog("Restore | cannot read the save file.");
    return -1;
  }
  int count = 0;
  for (std::string line; std::getline(file, line);) {
    std::string type = ov::match(line, "type");
    ov::Object* p_o = make(type);
    // An unknown type costs only its own line and does not make the restore fail.
    if (!p_o) {
      log_manager.writeLog("Restore | unknown type '%s' skipped.", type.c_str());
      continue;
    }
    p_o->deserialize(line);
    count++;
  }
  log_manager.writeLog("Restore | %d objects read.", count);
  return 0;
}
