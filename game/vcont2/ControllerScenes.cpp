/*
 * Builds the widget trees of the controller screens and the host menu, and registers their
 * builders under scene names. A builder makes a canvas, adds the component that handles the
 * screen, and then lays out labels and buttons whose callbacks capture that component's pointer.
 * Widgets the component has to reach later are stored in its fields as they are made, so the
 * component must exist before them. Both controller screens share one pad builder, which takes the
 * component's type as a template parameter.
 */
#include "game/vcont2/ControllerScenes.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Key.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/vcont2/BtContSceneEvents.h"
#include "game/vcont2/BtServerUI.h"
#include "game/vcont2/ControllerEvents.h"
#include "game/vcont2/MainMenu.h"
#include "game/vcont2/PadAddressView.h"
#include "game/vcont2/ScreenParts.h"
#include "game/vcont2/VCUtil.h"

namespace vcont2 {

namespace {

using parts::button;
using parts::label;
using parts::padButton;
using parts::panel;
using vx::Key;
using vx::Vec2;

// The direction pad and fire button; `press` / `release` get the button's name.
template <class Events>
void buildPad(vx::World& w, vx::Object* parent, Events* events, std::vector<parts::PadButton*>* made = nullptr) {
  // One row per pad button. The member pointers belong to `Events`, so a component fits as long as
  // it has the ten pressed/released methods under these names.
  struct Place {
    const char* name;
    const char* text;
    Vec2 size, offset;
    Key key, key2;
    void (Events::*press)();
    void (Events::*release)();
  };
  // Up has the negative y offset, so y grows downwards. The directions form a cross around (-400,
  // 0): Left and Right lie 130 to either side (-530 and -270), Up and Down 110 above and below.
  const Place places[] = {
      {"UpButton", "Up", {120, 100}, {-400, -110}, Key::Up, Key::W, &Events::UpButtonPressed, &Events::UpButtonReleased},
      {"DownButton", "Down", {120, 100}, {-400, 110}, Key::Down, Key::S, &Events::DownButtonPressed, &Events::DownButtonReleased},
      {"LeftButton", "Left", {120, 100}, {-530, 0}, Key::Left, Key::A, &Events::LeftButtonPressed, &Events::LeftButtonReleased},
      {"RightButton", "Right", {120, 100}, {-270, 0}, Key::Right, Key::D, &Events::RightButtonPressed, &Events::RightButtonReleased},
      {"FireButton", "FIRE", {240, 240}, {400, 0}, Key::Space, Key::L, &Events::FireButtonPressed, &Events::FireButtonReleased},
  };
  for (const auto& s : places) {
    auto* b = padButton(w, parent, s.name, s.text, s.size, s.offset, s.key, s.key2);
    // `fn` copies the member pointer out of the row. Capturing `s` by reference would leave the
    // callback pointing into `places`, which is gone once this function returns.
    b->onPress = [events, fn = s.press] { (events->*fn)(); };
    b->onRelease = [events, fn = s.release] { (events->*fn)(); };
    // The list receives the buttons in table order: Up, Down, Left, Right, Fire. A caller that
    // passes no list gets the same pad.
    if (made) made->push_back(b);
  }
}

// The tree is canvas, then ToolCanvas, then the discover panel and the pad side by side under it.
// The title, status lines, Menu button and permission widgets hang on the canvas itself, outside
// ToolCanvas.
void buildBtController(vx::World& w) {
  vx::Object* canvas = parts::canvas(w);
  auto* ev = canvas->add<BtContSceneEvents>();
  label(w, canvas, "TitleText", "Phone as a Controller", {900, 50}, {0, -320}, 36);
  ev->Status2Text = label(w, canvas, "Status2Text", "Status:", {1240, 30}, {0, 335}, 16);
  ev->JoiningText = label(w, canvas, "JoiningText", "", {600, 30}, {0, 300}, 22);
  button(w, canvas, "BackButton", "Menu", {140, 50}, {-555, -320}, [ev] { ev->BackButtonPressed(); }, 22);

  auto* notice = label(w, canvas, "LocationPermissionNeeded", "Finding games nearby needs the location permission.", {900, 40},
                       {0, -250}, 24);
  // The field takes the label's object rather than the label, so the notice can be switched on and
  // off as a whole.
  ev->LocationPermissionNeededGo = &notice->object();
  ev->AskPermAgainButton = &button(w, canvas, "AskPermAgainButton", "Ask again", {260, 56}, {-150, -190},
                                   [ev] { ev->AskPermAgainClicked(); })->object();
  ev->SeePermVideoButton = &button(w, canvas, "SeePermVideoButton", "How to allow it", {260, 56}, {150, -190},
                                   [ev] { ev->SeePermSetVideoClicked(); })->object();
  // Both permission buttons start hidden; the references stored above are how the component can
  // bring them up.
  ev->AskPermAgainButton->setActive(false);
  ev->SeePermVideoButton->setActive(false);

  vx::Object* tools = w.create("ToolCanvas", canvas);
  ev->ToolCanvasGo.push_back(tools);
  vx::Object* disc = panel(w, tools, "BtDiscoverPanel", {760, 500}, {0, 20});
  ev->BtDiscoverPanel = disc;
  label(w, disc, "HostsTitle", "Games found nearby:", {700, 40}, {0, -215}, 26);
  // Row k sits at y = -160 + 56k, so rows 0, 1 and 2 are at -160, -104 and -48; with a height of
  // 48 that leaves gaps of 8. The button and text lists are filled together, so index k means the
  // same row in both and is also what EndPointClicked receives.
  for (int k = 0; k < BtContSceneEvents::epMax; ++k) {
    auto* b = button(w, disc, "EndPointNameButton" + std::to_string(k), "", {600, 48}, {0, -160.0f + 56.0f * static_cast<float>(k)},
                     [ev, k] { ev->EndPointClicked(k); });
    ev->EndPointNameButton.push_back(&b->object());
    ev->EndPointNameText.push_back(parts::textOf(&b->object()));
    // A row starts hidden with an empty caption, as no host is known yet.
    b->object().setActive(false);
  }
  auto* interrupt = button(w, disc, "SearchInterruptButton", "Searching for games... {0}  (stop)", {600, 56}, {0, 205},
                           [ev] { ev->SearchInterruptClick(); });
  ev->SearchInterruptButton = &interrupt->object();
  // The caption is created with a literal "{0}" in it; the text reference is kept so that the
  // caption can be rewritten.
  ev->SearchInterruptText = parts::textOf(&interrupt->object());
  // These four buttons are 170 wide and stand 180 apart, from x -270 to 270, which leaves 10
  // between neighbours. A wider button needs a new step.
  ev->StartDiscoveryButton = &button(w, disc, "StartDiscoveryButton", "Search again", {170, 50}, {-270, 205}, [ev] { ev->StartDiscovery(); }, 20)->object();
  ev->StopDiscButton = &button(w, disc, "StopDiscButton", "Stop search", {170, 50}, {-90, 205}, [ev] { ev->StopDiscovery(); }, 20)->object();
  ev->JoinButton = &button(w, disc, "JoinButton", "Join last found", {170, 50}, {90, 205}, [ev] { ev->JoinAsController(); }, 20)->object();
  ev->DisconnectButton = &button(w, disc, "DisconnectButton", "Disconnect", {170, 50}, {270, 205}, [ev] { ev->Disconnect(); }, 20)->object();

  vx::Object* pad = w.create("ControllerPad", tools);
  ev->ControllerPad = pad;
  buildPad(w, pad, ev, &ev->padButtons);
  auto* back = padButton(w, pad, "RemoteBackButton", "Start / Back", {260, 70}, {0, -200}, Key::Escape);
  // Only the press is wired: this button triggers an action and has no held state to let go.
  back->onPress = [ev] { ev->BackRemoteButtonPressed(); };
  // Appended after the five from buildPad, so it is the last entry, index 5.
  ev->padButtons.push_back(back);
  ev->RemoteBackButton = &back->object();
  button(w, pad, "PingButton", "Ping", {160, 50}, {0, 200}, [ev] { ev->Ping(); }, 20);
  label(w, pad, "KeysHint", "Keys: arrows or W A S D, Space or L fires, Esc is Start / Back", {900, 30}, {0, 250}, 18);
  // The pad starts hidden while the discover panel stays active, so the screen opens on the
  // search.
  pad->setActive(false);
}

void buildControllerScene(vx::World& w) {
  vx::Object* canvas = parts::canvas(w);
  auto* ev = canvas->add<ControllerEvents>();
  label(w, canvas, "TitleText", "Controller", {900, 50}, {0, -320}, 36);
  ev->statusText = label(w, canvas, "StatusText", "Status: -", {1200, 30}, {0, 320}, 18);
  // Captions and handlers of the top row. The table is local, which is why the loop below copies
  // `t.fn` into the callback instead of keeping a reference to the row.
  const struct {
    const char* name;
    const char* text;
    void (ControllerEvents::*fn)();
  } tools[] = {{"DiscoverButton", "Discover", &ControllerEvents::StartDiscovery},
               {"JoinButton", "Join", &ControllerEvents::JoinAsController},
               {"StopDiscoveryButton", "Stop discovery", &ControllerEvents::StopDiscovery},
               {"DisconnectButton", "Disconnect", &ControllerEvents::Disconnect},
               {"BackButton", "Back", &ControllerEvents::BackButtonPressed}};
  // Five buttons from -440 in steps of 220 land at -440, -220, 0, 220 and 440, centred on the
  // screen. Adding a row to the table shifts that balance, so the start value must change with it.
  float x = -440;
  for (const auto& t : tools) {
    button(w, canvas, t.name, t.text, {200, 50}, {x, -240}, [ev, fn = t.fn] { (ev->*fn)(); }, 20);
    x += 220;
  }
  // No list is passed, so this screen's component keeps no references to its pad buttons.
  buildPad(w, canvas, ev);
  auto* start = padButton(w, canvas, "StartButton", "Start", {200, 60}, {0, 200}, Key::Escape);
  start->onPress = [ev] { ev->StartButtonPressed(); };
}

// Unlike the controller screens this one has no pad. The address view is built as a widget of its
// own, and the menu keeps a reference so that it can refresh it when advertising starts or stops.
void buildKitMainMenu(vx::World& w) {
  vx::Object* canvas = parts::canvas(w);
  auto* menu = canvas->add<MainMenu>();
  label(w, canvas, "TitleText", "Controller Kit Host", {900, 50}, {0, -320}, 36);
  menu->StatusText = label(w, canvas, "StatusText", "", {1200, 30}, {0, -260}, 20);
  menu->Status2Text = label(w, canvas, "Status2Text", "", {1200, 30}, {0, -220}, 20);
  menu->Status3Text = label(w, canvas, "Status3Text", "", {560, 200}, {-10, 120}, 20, vx::TextAlign::Top);
  menu->PadAddress = PadAddressView::build(w, canvas, {440, 0});
  const struct {
    const char* name;
    const char* text;
    void (MainMenu::*fn)();
  } buttons[] = {{"AdvertiseButton", "Advertise", &MainMenu::Advertise},
                 {"StopAdvertisingButton", "Stop advertising", &MainMenu::StopAdvertising},
                 {"DisconnectAllButton", "Disconnect all", &MainMenu::DisconnectAll},
                 {"ControllerButton", "Be a controller", &MainMenu::Controller},
                 {"PlayGameButton", "Play", &MainMenu::PlayGameButton}};
  // The column runs down from -150 in steps of 64: -150, -86, -22, 42, 106. Buttons 50 high leave
  // gaps of 14.
  float y = -150;
  for (const auto& b : buttons) {
    auto* made = button(w, canvas, b.name, b.text, {300, 50}, {-420, y}, [menu, fn = b.fn] { (menu->*fn)(); });
    // Wrapping the name in std::string compares the text; comparing two `const char*` would
    // compare addresses. The name here must match the table row, or the reference stays unset and
    // MainMenu::onStart has no button to select.
    if (std::string(b.name) == "AdvertiseButton") menu->AdvertiseButton = &made->object();
    y += 64;
  }
}

}  // namespace

// The strings are the keys that loadScene is called with elsewhere, for example "ControllerScene"
// in MainMenu::Controller and "MainMenu" in NWInfo::BackButtonPressed, so a renamed scene needs
// its callers changed too.
void registerControllerScenes(vx::World& world) {
  addPhoneMenuActions(world);
  world.registerScene("BtController", buildBtController);
  world.registerScene("ControllerScene", buildControllerScene);
  world.registerScene("MainMenu", buildKitMainMenu);
  BtServerUI::registerScene(world);
}

}  // namespace vcont2
