/*
 * Hands the insets Screen reports to the object's RectTransform in left, bottom, right, top order;
 * without that component nothing happens.
 */
#include "engine/ui/SafeArea.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void SafeArea::Apply() {
    if (auto* rt = gameObject().Slot<RectTransform>(ComponentRole::RectTransform)) {
        const SafeAreaInsets& s = Screen::safeArea();
        rt->Stretch(s.left, s.bottom, s.right, s.top);
    }
}

}  // namespace engine
