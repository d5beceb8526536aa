/*
 * Turns text that a library prints to a std::ostream into log lines. While a stream is captured,
 * its characters gather in the buffer until a flush, or more than MAX_MESSAGE of them, hands them
 * to write() as one message. There the blanks are squeezed and the line is either logged or
 * counted in `seen`, the map that flushRepeats() and forgetOldMessages() work on too. The captured
 * stream must still exist when release() runs, at the latest from the destructor.
 */
#include <orvik/core/LibraryLog.h>

#include <cctype>

#include <orvik/core/LogManager.h>
#include <orvik/platform/Platform.h>

namespace ov {

namespace {

const int64_t REPEAT_INTERVAL_US = 1000000;

/// Beyond this many different messages, those not logged within the last interval are
/// forgotten, so that a stream of distinct messages cannot grow the memory.
const size_t MAX_REMEMBERED = 64;

/// Text longer than this is logged as a message of its own even before the stream is flushed,
/// so that a library that never flushes cannot grow one message without end.
const size_t MAX_MESSAGE = 2000;

// Blanks before the first word are dropped because the result is still empty then, so "  a \n b "
// becomes "a b" and a text of blanks alone becomes "".
std::string collapseBlanks(const std::string& text) {
  std::string result;
  for (char ch : text) {
    bool blank = std::isspace(static_cast<unsigned char>(ch)) != 0;
    if (!blank)
      result += ch;
    else if (!result.empty() && result.back() != ' ')
      result += ' ';
  }
  if (!result.empty() && result.back() == ' ')
    result.pop_back();
  return result;
}

}  // namespace

LibraryLog::LibraryLog(std::string new_library) : library(std::move(new_library)) {}

LibraryLog::~LibraryLog() { release(); }

void LibraryLog::write(const std::string& message) {
  std::string line = collapseBlanks(message);
  if (line.empty())
    return;
  int64_t now = platform::nowMicroseconds();
  auto found = seen.find(line);
  if (found != seen.end() && now - found->second.logged_at < REPEAT_INTERVAL_US) {
    found->second.repeats++;
    return;
  }
  // A line logged at 0 s and sent again at 0.3 s, 0.6 s and 1.2 s is written at 1.2 s with a count
  // of 2.
  logLine(line, found == seen.end() ? 0 : found->second.repeats);
  seen[line] = Seen{now, 0};
  if (seen.size() > MAX_REMEMBERED)
    forgetOldMessages(now);
}

void LibraryLog::flushRepeats() {
  for (auto& [line, entry] : seen) {
    if (entry.repeats > 0)
      logLine(line, entry.repeats);
    entry.repeats = 0;
  }
}

void LibraryLog::forgetOldMessages(int64_t now) {
  for (auto it = seen.begin(); it != seen.end();) {
    if (now - it->second.logged_at < REPEAT_INTERVAL_US) {
      ++it;
      continue;
    }
    if (it->second.repeats > 0)
      logLine(it->first, it->second.repeats);
    it = seen.erase(it);
  }
}

void LibraryLog::logLine(const std::string& message, int repeats) const {
  LogManager& log_manager = LogManager::getInstance();
  if (repeats == 0)
    log_manager.writeLog("%s: %s", library.c_str(), message.c_str());
  else
    log_manager.writeLog("%s: %s (repeated %d times, not logged)", library.c_str(), message.c_str(), repeats);
}

void LibraryLog::capture(std::ostream& stream) {
  // Without this, capturing the same stream twice would save our own buffer as the original.
  release();
  p_captured = &stream;
  p_original = stream.rdbuf(&buffer);
}

void LibraryLog::release() {
  if (!p_captured)
    return;
  // Flushed while our buffer is still installed, so that an unfinished message is logged too.
  p_captured->flush();
  p_captured->rdbuf(p_original);
  p_captured = nullptr;
  p_original = nullptr;
  flushRepeats();
}

LibraryLog::Buffer::Buffer(LibraryLog& new_owner) : owner(new_owner) {}

LibraryLog::Buffer::int_type LibraryLog::Buffer::overflow(int_type ch) {
  // An end-of-file argument carries no character; not_eof() reports success for it.
  if (traits_type::eq_int_type(ch, traits_type::eof()))
    return traits_type::not_eof(ch);
  char one = traits_type::to_char_type(ch);
  xsputn(&one, 1);
  return ch;
}

std::streamsize LibraryLog::Buffer::xsputn(const char* text, std::streamsize count) {
  pending.append(text, static_cast<size_t>(count));
  if (pending.size() > MAX_MESSAGE)
    sync();
  return count;
}

int LibraryLog::Buffer::sync() {
  std::string message;
  // Empties `pending` before the message is written, so that text arriving meanwhile starts a new
  // one.
  message.swap(pending);
  owner.write(message);
  return 0;
}

}  // namespace ov
