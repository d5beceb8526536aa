#ifndef OV_LIBRARY_LOG_H
#define OV_LIBRARY_LOG_H

#include <cstdint>
#include <map>
#include <ostream>
#include <streambuf>
#include <string>

namespace ov {

/// Puts what a library writes to its error stream into the log instead of the terminal: one
/// line per message, named after the library, and a message that keeps coming at most once a
/// second, with the number of repeats left out, so that no library can flood a disk.
class LibraryLog {
 public:
  explicit LibraryLog(std::string library);
  ~LibraryLog();
  LibraryLog(const LibraryLog&) = delete;
  LibraryLog& operator=(const LibraryLog&) = delete;

  /// Logs one message, its runs of white space made single blanks; nothing when it is blank
  /// or was logged less than a second ago (it is then counted).
  void write(const std::string& message);

  /// Logs every message that repeated since it was last logged, with the count of repeats.
  void flushRepeats();

  /// Sends what is written to `stream` here, message by message (a message ends where the
  /// stream is flushed), until release().
  void capture(std::ostream& stream);

  /// Gives the captured stream its own buffer back and logs the repeats still counted.
  void release();

 private:
  /// Collects the text of one message until the stream is flushed.
  class Buffer : public std::streambuf {
   public:
    explicit Buffer(LibraryLog& owner);

   protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

   private:
    LibraryLog& owner;
    std::string pending;
  };

  struct Seen {
    int64_t logged_at;
    int repeats;
  };

  void logLine(const std::string& message, int repeats) const;
  void forgetOldMessages(int64_t now);

  std::string library;
  std::map<std::string, Seen> seen;
  Buffer buffer{*this};
  std::ostream* p_captured = nullptr;
  std::streambuf* p_original = nullptr;
};

}  // namespace ov

#endif
