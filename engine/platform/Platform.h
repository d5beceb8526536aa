#ifndef OV_PLATFORM_H
#define OV_PLATFORM_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

namespace ov {

class TimeSource;
struct FileStamp;

/// What the engine needs of the operating system, as free functions.
namespace platform {

/// Installs the time source every clock reading and sleep uses; null restores the system clock.
/// The caller keeps ownership and must keep the source alive while it is installed.
void setTimeSource(TimeSource* source);

/// Monotonic microseconds from the installed time source.
int64_t nowMicroseconds();

/// Blocks the caller for about that long through the installed time source; a virtual
/// source returns at once, its clock moved on.
///@{
void sleepMilliseconds(int milliseconds);
void sleepMicroseconds(int64_t microseconds);
///@}

/// From now on SIGTERM and SIGINT only note that the program was asked to stop, so that the
/// game loop can end cleanly; a signal that the process ignores or already has a handler of
/// its own for is left as it is. Forgets any earlier request.
void catchStopSignals();

/// SIGHUP, the end of the terminal's connection, stops the program as SIGTERM does; only a game
/// shown in that terminal asks for it.
void catchHangUp();

/// Gives the signals caught back their default action, which ends the process.
void releaseStopSignals();

/// The signal that asked the program to stop since catchStopSignals(), or 0. Once one has,
/// the system clock's sleeps return at once, so that every wait ends.
int stopSignal();

/// The system's name of a signal, as in "Terminated".
std::string signalName(int signal_number);

/// Asks for a 1 ms scheduler resolution; true when granted (always, on Linux).
bool beginTimerResolution();

/// Gives the resolution back; true when it was released.
bool endTimerResolution();

/// Hands the memory that the allocator holds free back to the system, so that what a large
/// frame took does not stay with a long game. It walks the whole heap: for rare moments, not
/// for every frame.
void returnFreeMemory();

/// The local time of day; false when the calendar time cannot be read or broken down.
bool localTimeOfDay(int& hour, int& minute, int& second);

/// Seconds of the calendar clock, for seeding random generators.
int64_t calendarSeconds();

/// The value of an environment variable, or nullptr when it is not set.
const char* environment(const char* name);

/// Sets an environment variable for this process and the programs it starts; false when refused.
bool setEnvironment(const char* name, const std::string& value);

/// The home folder of the user running the program, from the system's user database; empty
/// when it has no entry there.
std::string userHomeFolder();

/// The absolute path of the running program, or empty when it cannot be found.
std::string executablePath();

/// Makes `folder` the working directory; false when it cannot be entered.
bool changeDirectory(const std::string& folder);

/// Whether this process may create files in `folder`.
bool isWritable(const std::string& folder);

/// Looks at a file without opening it; false when it cannot be looked at (gone, or a folder
/// on its way that cannot be entered).
bool fileStamp(const std::string& path, FileStamp& stamp);

/// Reads a whole regular file of at most `max_bytes` bytes; false, with the reason in `error`
/// ("No such file or directory", "Is a directory", "Is a FIFO, not a regular file", "Larger
/// than 1048576 bytes", ...), for anything else. It never waits: a FIFO or a device is refused
/// without being read, so that no file name can hang a reader or feed it without end.
bool readFile(const std::string& path, std::string& contents, std::string& error, std::size_t max_bytes);

/// Whether `path` is a regular file that can be opened for reading, for files that a library
/// opens itself (fonts, sounds): false, with the reason in `error` as readFile gives it, for
/// anything else, so that no library waits on a FIFO or reads a device without end.
bool isRegularFile(const std::string& path, std::string& error);

/// Opens `path` for writing from its start, as fopen's "w" does, without waiting: a FIFO that
/// nobody reads fails at once (errno ENXIO) instead of holding the program. Null on failure,
/// with errno set.
std::FILE* openForWriting(const std::string& path);

/// The system's text for an error number, as in "No such file or directory".
std::string errorText(int error_number);

/// Runs `work` with the process's standard error going to a temporary file instead, and
/// returns what was written there; `work` runs uncaptured when the stream cannot be moved.
std::string captureStandardError(const std::function<void()>& work);

}  // namespace platform
}  // namespace ov

#endif
