#pragma once
#include <cstdio>
#include <string>

#include "engine/core/Debug.h"

namespace game {

/// A step of the run for the log and the console alike: release builds switch the log off, and a
/// bot run or a person at the desktop still wants to see how far the run got.
inline void ConsoleReport(const std::string& line) {
    engine::Debug::Log(line);
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

}  // namespace game
