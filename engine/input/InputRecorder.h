#ifndef OV_INPUT_RECORDER_H
#define OV_INPUT_RECORDER_H

#include <cstdio>
#include <memory>
#include <string>

#include <orvik/input/RecordEntry.h>

namespace ov {

/// Writes an input record while the game plays: the format's first line, the random seed in
/// use ("seed N"), then one line per entry at the game loop's run and step. Every line is
/// flushed as it is written, so that a crash keeps the record up to the event that caused it.
class InputRecorder {
 public:
  /// Creates (or empties) the file and writes the first line; logs when it cannot, and then
  /// records nothing (see isRecording).
  explicit InputRecorder(std::string file_name);

  bool isRecording() const;

  void writeSeed(int seed);

  /// Writes the entry at the game manager's current run and step, numbering the entries of a
  /// step in order from 0.
  void write(RecordEntry entry);

 private:
  void writeLine(const std::string& line);

  std::string file_name;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file;
  RecordEntry last;
  bool written_any = false;
};

}  // namespace ov

#endif
