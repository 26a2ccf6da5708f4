/*
 * Turns the scenery IDs of the dungeon table into object templates, so that a piece can later be
 * created by its ID. Each template looks its sprite up when a piece is made, so registration needs
 * no sprite atlas. Several dungeons may name the same ID, since only its first registration
 * counts.
 */
#include "game/dungeon/SceneryTemplates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/BillboardRenderer.h"
#include "engine/render/BoxRenderer.h"
#include "engine/render/SpriteAtlas.h"
#include "game/data/DungeonData.h"
#include "game/data/PrefabData.h"

namespace game {

namespace {

// Without a current atlas the piece is still created, only with a null sprite.
std::shared_ptr<engine::Sprite> SpriteOf(const std::string& id) {
    engine::SpriteAtlas* atlas = engine::SpriteAtlas::Current();
    return atlas ? atlas->Get(id) : nullptr;
}

void RegisterBox(const std::string& id) {
    // An empty ID means there is no piece to register.
    if (id.empty() || PrefabData::IsRegistered(id)) return;
    PrefabData::RegisterTemplate(id, [id](engine::Transform* parent) {
        engine::GameObject* piece = engine::GameObject::Create(id, parent);
        auto* box = piece->AddComponent<engine::BoxRenderer>();
        box->sprite = SpriteOf(id);
        return piece;
    });
}

// A wall decoration covers its block's faces a hair outside them, so it never fights the block.
void RegisterCover(const std::string& id) {
    if (id.empty() || PrefabData::IsRegistered(id)) return;
    PrefabData::RegisterTemplate(id, [id](engine::Transform* parent) {
        engine::GameObject* piece = engine::GameObject::Create(id, parent);
        // On a unit block this leaves each face 0.01 outside the wall.
        piece->transform().localScale = {1.02f, 1.02f, 1.02f};
        auto* box = piece->AddComponent<engine::BoxRenderer>();
        box->sprite = SpriteOf(id);
        box->faceVisible[engine::BoxRenderer::Top] = false;
        box->faceVisible[engine::BoxRenderer::Bottom] = false;
        return piece;
    });
}

void RegisterStanding(const std::string& id) {
    if (id.empty() || PrefabData::IsRegistered(id)) return;
    PrefabData::RegisterTemplate(id, [id](engine::Transform* parent) {
        engine::GameObject* piece = engine::GameObject::Create(id, parent);
        auto* picture = piece->AddComponent<engine::BillboardRenderer>();
        picture->sprite = SpriteOf(id);
        picture->size = {0.9f, 0.9f};
        // The pivot is at the middle of the lower edge, so the picture rises from its position
        // instead of being centred on it.
        picture->pivot = {0.5f, 0};
        return piece;
    });
}

}  // namespace

void RegisterSceneryTemplates(const DungeonData& dungeons) {
    for (const DungeonParams& dungeon : dungeons.DungeonList) {
        const DungeonParts& parts = dungeon.Parts;
        for (const auto* list :
             {&parts.RoadPrefabs, &parts.GroundPrefabs, &parts.WallPrefabs, &parts.CeilPrefabs})
            for (const std::string& id : *list) RegisterBox(id);
        // Tiles come first, so an ID listed both as a tile and as a decoration stays a plain box.
        for (const std::string& id : parts.WallOption) RegisterCover(id);
        for (const std::string& id : parts.GroundOption) RegisterStanding(id);
        RegisterStanding(parts.BranchPrefab);
    }
}

}  // namespace game
