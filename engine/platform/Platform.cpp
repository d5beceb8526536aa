/*
 * Carries out the engine's requests to Linux for time, stop signals, environment, files and
 * standard error, mostly as thin wrappers that turn system results into bools, strings or null.
 * Clock reads and sleeps go through one replaceable source pointer. The signal functions share a
 * flag that the handler sets and a table of the handlers installed here, so that release undoes
 * just those. File reading goes through one opener that checks the type on the open descriptor
 * before a byte is read.
 */
#include <orvik/platform/Platform.h>

#include <fcntl.h>
#include <malloc.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>

#include <orvik/platform/FileStamp.h>
#include <orvik/platform/SystemTimeSource.h>

namespace ov {
namespace platform {

namespace {

SystemTimeSource system_source;
TimeSource* current_source = &system_source;

// The order matters: catchStopSignals takes the first ALWAYS_CAUGHT entries, and catchHangUp uses
// that count as the index of the last one.
const int STOP_SIGNALS[] = {SIGTERM, SIGINT, SIGHUP};
/// SIGHUP, last of the stop signals, is caught only on request.
const size_t ALWAYS_CAUGHT = 2;
// Written by the handler and read by ordinary code, hence a type that C++ allows a signal handler
// to store to.
volatile std::sig_atomic_t stop_signal = 0;
bool caught[std::size(STOP_SIGNALS)] = {};

extern "C" void noteStopSignal(int signal_number) { stop_signal = signal_number; }

}  // namespace

void setTimeSource(TimeSource* source) { current_source = source ? source : &system_source; }

int64_t nowMicroseconds() { return current_source->nowMicroseconds(); }

void sleepMilliseconds(int milliseconds) { sleepMicroseconds(int64_t{milliseconds} * 1000); }

void sleepMicroseconds(int64_t microseconds) { current_source->sleepMicroseconds(microseconds); }

namespace {

// The first sigaction call passes no new action and so just reads the present one. Anything but
// the default action is left in place, as is a signal already caught here.
void catchStopSignal(size_t i) {
  struct sigaction now {};
  if (caught[i] || sigaction(STOP_SIGNALS[i], nullptr, &now) != 0 || now.sa_handler != SIG_DFL)
    return;
  struct sigaction noting {};
  noting.sa_handler = noteStopSignal;
  // Restartable system calls interrupted by the signal carry on instead of failing with EINTR.
  noting.sa_flags = SA_RESTART;
  sigemptyset(&noting.sa_mask);
  caught[i] = sigaction(STOP_SIGNALS[i], &noting, nullptr) == 0;
}

}  // namespace

void catchStopSignals() {
  // Cleared before the handlers go in; clearing it afterwards could wipe out a signal that had
  // just arrived.
  stop_signal = 0;
  for (size_t i = 0; i < ALWAYS_CAUGHT; i++)
    catchStopSignal(i);
}

void catchHangUp() { catchStopSignal(ALWAYS_CAUGHT); }

// An entry stays marked when its default action could not be restored, so a later call tries it
// again.
void releaseStopSignals() {
  for (size_t i = 0; i < std::size(STOP_SIGNALS); i++)
    if (caught[i] && std::signal(STOP_SIGNALS[i], SIG_DFL) != SIG_ERR)
      caught[i] = false;
}

int stopSignal() { return stop_signal; }

std::string signalName(int signal_number) { return strsignal(signal_number); }

bool beginTimerResolution() { return true; }

bool endTimerResolution() { return true; }

void returnFreeMemory() { malloc_trim(0); }

// The three outputs are written only on success; on failure they keep the caller's values.
bool localTimeOfDay(int& hour, int& minute, int& second) {
  std::time_t now = std::time(nullptr);
  if (now == static_cast<std::time_t>(-1))
    return false;
  std::tm local{};
  if (!localtime_r(&now, &local))
    return false;
  hour = local.tm_hour;
  minute = local.tm_min;
  second = local.tm_sec;
  return true;
}

int64_t calendarSeconds() { return static_cast<int64_t>(std::time(nullptr)); }

const char* environment(const char* name) { return std::getenv(name); }

bool setEnvironment(const char* name, const std::string& value) {
  return setenv(name, value.c_str(), 1) == 0;
}

std::string userHomeFolder() {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when the system names no limit, and the fixed size is used then.
  std::string buffer(size > 0 ? static_cast<size_t>(size) : 16384, '\0');
  struct passwd entry {};
  struct passwd* found = nullptr;
  // A user without an entry gives a return value of 0 with `found` null, so both are tested. The
  // folder text lies in `buffer` and is copied into the result before that goes away.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
    return "";
  return found->pw_dir;
}

std::string executablePath() {
  std::string path(4096, '\0');
  ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  // readlink adds no terminator and cuts a long path silently. A length that fills the buffer may
  // be a cut path and is refused: 4095 passes, 4096 does not.
  if (length <= 0 || static_cast<size_t>(length) >= path.size())
    return "";
  path.resize(static_cast<size_t>(length));
  return path;
}

bool changeDirectory(const std::string& folder) { return chdir(folder.c_str()) == 0; }

bool isWritable(const std::string& folder) { return access(folder.c_str(), W_OK) == 0; }

bool fileStamp(const std::string& path, FileStamp& stamp) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0)
    return false;
  stamp.device = static_cast<uint64_t>(status.st_dev);
  stamp.inode = static_cast<uint64_t>(status.st_ino);
  // Widened before multiplying, so the product is made in 64 bits: 2 seconds and 5 nanoseconds
  // give 2000000005.
  stamp.modified_nanoseconds = int64_t{status.st_mtim.tv_sec} * 1000000000 + status.st_mtim.tv_nsec;
  stamp.size = static_cast<int64_t>(status.st_size);
  return true;
}

