#ifndef OV_SPRITE_READER_H
#define OV_SPRITE_READER_H

#include <cstddef>
#include <istream>
#include <list>
#include <map>
#include <memory>
#include <string>

#include <orvik/resources/Frame.h>
#include <orvik/resources/Sprite.h>

namespace ov {

/// Reads one sprite file, a header, a body of frames and a footer, strictly in one pass. It
/// counts the lines as it takes them, so that every message names the file line concerned.
///
/// The file is UTF-8 (a byte order mark before the first line is skipped): a row holds one
/// code point per cell, and a line that is not UTF-8 stops the reading. A header may give a
/// palette, lines "palette KEY #RRGGBB [#RRGGBB]" (a `-` for the sprite's colour or the
/// window's background); then every frame's rows are followed by as many rows of palette keys,
/// a blank for a cell in the sprite's colour on the window's background.
class SpriteReader {
 public:
  /// The largest sprite file read, and its longest line.
  static constexpr std::size_t MAX_FILE_BYTES = 4 << 20;
  static constexpr std::size_t MAX_LINE_BYTES = 65536;

  explicit SpriteReader(std::istream& file);

  /// Reads the whole file and labels the sprite, logging every step as the resource
  /// manager's loadSprite; null, after logging why, on any error.
  std::unique_ptr<Sprite> read(const std::string& label);

  /// The next line without its line feed and one trailing carriage return; "" after logging
  /// an unexpected end of file when the stream is no longer good after the read, a line
  /// longer than MAX_LINE_BYTES, or a malformed UTF-8 sequence, with its line and column,
  /// when the line is not UTF-8.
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

  /// Takes the next frame, `height` rows of exactly `width` characters (with a palette, and
  /// as many rows of its keys) and an "end" line, from the front of the body lines; the empty
  /// frame, after logging why, on any error.
  Frame parseFrame(std::list<std::string>& data, int width, int height);

 private:
  struct Header {
    int frames = 0;
    int width = 0;
    int height = 0;
    std::string color = "default";
    char32_t transparency = 0;
    int slowdown = 0;
  };

  /// Palette keys and the style of the cells they mark.
  using Palette = std::map<char32_t, CellStyle>;

  bool takeMatch(std::list<std::string>& data, std::list<std::string>::iterator& line, const std::string& key,
                 std::string& whole, std::string& value);
  bool readRequired(std::list<std::string>& data, const char* key, int& value);
  bool readPalette(std::list<std::string>& data);
  bool takeRow(std::list<std::string>& data, int width, std::u32string& row);
  bool takeColourRow(std::list<std::string>& data, int width, std::vector<CellStyle>& styles);
  void writeSummary(const Header& header) const;
  static std::unique_ptr<Sprite> createSprite(const Header& header);
  bool readHeader(Header& header);
  bool readFrames(std::list<std::string>& body, const Header& header, Sprite& sprite);
  bool readFooter();
  Frame noMoreFrameData() const;
  Frame badFrameLine(const std::string& line) const;

  std::istream& file;
  /// The file line number of the line taken last.
  int line_number = 0;
  /// The lines read from the file so far, whether taken or not.
  int lines_read = 0;
  /// Whether the line read last was refused: too long, or not UTF-8.
  bool malformed = false;
  Palette palette;
};

/// Reads the sprite file `filename` under `label` with a SpriteReader, or a REXPaint file with
/// an XpReader; null, after logging why and that the sprite was not loaded, on any error.
std::unique_ptr<Sprite> readSprite(std::string filename, std::string label);

/// Reads a whole file that a sprite is made from into `contents`; false, after logging that it
/// cannot be opened and, unless it is missing, why (a folder, a FIFO, a device, no
/// permission, larger than `max_bytes`).
bool readSpriteFile(const std::string& filename, std::size_t max_bytes, std::string& contents);

}  // namespace ov

#endif
