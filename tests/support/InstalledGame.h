#ifndef OV_TEST_INSTALLED_GAME_H
#define OV_TEST_INSTALLED_GAME_H

#include <string>
#include <utility>
#include <vector>

namespace ovtest {

/// Environment variables for a program: a name with its value, or with nullptr to unset it.
using Environment = std::vector<std::pair<std::string, const char*>>;

/// Starts an installed copy of the game headless in `start_folder` (a fresh empty folder when
/// empty), with `environment` applied to its own, until the log at `log_path` shows that the
/// title screen has loaded every picture; stops it and returns the log's messages. A fresh
/// start folder must stay empty.
std::vector<std::string> playInstalledGame(const std::string& program, const std::string& log_path,
                                           const Environment& environment = {},
                                           const std::string& start_folder = "");

/// The installed program found its files in `data` and loaded every asset without an error.
void expectPlayedFrom(const std::vector<std::string>& messages, const std::string& data);

/// Every file and link below `folder`, relative to it, sorted.
std::vector<std::string> filesBelow(const std::string& folder);

}  // namespace ovtest

#endif
