#pragma once
#include <memory>
#include <string>
#include <vector>

namespace game {

class DatabaseOperator;

/// Registers the templates of the four persistent managers and returns their names in boot order.
/// The game manager's template installs the given catalogue; the sound manager reads its clips
/// from `audioDir`.
std::vector<std::string> RegisterManagerTemplates(std::shared_ptr<DatabaseOperator> database,
                                                  std::string audioDir);

}  // namespace game
