#ifndef SAVE_RESTORE_WORLD_FILE_H
#define SAVE_RESTORE_WORLD_FILE_H

#include <string>
#include <vector>

namespace ov {
class Object;
}

/// What is saved of every object: all of its attributes but the box, which each class's
/// constructor takes from the object's sprite (attribute text reads a box back in whole
/// cells). FOLLOW_PATH brings the path along.
extern const char* const SAVED_ATTRIBUTES;

/// The objects of the world that belong to the saved world, by id.
std::vector<ov::Object*> savedObjects();

/// Writes one line of attribute text per saved object; -1 when the file cannot be written.
int saveWorld(const std::string& file_name);

/// Deletes every saved object.
void clearWorld();

/// Creates an object of the right class for each line and applies the line to it; -1 when
/// the file cannot be read.
int restoreWorld(const std::string& file_name);

/// An object that stands still in one cell, with the sprite named like its type in lower case.
ov::Object* makeThing(const std::string& type);

#endif
