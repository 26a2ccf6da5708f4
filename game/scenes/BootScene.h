#pragma once
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace game {

/// Registers the boot scene "Load": the logo on a dark screen while the managers are created from
/// `managerTemplates`, then the title. In debug builds the captured log shows at the bottom.
void RegisterBootScene(engine::World& world, std::vector<std::string> managerTemplates);

}  // namespace game
