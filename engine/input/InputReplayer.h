#ifndef OV_INPUT_REPLAYER_H
#define OV_INPUT_REPLAYER_H

#include <cstddef>
#include <string>
#include <vector>

#include <orvik/input/RecordEntry.h>

namespace ov {

/// Plays an input record back. The whole file is read when the replay starts; its entries are
/// then handed out at the run and step of the game loop they were recorded at. A line that does
/// not read (another format, a damaged or cut-short line, an entry out of order) ends the replay
/// before it, with a log line naming the line and what is wrong; what comes before it still
/// plays.
class InputReplayer {
 public:
  /// Frames the game runs on after the last entry before the replay is over.
  static constexpr int FRAMES_AFTER_END = 10;
  /// The largest record read, and its longest line; a longer line ends the replay before it.
  static constexpr std::size_t MAX_FILE_BYTES = 64 << 20;
  static constexpr std::size_t MAX_LINE_BYTES = 4096;

  /// Reads the record and logs how many entries it plays, or why it plays none or stops early.
  explicit InputReplayer(std::string file_name);

  /// The seed the recording used; false when the record holds none.
  bool getSeed(int& seed) const;

  /// The entries that will play, in order.
  const std::vector<RecordEntry>& getEntries() const;

  /// Takes the next entry when it belongs to the game loop's current run and step, else gives
  /// null. An entry whose step has passed without it stops the replay with a log line: the game
  /// no longer follows the record.
  const RecordEntry* next();

  /// Ends the replay at once, logging `why` with the line of the last entry taken.
  void stop(const std::string& why);

  /// The record's close request has ended the game: the replay is over at once, so that a
  /// later run of the game loop ends at its first frame; entries after it are not played
  /// (logged).
  void endWithClose();

  /// Called once a frame, after the frame's entries: true, with a log line the first time, from
  /// the FRAMES_AFTER_END-th frame after the last entry on.
  bool isOver();

 private:
  void read(const std::string& text);
  bool readLine(const std::string& line, int number, bool& seen_first, std::string& error);
  void logError(const std::string& where, int line, const std::string& what) const;

  std::string file_name;
  std::vector<RecordEntry> entries;
  std::vector<int> lines;
  size_t position = 0;
  bool has_seed = false;
  int seed = 0;
  int frames_after_end = 0;
};

}  // namespace ov

#endif
