/*
 * Holds sprite sheets by name and fills them from a JSON manifest. loadFile() reads the text and
 * passes it to loadJson(), which checks the overall shape, then hands each usable entry to add().
 * A bad entry is skipped with a warning while the others still load. Loading does not clear
 * earlier sheets, so a second manifest adds to them.
 */
#include "engine/render/SpriteLibrary.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"

namespace vx {

Vec2 SpriteSheet::worldSize() const {
  // A 64-pixel frame at 32 pixels per unit is 2 units wide; a scale of zero or less falls back to
  // the default.
  const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : kDefaultPixelsPerUnit;
  return {static_cast<float>(frameWidth) / ppu, static_cast<float>(frameHeight) / ppu};
}

void SpriteLibrary::add(std::string name, SpriteSheet sheet) {
  if (sheet.frames < 1) sheet.frames = 1;
  // A repeated name replaces the earlier sheet.
  sheets_.insert_or_assign(std::move(name), std::move(sheet));
}

const SpriteSheet* SpriteLibrary::find(std::string_view name) const {
  auto it = sheets_.find(name);
  return it == sheets_.end() ? nullptr : &it->second;
}

const SpriteSheet* SpriteLibrary::lookup(std::string_view name) const {
  if (const auto* sheet = find(name)) return sheet;
  // The insertion into warned_ succeeds only the first time, so a name missing on every frame is
  // logged once. find() stays silent.
  if (!name.empty() && warned_.emplace(name).second) log::warn("sprite '", name, "' is not in the art manifest");
  return nullptr;
}

bool SpriteLibrary::loadJson(std::string_view text) {
  const auto root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    log::error("sprite manifest is not a JSON object");
    return false;
  }
  const float defaultPpu = root.value("pixelsPerUnit", SpriteSheet::kDefaultPixelsPerUnit);
  const auto sprites = root.find("sprites");
  if (sprites == root.end() || !sprites->is_object()) {
    log::error("sprite manifest has no \"sprites\" object");
    return false;
  }
  for (const auto& [name, entry] : sprites->items()) {
    if (!entry.is_object() || !entry.contains("file") || !entry["file"].is_string()) {
      log::warn("sprite manifest entry '", name, "' has no file; skipped");
      continue;
    }
    // The sheet is added only after all its fields convert, so a wrong type drops the whole entry,
    // not part of it.
    try {
      SpriteSheet sheet;
      sheet.file = entry["file"].get<std::string>();
      sheet.frameWidth = entry.value("frameWidth", 0);
      sheet.frameHeight = entry.value("frameHeight", 0);
      sheet.frames = entry.value("frames", 1);
      sheet.fps = entry.value("fps", 0.0f);
      sheet.pixelsPerUnit = entry.value("pixelsPerUnit", defaultPpu);
      // A slice that is not a list of exactly four is ignored, and negative values become 0.
      if (const auto s = entry.find("slice"); s != entry.end() && s->is_array() && s->size() == 4)
        for (size_t i = 0; i < 4; ++i) sheet.slice[i] = std::max(0, (*s)[i].get<int>());
      add(name, std::move(sheet));
    } catch (const nlohmann::json::exception& e) {
      log::warn("sprite manifest entry '", name, "' is malformed (", e.what(), "); skipped");
    }
  }
  return true;
}

bool SpriteLibrary::loadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    log::error("cannot open sprite manifest ", path);
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return loadJson(text.str());
}

}  // namespace vx
