#pragma once
// The path from a root to an object, as TestDriver::Find and Tap take it, for objects a test reaches
// through a controller rather than by a name it knows.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game::testing {

inline std::string ObjectPath(const engine::GameObject& o) {
    std::string path = o.name();
    for (const engine::Transform* p = o.transform().parent(); p; p = p->parent())
        path = p->gameObject().name() + "/" + path;
    return path;
}

}  // namespace game::testing
