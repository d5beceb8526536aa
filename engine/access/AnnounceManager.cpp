/*
 * Passes each announcement, flattened to one line, to the optional file, then to speech, then to
 * the listener. Starting is lazy: `announce` calls `startUp`, which returns at once when the
 * manager is already started. Speech runs on a thread of its own and leaves its reports behind;
 * they are collected here and logged on the caller's thread, after each text and once more at
 * shutdown.
 */
#include <orvik/access/AnnounceManager.h>

#include <orvik/access/SpeechOutput.h>
#include <orvik/core/GameManager.h>
#include <orvik/core/LogManager.h>
#include <orvik/platform/Platform.h>

namespace ov {

namespace {

/// The text on one line: line breaks become spaces.
std::string oneLine(std::string text) {
  // The file holds one announcement per line, so a break inside a text would split its record. A
  // "\r\n" pair becomes two spaces.
  for (char& c : text)
    if (c == '\n' || c == '\r')
      c = ' ';
  return text;
}

const char* modeName(AnnounceMode mode) { return mode == AnnounceMode::INTERRUPT ? "interrupt" : "queue"; }

}  // namespace

AnnounceManager::AnnounceManager() { setType("AnnounceManager"); }

AnnounceManager::~AnnounceManager() {
  if (p_file)
    std::fclose(p_file);
}

AnnounceManager& AnnounceManager::getInstance() {
  static AnnounceManager instance;
  return instance;
}

int AnnounceManager::startUp() {
  if (isStarted())
    return 0;
  const char* file_name = platform::environment("ORVIK_ANNOUNCE_LOG");
  if (file_name && *file_name) {
    p_file = std::fopen(file_name, "w");
    if (!p_file)
      LogManager::getInstance().writeLog(
          "AnnounceManager::startUp(): Warning! Cannot write announcements to '%s'.", file_name);
  }
  speech = std::make_unique<SpeechOutput>();
  Manager::startUp();
  LogManager::getInstance().writeLog(LogLevel::DETAIL, "AnnounceManager::startUp(): successfully started.");
  return 0;
}

void AnnounceManager::shutDown() {
  if (!isStarted())
    return;
  // Finishing comes before logging so that the last reports are there to collect; `reset` would
  // discard them with the object.
  speech->finish();
  logSpeechReports();
  speech.reset();
  if (p_file)
    std::fclose(p_file);
  // Cleared so that the destructor does not close the file a second time.
  p_file = nullptr;
  Manager::shutDown();
  LogManager::getInstance().writeLog(LogLevel::DETAIL, "AnnounceManager::shutDown(): successfully stopped.");
}

int AnnounceManager::announce(const std::string& text, AnnounceMode mode) {
  if (text.empty()) {
    LogManager::getInstance().writeLog("AnnounceManager::announce(): Warning! Nothing to announce.");
    return -1;
  }
  startUp();
  std::string line = oneLine(text);
  if (p_file) {
    std::fprintf(p_file, "%d %s %s\n", GameManager::getInstance().getStepCount(), modeName(mode), line.c_str());
    // Flushed at each line, so that another process can follow the file while the game runs.
    std::fflush(p_file);
  }
  speech->say(line, mode == AnnounceMode::INTERRUPT);
  logSpeechReports();
  if (listener)
    listener(line, mode);
  return 0;
}

void AnnounceManager::setListener(Listener new_listener) { listener = std::move(new_listener); }

void AnnounceManager::logSpeechReports() const {
  if (!speech)
    return;
  for (const SpeechOutput::Report& report : speech->takeReports()) {
    if (report.warning)
      LogManager::getInstance().writeLog("%s", report.line.c_str());
    else
      LogManager::getInstance().writeLog(LogLevel::MILESTONE, "%s", report.line.c_str());
  }
}

int announce(const std::string& text, AnnounceMode mode) { return AnnounceManager::getInstance().announce(text, mode); }

}  // namespace ov
