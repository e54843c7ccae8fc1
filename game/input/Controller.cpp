#include "game/input/Controller.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Animator.h"
#include "engine/runtime/Context.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectLayout.h"
#include "game/battle/GameManager.h"
#include "game/battle/Player.h"
#include "game/input/PauseKeys.h"
#include "game/progress/GlobalQV.h"
#include "game/screens/InGameMenu.h"
#include "game/vcont2/ControllerEvents.h"
#include "game/vcont2/VController.h"

using game::GlobalQV;
using vcont2::ControllerEvents;
using vcont2::VController;

namespace {

constexpr const char* kMenuScene = "Menu";

vx::Input& input(const vx::World& w) { return const_cast<vx::World&>(w).service<vx::Input>(); }

// An axis beyond the dead zone, towards the positive or the negative side.
bool beyond(float value, bool positive) {
  return positive ? value > 0 && std::fabs(value) > Controller::fmin : value < 0 && std::fabs(value) > Controller::fmin;
}

}  // namespace

// ------------------------------------------------------------------ lifecycle

void Controller::onCreate() {
  registerInstance();
  if (GlobalQV::m_sb2p) copyPlayerIcon();
}

void Controller::onDestroy() {
  unregisterInstance();
}

void Controller::copyPlayerIcon() {
  // Two icons, the second in player 2's tint, stand where the one icon stood.
  vx::Object* icon = world().findObject("ip_icon");
  auto* image = icon ? icon->get<vx::Image>() : nullptr;
  auto* layout = icon ? icon->get<vx::RectLayout>() : nullptr;
  if (!image || !layout) return;
  const vx::Vec2 size = layout->size();
  const vx::Vec2 at = layout->offset();  // y grows downwards here; the copies only move in x
  const float dx[2] = {-0.2f * size.x, 0.9f * size.x};
  for (int i = 0; i < 2; ++i) {
    vx::Object* copy = world().create("ip_icon", icon->parent());
    auto* l = copy->add<vx::RectLayout>();
    l->setAnchors(layout->anchorMin(), layout->anchorMax());
    l->setPivot(layout->pivot());
    l->setOffset({at.x + dx[i], at.y});
    l->setSize({0.9f * size.x, 0.9f * size.y});
    auto* img = copy->add<vx::Image>(image->sprite(), image->color());
    if (i == 1) img->setColor({0.2f, 2.0f, 1.0f, 1.0f});
  }
  image->setColor({0, 0, 0, 0});
}

void Controller::onStart() {
  if (DebugText) DebugText->setVisible(false);
  buttonIsTaped = false;
  nameOfButtonTaped = "null";
  FindPlayerObject();
  gameManager = world().findComponent<GameManager>(true);
  keys = KeyBindings::load(context().store());

  const vx::Input& in = input(world());
  const auto names = in.joystickNames();
  std::vector<int> connected;  // joystick indexes, from 0
  std::string list;
  for (size_t i = 0; i < names.size(); ++i) {
    if (!in.connected(static_cast<int>(i) + 1)) continue;
    connected.push_back(static_cast<int>(i));
    list += (list.empty() ? "'" : ", '") + names[i] + "'";
  }
  vx::log::info("joysticks connected: ", connected.size(), connected.empty() ? "" : " (" + list + ")");
  // Two pads and no assignment: the first is player 1's, the second player 2's, for this run.
  // Usually joysticks 1 and 2; a slot an unplugged pad left free is passed over.
  if (GlobalQV::iP1ControllerIndex == -1 && GlobalQV::iP2ControllerIndex == -1 && connected.size() == 2) {
    GlobalQV::iP1ControllerIndex = connected[0];
    GlobalQV::iP2ControllerIndex = connected[1];
  }
}

void Controller::FindPlayerObject() {
  const PlayerTanks tanks = findPlayerTanks(world());
  player = tanks.player;
  player2 = tanks.player2;
}

// ------------------------------------------------------------------ every frame

