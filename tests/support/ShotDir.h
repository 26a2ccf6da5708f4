#pragma once
// Where a test writes its review pictures: the folder the environment variable SCREENSHOT_DIR names
// when a person wants to look at them, else a temporary folder of this test process's own, so runs of
// the suite side by side never write the same file.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/TempDir.h"

inline std::string ShotDir() {
    if (const char* wanted = std::getenv("SCREENSHOT_DIR"); wanted && *wanted) {
        std::filesystem::create_directories(wanted);
        return wanted;
    }
    static const TempDir own("shots");
    return own.path();
}
