#ifndef OV_SPRITE_READER_H
#define OV_SPRITE_READER_H

#include <istream>
#include <list>
#include <memory>
#include <string>

#include <orvik/resources/Frame.h>
#include <orvik/resources/Sprite.h>

namespace ov {

/// Reads one sprite file, a header, a body of frames and a footer, strictly in one pass. It
/// counts the lines as it takes them, so that every message names the file line concerned.
class SpriteReader {
 public:
  explicit SpriteReader(std::istream& file);

  /// Reads the whole file and labels the sprite, logging every step as the resource
  /// manager's loadSprite; null, after logging why, on any error.
  std::unique_ptr<Sprite> read(const std::string& label);

  /// The next line without its line feed and one trailing carriage return; "" after logging
  /// an unexpected end of file when the stream is no longer good after the read.
  std::string getLine();

  /// Takes the lines strictly between "<name>" and "</name>" into `data`, counting both tags,
  /// or only the opening one when the lines are to be counted one by one as they are taken.
  /// False, after logging why, when the opening tag is not the next line or an empty line
  /// comes before the closing tag; a section without lines is read, and left to the checks
  /// of its contents to name what it lacks.
  bool readData(const std::string& name, std::list<std::string>& data, bool count_closing_tag = true);

  /// The value of the last line beginning with `key`, read as a leading integer, or -1 when
  /// no line does. Every matching line is removed and counted; several matches are logged at
  /// level 1.
  int matchLineInt(std::list<std::string>& data, const char* key);

  /// As `matchLineInt`, for the text after the key and its separator; "" when no line matches.
  std::string matchLineStr(std::list<std::string>& data, const char* key);

  /// Takes the next frame, `height` rows of exactly `width` characters and an "end" line,
  /// from the front of the body lines; the empty frame, after logging why, on any error.
  Frame parseFrame(std::list<std::string>& data, int width, int height);

 private:
  struct Header {
    int frames = 0;
    int width = 0;
    int height = 0;
    std::string color = "default";
    char transparency = 0;
    int slowdown = 0;
  };

  bool takeMatch(std::list<std::string>& data, std::list<std::string>::iterator& line, const std::string& key,
                 std::string& whole, std::string& value);
  bool readRequired(std::list<std::string>& data, const char* key, int& value);
  static void writeSummary(const Header& header);
  static std::unique_ptr<Sprite> createSprite(const Header& header);
  bool readHeader(Header& header);
  bool readFrames(std::list<std::string>& body, const Header& header, Sprite& sprite);
  bool readFooter();
  Frame noMoreFrameData() const;
  Frame badFrameLine(const std::string& line) const;

  std::istream& file;
  /// The file line number of the line taken last.
  int line_number = 0;
};

/// Reads the sprite file `filename` under `label` with a SpriteReader; null, after logging
/// why and that the sprite was not loaded, on any error.
std::unique_ptr<Sprite> readSprite(std::string filename, std::string label);

}  // namespace ov

#endif
