#pragma once
// A computer player that plays a level as a good player would, through the keys a player
// presses: it finds its way over the tile grid to a row or column from which it can shoot an
// enemy (shooting away brick in the way), fires ahead of an enemy about to cross its line,
// keeps out of the enemies' lines of fire and the path of their shells (but for those bound for
// the base: it stands in their way), waits where it stands rather than run past an enemy's gun,
// goes for the item, turns to enemies that near the base first, and never fires down a line
// that ends at the base. It sees what a player sees (BattleView), nothing more.
//
//   auto pilot = std::make_shared<Autopilot>(world, players);
//   input.setPoller([pilot](vx::Input& in, int64_t frame) { pilot->feed(in, frame); });
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/input/Key.h"
#include "game/autopilot/BattleView.h"
#include "game/autopilot/RouteMap.h"

namespace vx {
class Input;
class World;
}  // namespace vx

namespace autopilot {

class Autopilot {
 public:
  // Drives player 1 (arrow keys and L) and, with `players` 2, player 2 (W A S D and G).
  Autopilot(vx::World& world, int players);
  // Queues this frame's key changes (use as the Input poller).
  void feed(vx::Input& input, int64_t frame);

  // What it chose for a tank last (tests and the benchmark look at it).
  struct Choice {
    std::optional<Dir> move;  // the direction held, none to stand
    bool fire = false;
  };
  const Choice& choice(int id) const { return hands_[static_cast<size_t>(id & 1)].now; }
  const BattleView& view() const { return view_; }
  // Whether its last feed pressed `key` (a press by someone else is not one of these).
  bool pressed(vx::Key key) const;
  // Queues the release of every key it holds, for when it stops driving.
  void letGo(vx::Input& input);

 private:
  struct Hand {
    std::array<vx::Key, 4> keys;  // by Dir
    vx::Key fire;
    Choice now;
    Choice sent;  // what the keys say
    vx::Vec2 lastAt{-1000, -1000};  // where the tank stood at the last choice
  };
  struct Goal {
    GridPoint at;
    std::optional<Dir> face;  // the way to face there (at an enemy's line)
    int cost = RouteMap::kUnreachable;
  };

  // Extra route costs for tank `self` (a step takes it `stepFrames`): enemies' lines of fire and
  // the other tanks' bodies.
  void markDanger(int self, int stepFrames);
  Goal chooseGoal(const TankSight& me, const RouteMap& route) const;
  std::optional<Dir> stepToward(const TankSight& me, const Goal& goal, const RouteMap& route) const;
  std::optional<Dir> keepClearOfShells(const TankSight& me, std::optional<Dir> wanted, const RouteCosts& costs,
                                       const RouteMap& route, GridPoint goal) const;
  // The first frame in which an enemy shell meets a tank stepping from `from` to `to` in
  // `stepFrames` frames and standing there after; a large number when none does within `horizon`.
  // Shells it faces head on and can shoot down (its gun ready in `reload` frames) do not count,
  // nor those that arrive while its shield (`shieldFrames` left) still holds.
  int shellHitIn(vx::Vec2 from, vx::Vec2 to, int stepFrames, int horizon, Dir facing, int reload,
                 int shieldFrames) const;
  // The enemy shells in flight and those about to be fired at tank `me` (once the gun is loaded).
  void gatherThreats(const TankSight& me);
  // Whether a shell of enemy `e` has just left its gun (it flies close ahead, down its line).
  bool justFired(const TankSight& e) const;
  // Whether an enemy crossing the line `me` faces will be in it when a shell fired now gets
  // there, before `clear` (the distance the shell flies freely).
  bool meetsCrossing(const TankSight& me, float clear) const;
  bool wantsFire(const TankSight& me, const Choice& choice, bool breaksRock) const;
  static std::optional<Dir> toGridLine(const TankSight& me, Dir blocked);
  RouteCosts costsFor(const TankSight& me, bool breaksRock) const;
  void press(Hand& hand, vx::Input& input);

  vx::World& world_;
  BattleView view_;
  RouteMap route_;
  std::array<uint16_t, kCells * kCells> danger_{};
  struct Threat {
    ShellSight shell;
    int leavesIn = 0;  // frames until a shell yet to be fired leaves the gun
  };
  std::vector<Threat> threats_;
  std::array<Hand, 2> hands_;
  std::vector<vx::Key> pressedNow_;  // the keys its last feed pressed
  int players_;
};

}  // namespace autopilot
