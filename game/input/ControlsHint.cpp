/*
 * Builds a panel of control hints, fills it with the current key names and fades it out by elapsed
 * play time. addTo creates the objects with an empty label; onStart then writes the text, and
 * onUpdate rewrites it when a pad comes or goes before advancing the fade. The panel destroys
 * itself once its alpha reaches zero.
 */
#include "game/input/ControlsHint.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/runtime/Context.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectLayout.h"
#include "game/input/KeyBindings.h"
#include "game/progress/GlobalQV.h"
#include "game/progress/StoreKeys.h"

namespace keys = game::keys;

namespace {

constexpr vx::Color kBackdrop{0, 0, 0, 0.7f};
constexpr vx::Color kText{1, 1, 1, 1};
constexpr float kWidth = 640, kLineHeight = 28, kMargin = 12;  // canvas units

bool anyPad(const vx::Input& in) {
  for (int j = 1; j <= vx::kMaxJoysticks; ++j)
    if (in.connected(j)) return true;
  return false;
}

std::string playerLine(const KeyBindings& b, int player) {
  std::string line = std::string("PLAYER ").append(std::to_string(player)).append(":  ");
  for (TankAction a : {TankAction::Up, TankAction::Down, TankAction::Left, TankAction::Right})
    line.append(vx::keyName(b.key(player, a))).append(" ");
  return line.append("move,  ").append(vx::keyName(b.key(player, TankAction::Fire))).append(" fires");
}

}  // namespace

std::string ControlsHint::text(const KeyBindings& b, bool twoPlayers, bool padAttached) {
  std::string t = playerLine(b, 1);
  if (twoPlayers) t.append("\n").append(playerLine(b, 2));
  if (padAttached) t.append("\nPAD:  stick or d-pad moves,  A fires,  Start pauses");
  return t.append("\nEscape pauses");
}

ControlsHint* ControlsHint::addTo(vx::World& w, vx::Object& canvas) {
  const vx::Store& store = w.context().store();
  // Both stored values must be exactly 1; a null return means nothing was created.
  if (keys::read(store, keys::kControlsHint) != 1 || keys::read(store, keys::kLevelPicked) != 1) return nullptr;
  vx::Object* panel = w.create("ControlsHint", &canvas);
  // Over the middle of the battlefield, clear of the spawn points and the base.
  panel->add<vx::RectLayout>(vx::Vec2{kWidth, kLineHeight});
  auto* hint = panel->add<ControlsHint>();
  hint->Backdrop = panel->add<vx::Image>(kBackdrop);
  hint->Backdrop->setCatchesPointer(false);
  vx::Object* text = w.create("Text", panel);
  text->add<vx::RectLayout>()->stretch(kMargin);
  auto* label = text->add<vx::Label>("", 20);
  label->setAlign(vx::TextAlign::Center);
  hint->HintText = label;
  return hint;
}

void ControlsHint::showText() {
  // Recorded before the text is built from it, so onUpdate compares against what the panel shows.
  padShown_ = anyPad(world().service<vx::Input>());
  const std::string t = text(KeyBindings::load(context().store()), game::GlobalQV::m_sb2p, padShown_);
  if (HintText) HintText->setText(t);
  if (auto* layout = object().get<vx::RectLayout>()) {
    // One more line than there are breaks: two players with a pad give 3 breaks, so 4 lines and a
    // height of 4 * 28 + 2 * 12 = 136.
    const auto lines = static_cast<float>(std::count(t.begin(), t.end(), '\n') + 1);
    layout->setSize({kWidth, lines * kLineHeight + 2 * kMargin});
  }
}

void ControlsHint::onStart() { showText(); }

void ControlsHint::onUpdate() {
  // A pad plugged in or out while the hint is up changes its lines.
  if (anyPad(world().service<vx::Input>()) != padShown_) showText();
  shown_ += world().time().deltaTime;  // a paused game keeps it up
  // The clamp holds alpha at 1 for the first 5 seconds. At 5.75 it is 1 - 0.75 / 1.5 = 0.5, and
  // from 6.5 on it is 0.
  const float alpha = 1.0f - std::clamp((shown_ - kShowSeconds) / kFadeSeconds, 0.0f, 1.0f);
  if (HintText) HintText->setColor({kText.r, kText.g, kText.b, alpha});
  // Scaled from the backdrop's own 0.7, so halfway through the fade it stands at 0.35.
  if (Backdrop) Backdrop->setColor({kBackdrop.r, kBackdrop.g, kBackdrop.b, kBackdrop.a * alpha});
  if (alpha <= 0) world().destroy(&object());
}
