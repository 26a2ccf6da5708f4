#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>

// A fresh folder under the system's temp folder, removed with everything in it at the end of a test.
class TempDir {
  public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "io-test-XXXXXX").string();
        if (mkdtemp(pattern.data())) _path = pattern;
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
