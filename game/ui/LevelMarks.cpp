/*
 * Redraws a card's level marks from scratch, switching from single marks to one mark with a count
 * above the limit.
 */
#include "game/ui/LevelMarks.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/ui/UiFactory.h"

namespace game {

void ShowLevelMarks(engine::Transform* into, int level,
                    const std::function<void(engine::Transform*)>& makeMark, int fontSize) {
    if (!into) return;
    // Walks a copy because SetParent changes the child list. Detaching first takes the old marks
    // out before the new ones arrive.
    for (engine::Transform* old : std::vector<engine::Transform*>(into->children())) {
        old->SetParent(nullptr);
        engine::GameObject::Destroy(&old->gameObject());
    }
    const int above = level - 1;
    if (above <= 0 || !makeMark) return;
    if (above <= MAX_LEVEL_MARKS) {
        for (int i = 0; i < above; ++i) makeMark(into);
        return;
    }
    makeMark(into);
    const std::string count = "\u00d7" + std::to_string(above);
    // The multiplication sign takes two bytes in UTF-8, hence the minus one: level 13 gives 12
    // above, three characters, so 36 wide at font size 20.
    engine::GameObject* box = UiFactory::Rect(
        "LevelCount", into, {0.5f, 0.5f},
        {static_cast<float>(fontSize) * (count.size() - 1) * 0.6f, static_cast<float>(fontSize) + 2});
    auto* text = UiFactory::Label("Text", &box->transform(), count, fontSize, {255, 214, 64, 255});
    text->raycastTarget = false;
}

}  // namespace game
