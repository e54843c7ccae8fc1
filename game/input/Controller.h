#pragma once
// The players' input reader of a level scene: once a frame it merges the keyboard (each player's
// keys, KeyBindings), gamepads and TV remotes, the phones used as controllers and the on-screen
// buttons into moves and fire for the two tanks, and it keeps the game's pause. In a two-player
// game it also sets out the display's player icon twice.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/RegisteredInstance.h"
#include "game/input/KeyBindings.h"

class GameManager;
class Player;
namespace vx {
class Label;
class Object;
}  // namespace vx

class Controller : public vx::Behaviour, public RegisteredInstance<Controller> {
 public:
  // The reader of the level being played; set when it is created, cleared when destroyed.
  // Dead zone of the stick axes: a value counts only beyond it.
  static inline float fmin = 0.3f;

  vx::Ref<Player> player;   // id 0
  vx::Ref<Player> player2;  // id 1; empty in a one-player level
  std::string nameOfButtonTaped = "null";  // the on-screen direction button last pressed
  bool buttonIsTaped = false;              // an on-screen direction button is held
  vx::Ref<vx::Object> fireButton;   // on-screen buttons; their animators get "isPress" / "isPause"
  vx::Ref<vx::Object> pauseButton;
  bool isGamePause = false;
  vx::Ref<GameManager> gameManager;
  vx::Ref<vx::Label> DebugText;  // optional
  bool bFire = false, bFirePrev = false;    // player 1's fire, this frame and the last
  bool bFire2 = false, bFirePrev2 = false;  // player 2's
  KeyBindings keys;  // the players' keys, read from the store when the scene starts

  // --- on-screen direction buttons ---
  void OnUp();
  void OnDown();
  void OnLeft();
  void OnRight();
  void OnControlButtonRelease();
  void UpBegin() {}
  void DownBegin() {}
  void LeftBefgin() {}
  void RightBegin() {}

  // --- fire and pause ---
  void OnFire();
  void OnFireRelease();
  void OnFire2();
  void OnFireRelease2();
  // The on-screen pause button: while paused it leaves the level for the menu.
  void OnPause();
  void OnPauseImplementation();
  bool GetPause() const { return isGamePause; }
  void SetPause(bool pause) { isGamePause = pause; }

  void ShowDebugText(const std::string& text);
  void FindPlayerObject();

  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;

 private:
  struct Directions {
    bool up = false, down = false, left = false, right = false;
  };
  // Step 1 of the frame: true when a pause request used up this frame.
  bool handlePauseKeys();
  // Pauses when the window lost focus this frame; true when it did.
  bool pauseForLostFocus();
  Directions player1Directions() const;
  Directions player2Directions() const;
  void readFire();
  bool held(int playerNumber, TankAction action) const;  // playerNumber: 1 or 2
  void moveTank(Player* tank, const Directions& d, bool withOnScreenButton);
  void copyPlayerIcon();
  void setButtonParameter(const vx::Ref<vx::Object>& button, const char* name, bool value);
};
