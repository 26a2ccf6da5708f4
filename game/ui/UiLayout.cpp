/*
 * Keeps the parsed panel files in one process-wide map and answers typed lookups from it. Load
 * fills the map, Find goes from panel to key, and the typed getters check the JSON shape before
 * converting, so a bad value yields the caller's fallback and one warning per panel and key. Until
 * Load has run, lookups end in the fallback.
 */
#include "game/ui/UiLayout.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/Debug.h"

namespace game {

namespace {
// The set outlives Clear, so a value already warned about stays silent after a reload.
void WarnOnce(std::string_view panel, std::string_view key) {
    static std::set<std::string> warned;
    std::string name = std::string(panel) + "." + std::string(key);
    if (warned.insert(name).second)
        engine::Debug::LogWarning("UI layout value missing or malformed: " + name);
}
}  // namespace

std::map<std::string, nlohmann::json, std::less<>>& UiLayout::Panels() {
    static std::map<std::string, nlohmann::json, std::less<>> panels;
    return panels;
}

int UiLayout::Load(const std::string& folder, std::string* error) {
    namespace fs = std::filesystem;
    int read = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        // With exceptions off, a syntax error gives a discarded value, which is not an object and
        // so takes the same branch as a file holding an array.
        auto doc = nlohmann::json::parse(in, nullptr, false);
        if (!doc.is_object()) {
            if (error) *error += entry.path().string() + ": not a JSON object\n";
            continue;
        }
        // Loading a panel again replaces it whole: keys missing from the new file do not survive
        // from the old one.
        Panels()[entry.path().stem().string()] = std::move(doc);
        ++read;
    }
    if (ec && error) *error += folder + ": " + ec.message() + "\n";
    return read;
}

void UiLayout::Clear() {
    Panels().clear();
}

// The pointer aims into the map, so it must not be kept across Load or Clear.
const nlohmann::json* UiLayout::Find(std::string_view panel, std::string_view key) {
    auto p = Panels().find(panel);
    if (p == Panels().end()) return nullptr;
    auto v = p->second.find(std::string(key));
    return v == p->second.end() ? nullptr : &*v;
}

float UiLayout::Number(std::string_view panel, std::string_view key, float fallback) {
    const auto* v = Find(panel, key);
    if (v && v->is_number()) return v->get<float>();
    WarnOnce(panel, key);
    return fallback;
}

engine::Vector2 UiLayout::Vec(std::string_view panel, std::string_view key, engine::Vector2 fallback) {
    const auto* v = Find(panel, key);
    if (v && v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number())
        return {(*v)[0].get<float>(), (*v)[1].get<float>()};
    WarnOnce(panel, key);
    return fallback;
}

SDL_Color UiLayout::Colour(std::string_view panel, std::string_view key, SDL_Color fallback) {
    const auto* v = Find(panel, key);
    if (v && v->is_array() && (v->size() == 3 || v->size() == 4)) {
        int c[4] = {0, 0, 0, 255};
        for (size_t i = 0; i < v->size(); ++i) {
            // One non-integer channel rejects the whole colour, so file and fallback channels
            // never mix.
            if (!(*v)[i].is_number_integer()) {
                WarnOnce(panel, key);
                return fallback;
            }
            // For example [300, -5, 20] becomes 255, 0, 20 with the preset alpha 255.
            c[i] = std::clamp((*v)[i].get<int>(), 0, 255);
        }
        return SDL_Color{static_cast<Uint8>(c[0]), static_cast<Uint8>(c[1]), static_cast<Uint8>(c[2]),
                         static_cast<Uint8>(c[3])};
    }
    WarnOnce(panel, key);
    return fallback;
}

}  // namespace game
