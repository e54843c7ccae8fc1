#include "game/screens/InGameMenu.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectLayout.h"

InGameMenu* InGameMenu::instance = nullptr;

void InGameMenu::onCreate() { instance = this; }

void InGameMenu::onStart() {
  if (Panel1) Panel1->setActive(false);
}

void InGameMenu::onDestroy() {
  if (instance == this) instance = nullptr;
}

void InGameMenu::onUpdate() { ++iFrameCount; }

void InGameMenu::ShowMenu(bool show) {
  if (Panel1) Panel1->setActive(show);
  iFrameCount = 0;
}

bool InGameMenu::GetShowMenu() const { return Panel1 && Panel1->activeSelf(); }

void InGameMenu::registerTemplate(vx::World& world) {
  world.registerTemplate(kTemplate, [](vx::World& w) {
    vx::Object* root = w.create("InGameMenu");
    root->add<vx::RectLayout>()->stretch();
    auto* menu = root->add<InGameMenu>();
    vx::Object* panel = w.create("Panel1", root);
    panel->add<vx::RectLayout>(vx::Vec2{420, 160});
    panel->add<vx::Image>(vx::Color{0, 0, 0, 0.75f});
    vx::Object* title = w.create("TitleText", panel);
    title->add<vx::RectLayout>()->stretch(16);
    title->add<vx::Label>("Game Paused", 36);
    menu->Panel1 = panel;
    return root;
  });
}
