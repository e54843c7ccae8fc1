// Screens built from layout tables.
#include "engine/ui/FocusScope.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiLayout.h"
#include "UiFixture.h"

namespace {

using vx::UiLayout;

// Some entries are there for particular checks. "Nowhere" names an operation that the handlers
// lack, the panel starts inactive, and its focus names "Mute" although "Volume" comes first. The
// template is looked up as "LevelButton", but the object it builds is called "Level".
constexpr const char* kMenu = R"({
  "root": { "name": "Screen", "canvas": { "reference": [1280, 720] }, "children": [
    { "name": "Title", "rect": { "anchor": [0.5, 0], "pivot": [0.5, 0], "offset": [0, 40], "size": [600, 80] },
      "label": { "text": "VARNOX", "size": 48, "align": "center" } },
    { "name": "Buttons", "rect": { "stretch": 0 }, "grid": { "columns": 1, "cell": [300, 60], "spacing": [0, 20] },
      "children": [
        { "name": "Play1", "image": { "sprite": "ui_button" }, "button": { "onClick": "OnPlay", "arg": "1" } },
        { "name": "Play2", "image": { "sprite": "ui_button" }, "button": { "onClick": "OnPlay", "arg": "2" } },
        { "name": "Nowhere", "image": {}, "button": { "onClick": "NoSuchThing" } } ] },
    { "name": "Panel", "active": false, "rect": { "size": [400, 300] }, "focus": { "first": "Mute" }, "children": [
        { "name": "Volume", "rect": { "size": [200, 20], "offset": [0, -50] }, "slider": { "min": 0, "max": 100, "whole": true,
          "onChange": "Changed", "handle": "Knob" }, "children": [ { "name": "Knob", "rect": { "size": [10, 20] } } ] },
        { "name": "Mute", "rect": { "size": [20, 20], "offset": [0, 50] }, "toggle": { "onChange": "Changed", "checkmark": "Tick" },
          "children": [ { "name": "Tick", "rect": { "stretch": 0 }, "image": { "sprite": "ui_toggle_tick" } } ] } ] } ] },
  "templates": { "LevelButton": { "name": "Level", "rect": { "size": [80, 80] }, "image": { "sprite": "ui_button" },
                                  "button": { "onClick": "OnlevelPicked" },
                                  "children": [ { "name": "Text", "rect": { "stretch": 4 }, "label": { "text": "1" } } ] } }
})";

// Uses the plain test base because the table brings its own canvas.
struct LayoutFileTest : ::testing::Test {
  vx::World world;
  // A reference into the world, so world has to be declared before it.
  vx::UiSystem& ui = world.service<vx::UiSystem>();
  std::vector<std::string> calls;
  // Each handler captures this and appends to calls, which lets a test check which operations ran,
  // in what order and with which argument.
  vx::UiHandlers handlers{{"OnPlay", [this](const std::string& a) { calls.push_back("OnPlay " + a); }},
                          {"Changed", [this](const std::string& a) { calls.push_back("Changed " + a); }},
                          {"OnlevelPicked", [this](const std::string&) { calls.push_back("picked"); }}};
};