void Controller::onUpdate() {
  if (handlePauseKeys() || pauseForLostFocus()) return;
  const Directions d1 = player1Directions();
  const Directions d2 = player2Directions();
  readFire();
  if (isGamePause) {
    // Nothing moves or fires while paused; a fire held when the pause began stays as it was.
    bFire = bFire2 = false;
    return;
  }
  if (bFire) OnFire();
  else if (bFirePrev) OnFireRelease();
  if (bFire2) OnFire2();
  else if (bFirePrev2) OnFireRelease2();
  moveTank(player.get(), d1, true);
  if (GlobalQV::m_sb2p) moveTank(player2.get(), d2, false);
}

bool Controller::handlePauseKeys() {
  InGameMenu* menu = InGameMenu::instance;
  // The menu's first frames swallow the key that opened or closed it.
  if (!menu || !PauseKeys::guardPassed(menu->iFrameCount)) return false;
  // While the menu is shown the keys are its own (a phone's start is used up by the one that
  // reads it, so it must be the menu).
  if (menu->GetShowMenu()) return false;
  if (!PauseKeys::take(input(world()))) return false;
  OnPauseImplementation();
  return true;
}

bool Controller::pauseForLostFocus() {
  // A player who went to another program comes back to a paused game and resumes it
  // themselves; a pause already shown (the in-game menu's) is left as it is.
  if (!input(world()).focusLost() || isGamePause) return false;
  if (InGameMenu* menu = InGameMenu::instance; menu && menu->GetShowMenu()) return false;
  vx::log::info("the window lost focus");
  OnPauseImplementation();
  return true;
}

Controller::Directions Controller::player1Directions() const {
  const vx::Input& in = input(world());
  const auto& slotUp = VController::Up, &slotDown = VController::Down, &slotLeft = VController::Left, &slotRight = VController::Right;
  Directions d;
  if (!GlobalQV::m_sb2p) {
    const float v = in.axis("Vertical"), h = in.axis("Horizontal");
    d.up = slotUp[0] || held(1, TankAction::Up) || beyond(v, true);
    d.down = slotDown[0] || held(1, TankAction::Down) || beyond(v, false);
    d.left = slotLeft[0] || held(1, TankAction::Left) || beyond(h, false);
    d.right = slotRight[0] || held(1, TankAction::Right) || beyond(h, true);
  } else if (GlobalQV::bP1XiaomiRC) {
    // A TV remote's direction pad arrives as the arrow keys.
    d.up = slotUp[0] || in.held(vx::Key::Up);
    d.down = slotDown[0] || in.held(vx::Key::Down);
    d.left = slotLeft[0] || in.held(vx::Key::Left);
    d.right = slotRight[0] || in.held(vx::Key::Right);
  } else {
    const float x = in.axis(GlobalQV::GetP1X()), y = in.axis(GlobalQV::GetP1Y());
    const bool byKeys = GlobalQV::iP1ControllerIndex == -1;  // the keys drive player 1 until it has a pad
    d.up = slotUp[0] || y > fmin || (byKeys && held(1, TankAction::Up));
    d.down = slotDown[0] || y < -fmin || (byKeys && held(1, TankAction::Down));
    d.left = slotLeft[0] || x < -fmin || (byKeys && held(1, TankAction::Left));
    d.right = slotRight[0] || x > fmin || (byKeys && held(1, TankAction::Right));
  }
  return d;
}

Controller::Directions Controller::player2Directions() const {
  const vx::Input& in = input(world());
  Directions d;
  if (!GlobalQV::m_sb2p || !GlobalQV::bP2XiaomiRC) {
    // Player 2's stick is read only from a second pad on (index 1 and above).
    float x = 0, y = 0;
    if (GlobalQV::m_sb2p && GlobalQV::iP2ControllerIndex >= 1) {
      x = in.axis(GlobalQV::GetP2X());
      y = in.axis(GlobalQV::GetP2Y());
    }
    d.up = VController::Up[1] || held(2, TankAction::Up) || y > fmin;
    d.down = VController::Down[1] || held(2, TankAction::Down) || y < -fmin;
    d.left = VController::Left[1] || held(2, TankAction::Left) || x < -fmin;
    d.right = VController::Right[1] || held(2, TankAction::Right) || x > fmin;
  } else {
    d.up = VController::Up[1] || in.held(vx::Key::Up);
    d.down = VController::Down[1] || in.held(vx::Key::Down);
    d.left = VController::Left[1] || in.held(vx::Key::Left);
    d.right = VController::Right[1] || in.held(vx::Key::Right);
  }
  return d;
}

