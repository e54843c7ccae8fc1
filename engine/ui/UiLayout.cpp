/*
 * Builds a tree of UI objects from a JSON table. The constructor checks the root once, and build
 * and buildTemplate then hand a node to buildNode, which creates the object, adds a component for
 * each section present, recurses into the children, and finally joins the parts that refer to
 * children by name. Reader supplies defaults for missing or wrong fields, so a faulty field costs
 * a warning and not the whole screen. Actions come from the caller's handler map, looked up by
 * name.
 */
#include "engine/ui/UiLayout.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"

namespace vx {
namespace {

using nlohmann::json;

// Readers that keep the default when the value is missing or of the wrong kind; `bad` notes it.
struct Reader {
  const json& node;
  // Shared with the readers that sub returns, so a node's sections report into one list.
  std::vector<std::string>& bad;

  const json* field(const char* key) const {
    auto it = node.find(key);
    return it == node.end() ? nullptr : &*it;
  }
  Vec2 vec2(const char* key, Vec2 def) const {
    const json* v = field(key);
    if (!v) return def;
    if (v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number())
      return {(*v)[0].get<float>(), (*v)[1].get<float>()};
    bad.push_back(key);
    return def;
  }
  float number(const char* key, float def) const {
    const json* v = field(key);
    if (!v) return def;
    if (v->is_number()) return v->get<float>();
    bad.push_back(key);
    return def;
  }
  bool flag(const char* key, bool def) const {
    const json* v = field(key);
    if (!v) return def;
    if (v->is_boolean()) return v->get<bool>();
    bad.push_back(key);
    return def;
  }
  std::string text(const char* key, std::string def = {}) const {
    const json* v = field(key);
    if (!v) return def;
    if (v->is_string()) return v->get<std::string>();
    // Lets a layout write an integer where text is wanted: an arg of 3 reads as "3", while 3.5 is
    // noted as bad.
    if (v->is_number_integer()) return std::to_string(v->get<long long>());
    bad.push_back(key);
    return def;
  }
  Color color(const char* key, Color def) const {
    const json* v = field(key);
    if (!v) return def;
    if (v->is_array() && (v->size() == 3 || v->size() == 4)) {
      // Alpha stays 1 when three numbers are given.
      float c[4] = {1, 1, 1, 1};
      for (size_t i = 0; i < v->size(); ++i) {
        if (!(*v)[i].is_number()) {
          bad.push_back(key);
          return def;
        }
        c[i] = (*v)[i].get<float>();
      }
      return {c[0], c[1], c[2], c[3]};
    }
    bad.push_back(key);
    return def;
  }
  Reader sub(const char* key) const {
    // Static because the returned Reader keeps a reference to it.
    static const json kEmpty = json::object();
    const json* v = field(key);
    // A missing section is fine and a section of the wrong kind is noted; either way the fields
    // read as their defaults.
    if (v && !v->is_object()) bad.push_back(key);
    return {v && v->is_object() ? *v : kEmpty, bad};
  }
};

std::optional<TextAlign> alignFromName(const std::string& s) {
  // Matched exactly, in lower case and without separators: "topleft" is found and "TopLeft" is
  // not.
  static const std::map<std::string, TextAlign, std::less<>> kNames = {
      {"topleft", TextAlign::TopLeft}, {"top", TextAlign::Top},       {"topright", TextAlign::TopRight},
      {"left", TextAlign::Left},       {"center", TextAlign::Center}, {"right", TextAlign::Right},
      {"bottomleft", TextAlign::BottomLeft}, {"bottom", TextAlign::Bottom}, {"bottomright", TextAlign::BottomRight}};
  auto it = kNames.find(s);
  if (it == kNames.end()) return std::nullopt;
  return it->second;
}

}  // namespace

UiLayout::UiLayout(json table, std::string source) : table_(std::move(table)), source_(std::move(source)) {
  // The const lookups of "root" later on need the key to be there, as operator[] on a const json
  // does not handle a missing one.
  if (!table_.is_object() || !table_.contains("root") || !table_["root"].is_object()) {
    // A null table is what parse passes after its own warning, so it is not reported twice.
    if (!table_.is_null()) log::warn("layout ", source_, ": no \"root\" object; nothing is built from it");
    table_ = json();
  }
}

UiLayout UiLayout::parse(std::string_view text, std::string source) {
  // The false turns exceptions off; a syntax error comes back as a discarded value.
  json table = json::parse(text, nullptr, false);
  if (table.is_discarded()) {
    log::warn("layout ", source, ": not valid JSON; nothing is built from it");
    return UiLayout({}, std::move(source));
  }
  return UiLayout(std::move(table), std::move(source));
}

void UiLayout::warn(const std::string& what) const { log::warn("layout ", source_, ": ", what); }

Object* UiLayout::build(World& world, Object* parent, const UiHandlers& handlers) const {
  if (empty()) return nullptr;
  return buildNode(table_["root"], world, parent, handlers);
}

bool UiLayout::hasTemplate(std::string_view name) const {
  if (empty() || !table_.contains("templates") || !table_["templates"].is_object()) return false;
  const auto& t = table_["templates"];
  auto it = t.find(std::string(name));
  return it != t.end() && it->is_object();
}

Object* UiLayout::buildTemplate(std::string_view name, World& world, Object* parent, const UiHandlers& handlers) const {
  // Also guards the const lookups below, which need both keys to exist.
  if (!hasTemplate(name)) {
    warn("no template \"" + std::string(name) + "\"");
    return nullptr;
  }
  return buildNode(table_["templates"][std::string(name)], world, parent, handlers);
}

// Searches depth first, starting with the root itself, and the first match in child order wins. An
// empty name finds nothing, so callers can pass an optional field straight in.
Object* UiLayout::find(Object* root, std::string_view name) {
  if (!root || name.empty()) return nullptr;
  if (root->name() == name) return root;
  for (Object* child : root->children())
    if (Object* hit = find(child, name)) return hit;
  return nullptr;
}

// The order of the steps matters: components first, then children, then the joins by name, which
// need both. Bad fields are gathered on the way and reported at the end.
Object* UiLayout::buildNode(const json& node, World& world, Object* parent, const UiHandlers& handlers) const {
  std::vector<std::string> bad;
  const Reader r{node, bad};
  const std::string name = r.text("name", "Node");
  Object* o = world.create(name, parent);

  // An unknown name is warned about and gives an empty function, so the control is still built but
  // does nothing when used.
  auto handler = [&](const std::string& op) -> std::function<void(const std::string&)> {
    if (op.empty()) return {};
    auto it = handlers.find(op);
    if (it == handlers.end()) {
      warn("\"" + name + "\" calls \"" + op + "\", which this screen does not have");
      return {};
    }
    return it->second;
  };

  // A canvas supplies its own frame, so such a node gets no RectLayout and its "rect" is not read.
  if (node.contains("canvas")) {
    const Reader c = r.sub("canvas");
    auto* canvas = o->add<Canvas>();
    // The component's current value serves as the default, so a missing field leaves it as it was.
    canvas->setReferenceSize(c.vec2("reference", canvas->referenceSize()));
    canvas->setSortingOrder(static_cast<int>(c.number("order", 0)));
  } else {
    const Reader rect = r.sub("rect");
    auto* layout = o->add<RectLayout>();
    // With "stretch" the anchors and size are not read, but the pivot and offset below still
    // apply.
    if (rect.field("stretch")) {
      layout->stretch(rect.number("stretch", 0));
    } else {
      // Stands in for whichever end is not given: "anchor" [0, 1] alone pins to the bottom left
      // corner, and adding "anchorMax" [1, 1] spans the bottom edge.
      const Vec2 anchor = rect.vec2("anchor", {0.5f, 0.5f});
      layout->setAnchors(rect.vec2("anchorMin", anchor), rect.vec2("anchorMax", anchor));
      layout->setSize(rect.vec2("size", layout->size()));
    }
    layout->setPivot(rect.vec2("pivot", layout->pivot()));
    // Must come after stretch, which sets the offset to zero.
    if (rect.field("offset")) layout->setOffset(rect.vec2("offset", {0, 0}));
  }
  if (node.contains("image")) {
    const Reader i = r.sub("image");
    auto* image = o->add<Image>(i.text("sprite"), i.color("color", Color::white()));
    image->setCatchesPointer(i.flag("catchesPointer", true));
  }
  if (node.contains("label")) {
    const Reader l = r.sub("label");
    auto* label = o->add<Label>(l.text("text"), l.number("size", 24));
    label->setColor(l.color("color", Color::white()));
    // Checked first because a missing field would read as empty text and be noted as bad.
    if (l.field("align")) {
      if (auto a = alignFromName(l.text("align"))) label->setAlign(*a);
      else bad.push_back("align");
    }
  }
  if (node.contains("grid")) {
    const Reader g = r.sub("grid");
    auto* grid = o->add<GridLayout>();
    grid->setColumns(static_cast<int>(g.number("columns", 1)));
    grid->setCellSize(g.vec2("cell", grid->cellSize()));
    grid->setSpacing(g.vec2("spacing", grid->spacing()));
    grid->setPadding(g.vec2("padding", grid->padding()));
    // Horizontal or vertical entries other than "start" mean centre; anything but a pair leaves
    // the grid's own alignment.
    if (const json* a = g.field("align"); a && a->is_array() && a->size() == 2) {
      auto pick = [](const json& v) {
        return v.is_string() && v.get<std::string>() == "start" ? GridLayout::Align::Start : GridLayout::Align::Center;
      };
      grid->setAlign(pick((*a)[0]), pick((*a)[1]));
    }
  }
  if (node.contains("button")) {
    const Reader b = r.sub("button");
    auto fn = handler(b.text("onClick"));
    const std::string arg = b.text("arg");
    // Captures copies, since the handler map and the node are only borrowed for the build.
    o->add<Button>([fn, arg] {
      if (fn) fn(arg);
    });
  }
  if (node.contains("toggle")) {
    const Reader t = r.sub("toggle");
    auto* toggle = o->add<Toggle>();
    // The handler receives the node's name, not the new state, so one handler can serve several
    // controls and tell them apart.
    if (auto fn = handler(t.text("onChange")))
      toggle->setOnChange([fn, name](bool) { fn(name); });
  }
  if (node.contains("slider")) {
    const Reader s = r.sub("slider");
    auto* slider = o->add<Slider>();
    // Both setters change the value silently and the action is set after them, so building a
    // slider calls no handler.
    slider->setRange(s.number("min", 0), s.number("max", 100));
    slider->setWholeNumbers(s.flag("whole", false));
    if (auto fn = handler(s.text("onChange")))
      slider->setOnChange([fn, name](float) { fn(name); });
  }
  if (node.contains("textField")) {
    const Reader t = r.sub("textField");
    auto* field = o->add<TextField>();
    // A negative float has no defined conversion to size_t; it becomes 0, which means no limit.
    field->setMaxLength(static_cast<size_t>(std::max(0.0f, t.number("maxLength", 0))));
    if (auto fn = handler(t.text("onSubmit")))
      field->setOnSubmit([fn, name](const std::string&) { fn(name); });
  }

  if (const json* kids = r.field("children")) {
    if (kids->is_array()) {
      for (const auto& child : *kids)
        if (child.is_object()) buildNode(child, world, o, handlers);
        else bad.push_back("children entry");
    } else {
      bad.push_back("children");
    }
  }

  // Parts that name children are joined once the children exist.
  if (auto* toggle = o->get<Toggle>())
    if (const std::string tick = r.sub("toggle").text("checkmark"); !tick.empty())
      if (Object* t = find(o, tick)) toggle->setCheckmark(t->get<Image>());
  // The search starts at this node, so two copies of a template each find their own fill and
  // handle despite equal names.
  if (auto* slider = o->get<Slider>()) {
    const Reader s = r.sub("slider");
    if (Object* f = find(o, s.text("fill"))) slider->setFill(f->get<RectLayout>());
    if (Object* h = find(o, s.text("handle"))) slider->setHandle(h->get<RectLayout>());
  }
  if (auto* field = o->get<TextField>())
    if (Object* l = find(o, r.sub("textField").text("label")); l && l != o) field->setLabel(l->get<Label>());
  if (node.contains("focus")) {
    auto* scope = o->add<FocusScope>();
    if (const std::string first = r.sub("focus").text("first"); !first.empty()) {
      if (Object* f = find(o, first)) scope->setFirstSelected(f);
      else bad.push_back("focus.first");
    }
  }
  // Done once the children are built and joined.
  if (!r.flag("active", true)) o->setActive(false);
  // Covers this node's own fields; its children have already reported theirs.
  for (const auto& key : bad) warn("\"" + name + "\": bad \"" + key + "\" (its default is kept)");
  return o;
}

}  // namespace vx
