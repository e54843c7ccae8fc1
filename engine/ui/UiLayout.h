#pragma once
// Screens from data: a layout table (JSON, one file a screen) describes a tree of UI objects,
// and the screen's code binds its operations by name. A file is
//   { "root": NODE, "templates": { "LevelButton": NODE, ... } }
// and a NODE
//   { "name": "PlayButton", "active": true,
//     "canvas": { "reference": [1280, 720], "order": 0 },
//     "rect": { "anchor": [0.5, 0.5] | "anchorMin": [..], "anchorMax": [..],
//               "pivot": [0.5, 0.5], "offset": [0, 0], "size": [100, 100], "stretch": 0 },
//     "image": { "sprite": "ui_button", "color": [1, 1, 1, 1], "catchesPointer": true },
//     "label": { "text": "PLAY", "size": 24, "align": "center", "color": [1, 1, 1, 1] },
//     "button": { "onClick": "OnPlay", "arg": "1" },
//     "toggle": { "onChange": "MuteToggleChange", "checkmark": "Tick" },
//     "slider": { "min": 0, "max": 100, "whole": true, "onChange": "OnVolumeChanged",
//                 "fill": "Fill", "handle": "Knob" },
//     "textField": { "onSubmit": "ClickSelectSound", "label": "Text", "maxLength": 8 },
//     "grid": { "columns": 5, "cell": [120, 80], "spacing": [40, 20], "padding": [0, 0],
//               "align": ["center", "center"] },
//     "focus": { "first": "ResumeButton" },
//     "children": [ NODE, ... ] }
// Positions are canvas units (pixels of the 1280 x 720 reference screen). Faults never stop a
// screen: a wrong value is logged with the file's name and its default kept, an unknown
// operation is logged and its control does nothing.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

class Object;
class World;

// A screen's operations by name; the argument is the node's "arg" (buttons) or the control's
// own name (toggles, sliders: the handler reads the control).
using UiHandlers = std::map<std::string, std::function<void(const std::string& arg)>, std::less<>>;

class UiLayout {
 public:
  // An empty layout builds nothing; parse faults are logged with `source`.
  UiLayout() = default;
  UiLayout(nlohmann::json table, std::string source);
  static UiLayout parse(std::string_view text, std::string source);

  bool empty() const { return !table_.is_object() || !table_.contains("root"); }
  const std::string& source() const { return source_; }

  // Builds the root node under `parent` (nullptr: a root object). nullptr when empty.
  Object* build(World& world, Object* parent, const UiHandlers& handlers) const;
  // Builds a named template under `parent`; nullptr (logged) when there is none.
  Object* buildTemplate(std::string_view name, World& world, Object* parent, const UiHandlers& handlers) const;
  bool hasTemplate(std::string_view name) const;

  // The first object of that name in the subtree, the root included, active or not.
  static Object* find(Object* root, std::string_view name);

 private:
  Object* buildNode(const nlohmann::json& node, World& world, Object* parent, const UiHandlers& handlers) const;
  void warn(const std::string& what) const;

  nlohmann::json table_;
  std::string source_;
};

}  // namespace vx
