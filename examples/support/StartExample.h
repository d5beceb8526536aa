#ifndef DEMO_START_EXAMPLE_H
#define DEMO_START_EXAMPLE_H

#include <functional>
#include <string>

/// Starts the engine for the example program `name` as the game starts: from the example's
/// run folder whichever folder it was started in (see ov::RunFolder), then loads its files
/// with `load` (0 on success). When either fails it says why on standard error, with the
/// engine's error and warning lines from the log, shuts the engine down and returns false.
bool startExample(
    const std::string& name, const std::function<int()>& load = [] { return 0; });

#endif
