#pragma once
// The attract mode of the main menus: a menu left alone for 30 s (nothing pressed) plays a
// demo game, the autopilot driving player 1 on a level of set 0, with "DEMO" over it. Any key,
// button, click or touch, the demo's game ending, or a continue offer brings the menu back.
// The demo leaves no trace: the store keeps none of its changes, analytics hear nothing, and
// the one battle static that outlives a game (the first level's number) is put back.
//
//   AttractMode   on the menu: counts the idle time, starts the demo, and as the menu comes
//                 back ends the demo that was showing
//   AttractDemo   on an object that lives across the scene loads: runs the demo
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/input/Input.h"

namespace autopilot {
class Autopilot;
}

class AttractMode : public vx::Behaviour {
 public:
  static constexpr float kIdleSeconds = 30;

  // Adds it to the menu scene being built.
  static void addTo(vx::World& world);

  float idleSeconds() const { return idle_; }

  void onCreate() override;
  void onUpdate() override;

 private:
  float idle_ = 0;
  bool settling_ = false;  // a demo just ended: analytics hear again after the first frame
};

class AttractDemo : public vx::Behaviour {
 public:
  static constexpr const char* kCaption = "DEMO  -  PRESS ANY KEY";
  // Frames the demo goes on once its game has ended (the game-over label glides in).
  static constexpr int kFramesAfterTheEnd = 75;

  // Starts a demo from the menu scene `menu` (nothing if one runs already).
  static void start(vx::World& world, const std::string& menu);
  // Ends the demo as its menu is built again: puts the store and the statics back, lets go of
  // the keys and goes; analytics stay silent until the menu's start hooks have run (the menu ends
  // that). False when no demo ran.
  static bool finish(vx::World& world);

  int level() const { return level_; }
  const std::string& menu() const { return menu_; }

  void onUpdate() override;

 private:
  // Someone other than the autopilot pressed something this frame.
  bool someonePressed() const;
  bool gameIsOver();
  // Lets go of the autopilot's keys and gives the input back its own poller.
  void handBack();
  // handBack() and ask for the menu.
  void stop();

  std::string menu_;
  int level_ = 1;
  bool stopping_ = false;
  int framesAfterTheEnd_ = 0;
  std::shared_ptr<autopilot::Autopilot> pilot_;
  vx::Input::Poller previousPoller_;
  int firstLevel_ = 0;  // Bot::iLevelNum before the demo
  int players_ = 1;
};