void Controller::readFire() {
  const vx::Input& in = input(world());
  // A gamepad's fire counts in the frame of its press only; the keys and the phones while held.
  bFirePrev = bFire;
  if (GlobalQV::m_sb2p)
    bFire = VController::Fire[0] || held(1, TankAction::Fire) || in.pressed(GlobalQV::P1Fire());
  else  // a second phone's fire also fires player 1's tank in a one-player game
    bFire = held(1, TankAction::Fire) || VController::Fire[0] || VController::Fire[1] || in.pressed(GlobalQV::P1Fire());
  bFirePrev2 = bFire2;
  bFire2 = VController::Fire[1] || held(2, TankAction::Fire) || in.pressed(GlobalQV::P2Fire());
}

bool Controller::held(int playerNumber, TankAction action) const { return input(world()).held(keys.key(playerNumber, action)); }

void Controller::moveTank(Player* tank, const Directions& d, bool withOnScreenButton) {
  if (!tank) return;
  auto tapped = [&](const char* name) { return withOnScreenButton && buttonIsTaped && nameOfButtonTaped == name; };
  // Always in this order: an idle tank takes the first, so up wins over down over right over left.
  if (d.up || tapped("UP")) tank->moveUp();
  if (d.down || tapped("DOWN")) tank->moveDown();
  if (d.right || tapped("RIGHT")) tank->moveRight();
  if (d.left || tapped("LEFT")) tank->moveLeft();
}

// ------------------------------------------------------------------ operations

void Controller::OnUp() {
  buttonIsTaped = true;
  nameOfButtonTaped = "UP";
}
void Controller::OnDown() {
  buttonIsTaped = true;
  nameOfButtonTaped = "DOWN";
}
void Controller::OnLeft() {
  buttonIsTaped = true;
  nameOfButtonTaped = "LEFT";
}
void Controller::OnRight() {
  buttonIsTaped = true;
  nameOfButtonTaped = "RIGHT";
}
void Controller::OnControlButtonRelease() { buttonIsTaped = false; }

void Controller::OnFire() {
  if (GlobalQV::bLog1) vx::log::info("Controller.OnFire");
  if (ControllerEvents::instance) ControllerEvents::instance->FireButtonPressed();
  if (isGamePause) {
    OnPauseImplementation();  // fire ends the pause
    return;
  }
  if (player) player->isFire = true;
  setButtonParameter(fireButton, "isPress", true);
}

void Controller::OnFireRelease() {
  if (player) player->isFire = false;
  if (ControllerEvents::instance) ControllerEvents::instance->FireButtonReleased();
  setButtonParameter(fireButton, "isPress", false);
}

void Controller::OnFire2() {
  if (GlobalQV::m_sb2p && player2) player2->isFire = true;
}

void Controller::OnFireRelease2() {
  if (GlobalQV::m_sb2p && player2) player2->isFire = false;
}

void Controller::OnPause() {
  if (isGamePause) {
    world().loadScene(kMenuScene);
    return;
  }
  OnPauseImplementation();
}

void Controller::OnPauseImplementation() {
  isGamePause = !isGamePause;
  vx::log::info("game ", isGamePause ? "paused" : "resumed");
  setButtonParameter(pauseButton, "isPause", isGamePause);
  if (isGamePause && gameManager) gameManager->PauseGame();
}

void Controller::ShowDebugText(const std::string& text) {
  if (!DebugText) return;
  DebugText->setText(text);
  DebugText->setVisible(true);
}

void Controller::setButtonParameter(const vx::Ref<vx::Object>& button, const char* name, bool value) {
  if (!button) return;
  if (auto* anim = button->get<vx::Animator>()) anim->setBool(name, value);
}
