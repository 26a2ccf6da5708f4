// The cloud client's settings are process-wide; a test that points them at its own service puts them
// back when it ends, so the next test starts from the build's values.
#pragma once
#include <string>

#include "game/cloud/NetworkController.h"

namespace game::testing {

/// Holds the key, both hosts and the timeout as they were when it was made, and restores them when it goes.
struct SavedNetworkSettings {
    std::string key = NetworkController::KEY;
    std::string productionHost = NetworkController::ProductionHost;
    std::string localHost = NetworkController::LocalHost;
    double timeoutSeconds = NetworkController::TimeoutSeconds;

    SavedNetworkSettings() = default;
    SavedNetworkSettings(const SavedNetworkSettings&) = delete;
    SavedNetworkSettings& operator=(const SavedNetworkSettings&) = delete;
    ~SavedNetworkSettings() {
        NetworkController::KEY = key;
        NetworkController::ProductionHost = productionHost;
        NetworkController::LocalHost = localHost;
        NetworkController::TimeoutSeconds = timeoutSeconds;
    }
};

}  // namespace game::testing
