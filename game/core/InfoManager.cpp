/*
 * Keeps the state of one information window alive across scene loads; ShowInfo and HideInfo switch
 * the shown flag and IsButton in opposite directions, so buttons pause while it is open.
 */
#include "game/core/InfoManager.h"

#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/LocalizeData.h"

namespace game {

InfoManager* InfoManager::instance = nullptr;

void InfoManager::Awake() {
    if (instance && instance != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance = this;
    _isShown = false;
    engine::GameObject::DontDestroyOnLoad(&gameObject());
}

void InfoManager::OnDestroy() {
    // A duplicate destroyed by Awake also comes through here; without this check it would clear
    // the survivor's slot.
    if (instance == this) instance = nullptr;
}

void InfoManager::ShowInfo(const std::string& caption, const std::string& info, engine::Vector2 pos) {
    _position = pos;
    _caption = caption;
    _info = info;
    _isShown = true;
    IsButton = false;
}

void InfoManager::ShowInfo(const std::string& id, engine::Vector2 pos) {
    if (id.empty()) return;
    _position = pos;
    auto* data = GameManager::Data();
    if (!data) return;
    auto texts = data->LocalizeData.GetInfo(id);
    // An unknown id leaves the previous caption, body and visibility as they were.
    if (!texts) return;
    _caption = (*texts)[0];
    _info = (*texts)[1];
    _isShown = true;
    IsButton = false;
}

void InfoManager::HideInfo() {
    _isShown = false;
    IsButton = true;
}

}  // namespace game
