/*
 * Turns a finger on the pad into one of four directions and passes it on in two ways.
 * ControllerEvents hears of a direction when it changes and when it is let go, while onUpdate
 * moves player 1's tank in every frame the pad is held. The path runs from onPress through onDrag
 * to onRelease, with isSelected and direction as the state shared with onUpdate. During a pause a
 * held direction ends the pause instead of moving the tank.
 */
#include "game/input/VirtureJoyStick.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "game/battle/Player.h"
#include "game/input/Controller.h"
#include "game/progress/GlobalQV.h"
#include "game/vcont2/ControllerEvents.h"

using vcont2::ControllerEvents;

namespace {

// An empty direction, as after a release, is none of the four, so nothing is sent for it.
bool isDirection(const std::string& d) { return d == "UP" || d == "DOWN" || d == "LEFT" || d == "RIGHT"; }

void sendPressed(const std::string& d) {
  ControllerEvents* events = ControllerEvents::instance;
  if (!events) return;
  if (d == "UP") events->UpButtonPressed();
  else if (d == "DOWN") events->DownButtonPressed();
  else if (d == "LEFT") events->LeftButtonPressed();
  else if (d == "RIGHT") events->RightButtonPressed();
}

void sendReleased(const std::string& d) {
  ControllerEvents* events = ControllerEvents::instance;
  if (!events) return;
  if (d == "UP") events->UpButtonReleased();
  else if (d == "DOWN") events->DownButtonReleased();
  else if (d == "LEFT") events->LeftButtonReleased();
  else if (d == "RIGHT") events->RightButtonReleased();
}

}  // namespace

// Without a child the knob stays null; placeKnob then does nothing and knobPosition gives zero,
// while the directions still work.
void VirtureJoyStick::onStart() {
  bgJoyStick = get<vx::Image>();
  vx::Object* knob = object().children().empty() ? nullptr : object().children().front();
  joyStickImage = knob ? knob->get<vx::Image>() : nullptr;
  FindPlayerObject();
}

void VirtureJoyStick::FindPlayerObject() {
  const PlayerTanks tanks = findPlayerTanks(world());
  player = tanks.player;
  player2 = tanks.player2;
}

void VirtureJoyStick::Selected() {
  isSelected = true;
  if (game::GlobalQV::bLog1) vx::log::info("joystick selected");
}

void VirtureJoyStick::UnSelected() {
  isSelected = false;
  direction.clear();
  if (game::GlobalQV::bLog1) vx::log::info("joystick released");
}

// A press selects the pad and places the finger at once; the release reports the direction
// held at that moment before the pad lets go of it.
void VirtureJoyStick::onPress(const vx::DragEvent& e) {
  Selected();
  OnDrag(e.position);
}
void VirtureJoyStick::onDrag(const vx::DragEvent& e) { OnDrag(e.position); }
void VirtureJoyStick::onRelease(const vx::DragEvent&) {
  // This has to come before UnSelected, which clears the direction that the release event reports.
  OnPointerUp();
  UnSelected();
}

void VirtureJoyStick::OnDrag(vx::Vec2 screen) {
  const auto* pad = get<vx::RectLayout>();
  // Positions count only while the pad is selected, which is why onPress calls Selected before
  // OnDrag.
  if (!pad || !isSelected) return;
  const vx::Vec2 size = pad->size();
  if (size.x <= 0 || size.y <= 0) return;
  const vx::Vec2 local = pad->screenToLocal(screen);  // canvas units from the pivot, y down
  // Scaled so that the pad's edge is 1, with y turned to point up. On a 210 x 210 pad a finger at
  // local (63, -21) gives (0.6, 0.2): the knob moves to (42, 14) and the direction is "RIGHT".
  InputDirection = {2 * local.x / size.x, 2 * -local.y / size.y};
  placeKnob({InputDirection.x * size.x / 3, InputDirection.y * size.y / 3});
  vx::log::debug("joystick at ", InputDirection.x, ", ", InputDirection.y);

  // The larger component wins; a tie goes to the vertical, the pivot itself is "DOWN".
  const float dx = InputDirection.x, dy = InputDirection.y;
  if (std::fabs(dx) > std::fabs(dy)) direction = dx > 0 ? "RIGHT" : "LEFT";
  else direction = dy > 0 ? "UP" : "DOWN";
  // A drag reports many positions within one direction, so the event is sent only when the
  // direction changes.
  if (direction != strPrevDir) {
    sendPressed(direction);
    strPrevDir = direction;
  }
}

void VirtureJoyStick::OnPointerUp() {
  InputDirection = {0, 0};
  placeKnob({0, 0});
  if (isDirection(direction)) sendReleased(direction);
  strPrevDir = direction;
  direction.clear();
}

// A direction held still sends no new drags, so the movement is repeated here from the stored
// direction.
void VirtureJoyStick::onUpdate() {
  if (!isSelected) return;
  Controller* controller = Controller::instance;
  const bool paused = controller && controller->isGamePause;
  if (!paused) {
    if (!player) return;
    if (direction == "UP") player->moveUp();
    else if (direction == "DOWN") player->moveDown();
    else if (direction == "LEFT") player->moveLeft();
    else if (direction == "RIGHT") player->moveRight();
  } else if (isDirection(direction)) {
    // The controller cannot be null here, since paused is true only when there is one.
    controller->OnPauseImplementation();  // the held joystick ends the pause
  }
}

// Given with y up, the reverse of the turn placeKnob makes, so a position set there reads back the
// same.
vx::Vec2 VirtureJoyStick::knobPosition() const {
  const vx::Image* knob = joyStickImage.get();
  const auto* layout = knob ? knob->object().get<vx::RectLayout>() : nullptr;
  if (!layout) return {0, 0};
  return {layout->offset().x, -layout->offset().y};
}

void VirtureJoyStick::placeKnob(vx::Vec2 position) {
  vx::Image* knob = joyStickImage.get();
  if (auto* layout = knob ? knob->object().get<vx::RectLayout>() : nullptr) layout->setOffset({position.x, -position.y});
}
