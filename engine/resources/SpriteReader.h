#ifndef OV_SPRITE_READER_H
#define OV_SPRITE_READER_H

#include <istream>
#include <list>
#include <memory>
#include <string>

#include "resources/Frame.h"
#include "resources/Sprite.h"

namespace ov {

/// The reader of sprite files: a header, a body of frames and a footer, read strictly in one
/// pass. One line counter, reset for every file, numbers the lines in the messages.

/// The next line without its line feed and one trailing carriage return; "" after logging an
/// unexpected end of file when the stream is no longer good after the read.
std::string getLine(std::istream& file);

/// The lines strictly between "<name>" and "</name>"; an empty list, after logging why, when
/// the opening tag is not the next line or an empty line comes before the closing tag.
std::list<std::string> readData(std::istream& file, std::string name);

/// The value of the last line beginning with `key`, read as a leading integer, or -1 when no
/// line does. Every matching line is removed; several matches are logged at level 1.
int matchLineInt(std::list<std::string>& data, const char* key);

/// As `matchLineInt`, for the text after the key and its separator; "" when no line matches.
std::string matchLineStr(std::list<std::string>& data, const char* key);

/// Takes the next frame, `height` rows of exactly `width` characters and an "end" line,
/// from the front of the body lines; the empty frame, after logging why, on any error.
Frame parseFrame(std::list<std::string>& data, int width, int height);

/// Reads a sprite file and labels the sprite, logging every step as the resource manager's
/// loadSprite; null, after logging why and that the sprite was not loaded, on any error.
std::unique_ptr<Sprite> readSprite(std::string filename, std::string label);

}  // namespace ov

#endif