namespace {

/// Why a file that is not a regular one is not read, from its type.
std::string notRegular(mode_t mode) {
  if (S_ISDIR(mode))
    return errorText(EISDIR);
  if (S_ISFIFO(mode))
    return "Is a FIFO, not a regular file";
  if (S_ISSOCK(mode))
    return "Is a socket, not a regular file";
  if (S_ISCHR(mode) || S_ISBLK(mode))
    return "Is a device, not a regular file";
  return "Is not a regular file";
}

std::string tooLarge(std::size_t max_bytes) { return "Larger than " + std::to_string(max_bytes) + " bytes"; }

/// Reads at most `max_bytes` from `fd`, and one more to tell whether the file held more.
bool readBounded(int fd, std::string& contents, std::string& error, std::size_t max_bytes) {
  char buffer[65536];
  for (;;) {
    // With a limit of 10 the first read asks for 11 bytes. Getting 11 means too large; getting 10
    // leads to one more read of 1 byte, which returns 0 at the end of the file.
    std::size_t wanted = std::min(sizeof(buffer), max_bytes + 1 - contents.size());
    ssize_t got = read(fd, buffer, wanted);
    // An interrupted read (EINTR) matches no branch that returns, so the loop simply tries again.
    if (got > 0)
      contents.append(buffer, static_cast<size_t>(got));
    else if (got == 0)
      return true;
    else if (errno != EINTR) {
      error = errorText(errno);
      return false;
    }
    if (contents.size() > max_bytes) {
      error = tooLarge(max_bytes);
      return false;
    }
  }
}

/// Opens `path` for reading without waiting and looks at what it is; -1, with the reason in
/// `error`, when it cannot be opened or is no regular file.
int openRegular(const std::string& path, struct stat& status, std::string& error) {
  // O_NONBLOCK keeps the open from waiting on a FIFO without a writer, and O_NOCTTY keeps a
  // terminal from becoming the controlling one. On success the caller must close the descriptor.
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    error = errorText(errno);
    return -1;
  }
  // Asking the descriptor rather than the path means the file checked is the one that will be
  // read, even if the name is replaced meanwhile.
  if (fstat(fd, &status) != 0)
    error = errorText(errno);
  else if (!S_ISREG(status.st_mode))
    error = notRegular(status.st_mode);
  else
    return fd;
  close(fd);
  return -1;
}

}  // namespace

bool isRegularFile(const std::string& path, std::string& error) {
  struct stat status {};
  int fd = openRegular(path, status, error);
  if (fd < 0)
    return false;
  close(fd);
  return true;
}

std::FILE* openForWriting(const std::string& path) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0)
    return nullptr;
  // Non-blocking mode serves the open alone; it is removed so that later writes through the stream
  // wait as usual.
  std::FILE* p_file = fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0 ? fdopen(fd, "w") : nullptr;
  if (!p_file) {
    // close may change errno, and callers read it for the reason of the failure.
    int reason = errno;
    close(fd);
    errno = reason;
  }
  return p_file;
}

bool readFile(const std::string& path, std::string& contents, std::string& error, std::size_t max_bytes) {
  contents.clear();
  struct stat status {};
  int fd = openRegular(path, status, error);
  if (fd < 0)
    return false;
  bool read_all = false;
  // Refuses an oversized file early. The size can be out of date or reported as 0, as for files in
  // /proc, so readBounded enforces the limit again while reading.
  if (static_cast<uint64_t>(status.st_size) > max_bytes)
    error = tooLarge(max_bytes);
  else
    read_all = readBounded(fd, contents, error, max_bytes);
  close(fd);
  // A failed read may have left a partial text, which the caller must not take for the file.
  if (!read_all)
    contents.clear();
  return read_all;
}

std::string errorText(int error_number) { return std::strerror(error_number); }

std::string captureStandardError(const std::function<void()>& work) {
  // Text already buffered belongs to the old destination and has to leave before the descriptor is
  // switched.
  std::fflush(stderr);
  FILE* capture = std::tmpfile();
  int saved = capture ? dup(STDERR_FILENO) : -1;
  // `saved` is the only way back to the original stream, so standard error is not redirected
  // unless that copy exists. On failure what was opened is closed and the work still runs, once.
  if (saved < 0 || dup2(fileno(capture), STDERR_FILENO) < 0) {
    if (saved >= 0)
      close(saved);
    if (capture)
      std::fclose(capture);
    work();
    return "";
  }
  work();
  // Flushed while the descriptor still points at the capture file; later, the text would reach the
  // real standard error.
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  std::string text;
  std::rewind(capture);
  for (int ch = std::fgetc(capture); ch != EOF; ch = std::fgetc(capture))
    text += static_cast<char>(ch);
  std::fclose(capture);
  return text;
}

}  // namespace platform
}  // namespace ov