TEST_F(LayoutFileTest, BuildsTheTreeWithItsPartsAndBindsTheScreensOperationsByName) {
  const UiLayout layout = UiLayout::parse(kMenu, "menu");
  ASSERT_FALSE(layout.empty());
  vx::Object* root = layout.build(world, nullptr, handlers);
  ASSERT_NE(root, nullptr);
  // The frame arranges the grid, which the rectangle of Play1 below depends on.
  world.stepFrames(1);
  EXPECT_EQ(UiLayout::find(root, "Title")->get<vx::Label>()->text(), "VARNOX");
  // The anchor is the middle of the top edge, x = 640, and the pivot takes off half the width: 640
  // - 300 = 340. The offset gives y = 40.
  EXPECT_EQ(UiLayout::find(root, "Title")->get<vx::RectLayout>()->rect(), (vx::Rect{340, 40, 600, 80}));
  EXPECT_NE(UiLayout::find(root, "Buttons")->get<vx::GridLayout>(), nullptr);
  const vx::Rect play1 = UiLayout::find(root, "Play1")->get<vx::RectLayout>()->rect();
  // The cells need 3 x 60 + 2 x 20 = 220, so the block starts 110 above the middle of the screen,
  // and x is 640 - 150 = 490.
  EXPECT_EQ(play1, (vx::Rect{490, 360 - 110, 300, 60})) << "three cells of 60 with 20 between, centred";
  // Clicked in reverse order, so the recorded arguments show that each button carries its own.
  UiLayout::find(root, "Play2")->get<vx::Button>()->click();
  UiLayout::find(root, "Play1")->get<vx::Button>()->click();
  UiLayout::find(root, "Nowhere")->get<vx::Button>()->click();  // logged at build time; does nothing
  EXPECT_EQ(calls, (std::vector<std::string>{"OnPlay 2", "OnPlay 1"}));

  vx::Object* panel = UiLayout::find(root, "Panel");
  EXPECT_FALSE(panel->activeSelf());
  panel->setActive(true);
  world.stepFrames(1);
  EXPECT_EQ(ui.selected(), UiLayout::find(root, "Mute")) << "the panel's focus names its first control";
  auto* mute = UiLayout::find(root, "Mute")->get<vx::Toggle>();
  mute->flip();
  // The tick is checked after a frame has passed since the flip.
  world.stepFrames(1);
  EXPECT_TRUE(UiLayout::find(root, "Tick")->get<vx::Image>()->visible());
  // Whole numbers are on, so 40.4 is stored as 40. The slider's entry gives no argument, and the
  // handler receives the object's name instead.
  UiLayout::find(root, "Volume")->get<vx::Slider>()->setValue(40.4f);
  EXPECT_EQ(calls.back(), "Changed Volume");
  EXPECT_EQ(UiLayout::find(root, "Volume")->get<vx::Slider>()->value(), 40);
}

TEST_F(LayoutFileTest, TemplatesBuildAgainAndAgain) {
  const UiLayout layout = UiLayout::parse(kMenu, "menu");
  vx::Object* root = layout.build(world, nullptr, handlers);
  // The layout is const and builds repeatedly, each time adding a separate object under the same
  // root.
  for (int i = 0; i < 3; ++i) ASSERT_NE(layout.buildTemplate("LevelButton", world, root, handlers), nullptr);
  EXPECT_EQ(layout.buildTemplate("Missing", world, root, handlers), nullptr);
  int levels = 0;
  // Adds one for each direct child named "Level". The screen's own children have other names and
  // add nothing.
  for (vx::Object* child : root->children()) levels += child->name() == "Level";
  EXPECT_EQ(levels, 3);
}

TEST_F(LayoutFileTest, FaultyTablesBuildWhatTheyCanAndNeverThrow) {
  // Here builds tells whether a root object is expected at all. Text that is empty, malformed or
  // without an object as its root yields null, while an object root yields something even when its
  // fields have the wrong types.
  struct Case {
    const char* text;
    bool builds;
  } cases[] = {
      {"", false},
      {"{ not json", false},
      {"[1, 2]", false},
      {R"({"root": 3})", false},
      {R"({"root": {}})", true},
      {R"({"root": {"name": 5, "rect": {"size": "big", "offset": [1]}, "label": {"size": "x", "align": "sideways"},
          "image": {"color": [1, "a"]}, "children": {"x": 1}, "button": 7, "grid": {"columns": "many"}}})", true},
      {R"({"root": {"children": [1, {"name": "ok"}], "slider": {"min": 10, "max": 0}}})", true},
  };
  for (const auto& c : cases) {
    const UiLayout layout = UiLayout::parse(c.text, "bad");
    // Reset for every case, so a build that throws leaves null here rather than the previous
    // case's root.
    vx::Object* root = nullptr;
    EXPECT_NO_THROW(root = layout.build(world, nullptr, handlers)) << c.text;
    EXPECT_EQ(root != nullptr, c.builds) << c.text;
  }
  // The cases above check just that something was built. This one checks the values: a field of
  // the wrong type falls back to its default and does not spoil the rest of the object.
  const UiLayout kept = UiLayout::parse(R"({"root": {"rect": {"size": "big"}, "label": {"size": "x"}}})", "bad");
  vx::Object* root = kept.build(world, nullptr, handlers);
  EXPECT_EQ(root->get<vx::RectLayout>()->size(), (vx::Vec2{100, 100})) << "the default size";
  EXPECT_FLOAT_EQ(root->get<vx::Label>()->fontSize(), 24);
}

}  // namespace
