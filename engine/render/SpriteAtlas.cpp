/*
 * Turns a JSON index into named sprites that share their sheet textures. Loading checks each entry
 * in turn, loads a sheet when a sprite first names it, and gathers everything in local maps that
 * replace the atlas contents only at the end. Lookups then read that finished map. Apart from the
 * atlases themselves, one process-wide pointer records which atlas is current.
 */
#include "engine/render/SpriteAtlas.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/render/Texture.h"

namespace engine {

namespace {
// Not owned: whoever calls SetCurrent keeps the atlas alive while it is set.
SpriteAtlas* g_current = nullptr;

bool ReadInt(const nlohmann::json& entry, const char* key, int* out) {
    auto it = entry.find(key);
    if (it == entry.end() || !it->is_number_integer()) return false;
    *out = it->get<int>();
    return true;
}
}  // namespace

bool SpriteAtlas::Load(const std::string& indexPath, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = indexPath + ": " + why;
        return false;
    };
    std::ifstream in(indexPath, std::ios::binary);
    if (!in) return fail("cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions switched off, malformed text gives a discarded value, which the next line
    // turns into an ordinary failure.
    nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
    if (document.is_discarded() || !document.is_object()) return fail("is not valid JSON");
    auto sprites = document.find("sprites");
    if (sprites == document.end() || !sprites->is_object()) return fail("has no \"sprites\" object");

    std::filesystem::path folder = std::filesystem::path(indexPath).parent_path();
    std::map<std::string, std::shared_ptr<Texture>> sheets;
    // Filled apart from `_sprites`, so any failure below leaves the previously loaded sprites
    // untouched.
    std::map<std::string, std::shared_ptr<Sprite>> loaded;
    for (auto& [id, entry] : sprites->items()) {
        if (!entry.is_object() || !entry.contains("sheet") || !entry["sheet"].is_string())
            return fail("sprite \"" + id + "\": missing \"sheet\"");
        std::string sheet = entry["sheet"].get<std::string>();
        // This tests the text of the name, so "a..b.png" is refused as well, while "ui/a.png" in a
        // subfolder passes.
        if (sheet.find("..") != std::string::npos || std::filesystem::path(sheet).is_absolute())
            return fail("sprite \"" + id + "\": sheet \"" + sheet + "\" must be a file beside the index");
        PixelRect rect;
        if (!ReadInt(entry, "x", &rect.x) || !ReadInt(entry, "y", &rect.y) || !ReadInt(entry, "w", &rect.w) ||
            !ReadInt(entry, "h", &rect.h))
            return fail("sprite \"" + id + "\": x, y, w and h must be whole numbers");
        // Indexing creates a null entry for a new sheet name, so null means not loaded yet;
        // assigning through the reference stores the texture for later sprites on the same sheet.
        auto& texture = sheets[sheet];
        if (!texture) {
            std::string why;
            texture = Texture::Load((folder / sheet).string(), &why);
            if (!texture) return fail("sprite \"" + id + "\": " + why);
        }
        // The far edges may touch the texture size: x = 48 with w = 16 fits a texture 64 wide, x =
        // 49 does not.
        if (rect.x < 0 || rect.y < 0 || rect.w <= 0 || rect.h <= 0 || rect.x + rect.w > texture->width() ||
            rect.y + rect.h > texture->height())
            return fail("sprite \"" + id + "\": rectangle lies outside " + sheet);
        auto sprite = std::make_shared<Sprite>(texture, rect);
        // Without a "slice" the borders stay 0 and HasBorder() is false.
        if (auto slice = entry.find("slice"); slice != entry.end()) {
            if (!slice->is_array() || slice->size() != 4)
                return fail("sprite \"" + id + "\": \"slice\" must be [left, top, right, bottom]");
            for (auto& v : *slice)
                if (!v.is_number_integer() || v.get<int>() < 0)
                    return fail("sprite \"" + id + "\": \"slice\" values must be whole numbers of pixels");
            sprite->borderLeft = (*slice)[0].get<int>();
            sprite->borderTop = (*slice)[1].get<int>();
            sprite->borderRight = (*slice)[2].get<int>();
            sprite->borderBottom = (*slice)[3].get<int>();
        }
        loaded[id] = std::move(sprite);
    }
    _sprites = std::move(loaded);
    return true;
}

std::shared_ptr<Sprite> SpriteAtlas::Get(const std::string& id) const {
    auto it = _sprites.find(id);
    return it == _sprites.end() ? nullptr : it->second;
}

// The IDs come out in sorted order, because the map is ordered by key.
std::vector<std::string> SpriteAtlas::Ids() const {
    std::vector<std::string> ids;
    for (auto& [id, sprite] : _sprites) ids.push_back(id);
    return ids;
}

SpriteAtlas* SpriteAtlas::Current() {
    return g_current;
}
void SpriteAtlas::SetCurrent(SpriteAtlas* atlas) {
    g_current = atlas;
}

}  // namespace engine
