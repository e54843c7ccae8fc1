/*
 * Turns a screen's JSON table into live objects and finds them again by field name. The
 * constructor parses the table, copies its "refs", builds the layout, and falls back to a
 * generated column of buttons when nothing usable came out. Lookups then go through the copied
 * refs to the built root. The helpers accept null, so a screen can pass on a failed lookup without
 * testing it.
 */
#include "game/screens/ScreenLayout.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/runtime/Context.h"
#include "engine/ui/Label.h"

namespace game {
namespace {

// A canvas with a centred column of buttons, one per operation.
nlohmann::json fallbackTable(const std::vector<ScreenLayout::FallbackButton>& buttons) {
  // In canvas units each row takes 56 + 14 = 70, so ten buttons need 10 * 56 + 9 * 14 = 686 of the
  // 720 high reference canvas.
  nlohmann::json column = {{"name", "Buttons"},
                           {"rect", {{"stretch", 0}}},
                           {"grid", {{"columns", 1}, {"cell", {420, 56}}, {"spacing", {0, 14}}}},
                           {"children", nlohmann::json::array()}};
  for (const auto& b : buttons)
    column["children"].push_back({{"name", b.op + b.arg},
                                  {"image", {{"sprite", "ui_button"}}},
                                  {"button", {{"onClick", b.op}, {"arg", b.arg}}},
                                  {"children",
                                   {{{"name", "Text"},
                                     {"rect", {{"stretch", 6}}},
                                     {"label", {{"text", b.label}, {"size", 24}, {"align", "center"}}}}}}});
  return {{"root", {{"name", "Screen"}, {"canvas", {{"reference", {1280, 720}}}}, {"children", {column}}}}};
}

}  // namespace

ScreenLayout::ScreenLayout(vx::World& world, const std::string& screen, const vx::UiHandlers& handlers,
                           const std::vector<FallbackButton>& fallback) {
  const std::string name = assetName(screen);
  nlohmann::json table;
  if (const auto text = world.context().assets().text(name + ".json")) {
    // Exceptions are off: broken JSON gives a discarded value, which is tested before it is used.
    table = nlohmann::json::parse(*text, nullptr, false);
    if (table.is_discarded()) vx::log::warn("layout ", name, ": not valid JSON");
  } else {
    vx::log::warn("layout ", name, ": missing");
  }
  // The refs are copied out before the table is moved into the layout below. Entries whose value
  // is not a string are skipped.
  if (table.is_object() && table.contains("refs") && table["refs"].is_object())
    for (const auto& [field, object] : table["refs"].items())
      if (object.is_string()) refs_.emplace_back(field, object.get<std::string>());
  if (!table.is_discarded()) layout_ = vx::UiLayout(std::move(table), name);
  // A missing file leaves the table null, and broken JSON leaves layout_ as it was constructed;
  // this one test covers both.
  if (layout_.empty()) {
    vx::log::warn("screen ", screen, ": a plain column of its buttons stands in for its layout");
    layout_ = vx::UiLayout(fallbackTable(fallback), name + " (stand-in)");
    // The refs name objects of the abandoned layout; without them each field is looked up by its
    // own name in the column.
    refs_.clear();
  }
  root_ = layout_.build(world, nullptr, handlers);
}

vx::Object* ScreenLayout::get(const std::string& field) const {
  // The first ref for a field decides: if its object is not found, the field's own name is not
  // tried.
  for (const auto& [f, object] : refs_)
    if (f == field) return vx::UiLayout::find(root_, object);
  return vx::UiLayout::find(root_, field);
}

vx::Label* ScreenLayout::labelOf(vx::Object* o) {
  if (!o) return nullptr;
  if (auto* l = o->get<vx::Label>()) return l;
  if (vx::Object* text = vx::UiLayout::find(o, "Text")) return text->get<vx::Label>();
  return nullptr;
}

vx::Label* ScreenLayout::label(const std::string& field) const { return labelOf(get(field)); }

void setShown(vx::Object* o, bool shown) {
  if (o) o->setActive(shown);
}

void setText(vx::Label* label, const std::string& text) {
  if (label) label->setText(text);
}

}  // namespace game
