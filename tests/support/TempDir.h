#pragma once
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

// A fresh folder under the system's temp folder, removed with everything in it at the end of a test.
// Every test that writes a file writes it into one of these, so two runs of the suite side by side (or
// two tests of one run) never share a path. The label only makes a stray folder easy to place.
class TempDir {
  public:
    explicit TempDir(const std::string& label = "io-test") {
        std::string pattern = (std::filesystem::temp_directory_path() / (label + "-XXXXXX")).string();
        // A test must never fall back to writing beside other tests' files.
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder from " + pattern);
        _path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        if (!_path.empty()) std::filesystem::remove_all(_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return _path; }
    std::string File(const std::string& name) const { return _path + "/" + name; }

  private:
    std::string _path;
};
