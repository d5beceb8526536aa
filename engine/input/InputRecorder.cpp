/*
 * Writes the seed and the input entries as text lines, in the format that InputReplayer reads.
 * writeLine() is the single path to the file, and the first failed write closes it, after which
 * isRecording() is false and later lines are dropped.
 */
#include <orvik/input/InputRecorder.h>

#include <cerrno>

#include <orvik/core/GameManager.h>
#include <orvik/core/LogManager.h>
#include <orvik/platform/Platform.h>

namespace ov {

InputRecorder::InputRecorder(std::string new_file_name)
    : file_name(std::move(new_file_name)), file(platform::openForWriting(file_name), &std::fclose) {
  // errno is saved at once, since the calls that follow may change it before the reason is logged.
  int reason = errno;
  LogManager& log_manager = LogManager::getInstance();
  if (!file) {
    log_manager.writeLog("InputRecorder::InputRecorder(): Warning! Cannot record input to '%s' (%s).",
                         file_name.c_str(), platform::errorText(reason).c_str());
    return;
  }
  log_manager.writeLog("InputRecorder::InputRecorder(): Recording input to '%s'.", file_name.c_str());
  writeLine(RECORD_FIRST_LINE);
}

bool InputRecorder::isRecording() const { return file != nullptr; }

void InputRecorder::writeSeed(int seed) { writeLine("seed " + std::to_string(seed)); }

void InputRecorder::write(RecordEntry entry) {
  const GameManager& game_manager = GameManager::getInstance();
  entry.run = game_manager.getRunCount();
  entry.step = game_manager.getStepCount();
  // Three entries at run 1 step 40 get orders 0, 1 and 2, and the next, at step 41, gets 0 again.
  // `written_any` keeps the initial `last` from matching before the first entry.
  bool same_step = written_any && entry.run == last.run && entry.step == last.step;
  entry.order = same_step ? last.order + 1 : 0;
  last = entry;
  written_any = true;
  writeLine(entry.toText());
}

void InputRecorder::writeLine(const std::string& line) {
  if (!file)
    return;
  if (std::fputs(line.c_str(), file.get()) >= 0 && std::fputc('\n', file.get()) != EOF &&
      std::fflush(file.get()) == 0)
    return;
  int reason = errno;
  LogManager::getInstance().writeLog(
      "InputRecorder::write(): Warning! Cannot write to '%s' (%s); recording stops.", file_name.c_str(),
      platform::errorText(reason).c_str());
  file.reset();
}

}  // namespace ov
