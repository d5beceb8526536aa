/*
 * Loads an input record into memory and hands its entries out in step with the game loop. The
 * constructor parses the lines up to the first bad one; after that only `position` and the count
 * of frames since the end change. next() moves `position` forward when the game's run and step
 * match the entry there, while a missed entry, stop() or endWithClose() moves it to the end, which
 * is what lets isOver() become true.
 */
#include <orvik/input/InputReplayer.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include <orvik/core/GameManager.h>
#include <orvik/core/LogManager.h>
#include <orvik/platform/Platform.h>

namespace ov {

namespace {

const std::string SEED_WORD = "seed ";
const size_t LONGEST_QUOTE = 120;

/// Text from a file, fit for one log line: control characters become '?', and a long text
/// is cut.
std::string printable(std::string text) {
  if (text.size() > LONGEST_QUOTE)
    text = text.substr(0, LONGEST_QUOTE) + "...";
  for (char& ch : text)
    if (std::iscntrl(static_cast<unsigned char>(ch)))
      ch = '?';
  return text;
}

// The whole text must be one number that fits an int. "12x" fails because strtol() stops at the x,
// and 3000000000 fails on its range: through errno where long has 32 bits, through the INT_MAX
// test where it has 64. `seed` is untouched on failure.
bool readSeed(const std::string& text, int& seed) {
  char* end = nullptr;
  errno = 0;
  long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || end != text.c_str() + text.size() || errno == ERANGE || value < INT_MIN ||
      value > INT_MAX)
    return false;
  seed = static_cast<int>(value);
  return true;
}

}  // namespace

InputReplayer::InputReplayer(std::string new_file_name) : file_name(std::move(new_file_name)) {
  std::string text;
  std::string reason;
  // An unreadable file leaves `entries` empty, so isOver() counts from its first call and the game
  // still ends.
  if (!platform::readFile(file_name, text, reason, MAX_FILE_BYTES)) {
    LogManager::getInstance().writeLog("InputReplayer::InputReplayer(): Error! Cannot replay '%s' (%s).",
                                       printable(file_name).c_str(), reason.c_str());
    return;
  }
  read(text);
  LogManager::getInstance().writeLog("InputReplayer::InputReplayer(): Replaying '%s': %zu events, seed %s.",
                                     printable(file_name).c_str(), entries.size(),
                                     has_seed ? std::to_string(seed).c_str() : "as configured");
}

void InputReplayer::read(const std::string& text) {
  bool seen_first = false;
  size_t start = 0;
  for (int number = 1; start < text.size(); number++) {
    size_t end = text.find('\n', start);
    std::string error = "the line is cut short";
    if (end != std::string::npos && end - start > MAX_LINE_BYTES)
      error = "the line is longer than " + std::to_string(MAX_LINE_BYTES) + " bytes";
    // The recorder ends every line with a newline, so a last line without one may be incomplete
    // and is refused even if it would parse.
    if (end == std::string::npos || end - start > MAX_LINE_BYTES ||
        !readLine(text.substr(start, end - start), number, seen_first, error)) {
      logError("InputReplayer::InputReplayer()", number, error + ". The replay stops before it");
      return;
    }
    start = end + 1;
  }
  if (!seen_first)
    logError("InputReplayer::InputReplayer()", 1, "the file is empty");
}

bool InputReplayer::readLine(const std::string& whole, int number, bool& seen_first, std::string& error) {
  std::string line = !whole.empty() && whole.back() == '\r' ? whole.substr(0, whole.size() - 1) : whole;
  if (!seen_first) {
    seen_first = true;
    if (line == RECORD_FIRST_LINE)
      return true;
    error = line.rfind("orvik-record ", 0) == 0
                ? "the record's format is '" + line + "'; this engine reads '" + RECORD_FIRST_LINE + "'"
                : "no input record begins '" + line + "'";
    return false;
  }
  if (line.empty() || line[0] == '#')
    return true;
  if (line.rfind(SEED_WORD, 0) == 0) {
    if (has_seed || !entries.empty()) {
      error = "the seed comes once, before the events";
      return false;
    }
    has_seed = readSeed(line.substr(SEED_WORD.size()), seed);
    if (!has_seed)
      error = "'" + line + "' is no seed";
    return has_seed;
  }
  RecordEntry entry;
  if (!RecordEntry::fromText(line, entry, error))
    return false;
  // next() looks only at the entry at `position` and never goes back, so the order must already
  // hold in `entries`.
  if (!entries.empty() && !entry.isAfter(entries.back())) {
    error = "it does not come after the line before it";
    return false;
  }
  entries.push_back(entry);
  // Kept in step with `entries`: lines[i] is the file line of entries[i], which the error messages
  // name.
  lines.push_back(number);
  return true;
}

void InputReplayer::logError(const std::string& where, int line, const std::string& what) const {
  LogManager::getInstance().writeLog("%s: Error! Replay '%s' line %d: %s.", where.c_str(),
                                     printable(file_name).c_str(), line, printable(what).c_str());
}

bool InputReplayer::getSeed(int& recorded_seed) const {
  if (has_seed)
    recorded_seed = seed;
  return has_seed;
}

const std::vector<RecordEntry>& InputReplayer::getEntries() const { return entries; }

// With an entry for run 1 step 120, a call at step 119 gives null and waits, one at 120 takes it,
// and one at 121 logs and stops the replay. The pointer stays valid because `entries` does not
// grow after construction.
const RecordEntry* InputReplayer::next() {
  if (position >= entries.size())
    return nullptr;
  const GameManager& game_manager = GameManager::getInstance();
  const RecordEntry& entry = entries[position];
  int run = game_manager.getRunCount();
  int step = game_manager.getStepCount();
  if (entry.run == run && entry.step == step)
    return &entries[position++];
  if (entry.run < run || (entry.run == run && entry.step < step)) {
    logError("InputReplayer::next()", lines[position],
             "it is for run " + std::to_string(entry.run) + " step " + std::to_string(entry.step) +
                 ", but the game is at run " + std::to_string(run) + " step " + std::to_string(step) +
                 ". The replay stops");
    position = entries.size();
  }
  return nullptr;
}

void InputReplayer::stop(const std::string& why) {
  logError("InputReplayer::stop()", position > 0 ? lines[position - 1] : 1, why + ". The replay stops");
  position = entries.size();
}

void InputReplayer::endWithClose() {
  if (position < entries.size())
    logError("InputReplayer::endWithClose()", lines[position],
             "it comes after the close request that ended the game. The replay stops");
  position = entries.size();
  frames_after_end = FRAMES_AFTER_END;
}

bool InputReplayer::isOver() {
  if (position < entries.size())
    return false;
  // The counter stays at FRAMES_AFTER_END once there. The first nine calls with nothing left to
  // play give false, the tenth logs and gives true, and later calls return here without logging
  // again.
  if (frames_after_end == FRAMES_AFTER_END)
    return true;
  if (++frames_after_end < FRAMES_AFTER_END)
    return false;
  LogManager::getInstance().writeLog("InputReplayer::isOver(): End of replay '%s'. Setting game over.",
                                     printable(file_name).c_str());
  return true;
}

}  // namespace ov
