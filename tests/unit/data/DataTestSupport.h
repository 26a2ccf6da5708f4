#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/MasterDataHooks.h"

namespace game::test {

/// Path of a fixture folder under tests/fixtures/data.
inline std::string FixtureDir(const std::string& name) {
    return std::string(TEST_SOURCE_DIR) + "/fixtures/data/" + name;
}

/// The small valid fixture catalogue, loaded once per test binary; fails the test when it does not load.
const DatabaseOperator& Fixture();

/// Records the warnings written to the engine log while it lives, and keeps them off the console.
class WarningCapture {
  public:
    WarningCapture();
    ~WarningCapture();
    std::vector<std::string> Warnings;

  private:
    int _token;
};

/// Sets the language number every lookup sees while it lives; hooks are reset afterwards.
class LanguageScope {
  public:
    explicit LanguageScope(int localizeNo) {
        MasterDataHooks::Get().GetLocalizeNo = [localizeNo] { return localizeNo; };
    }
    ~LanguageScope() { MasterDataHooks::Reset(); }
};

}  // namespace game::test
