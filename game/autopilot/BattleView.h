#pragma once
// What a player sees of the battle, as the autopilot reads it: the ground of every map cell
// (brick, rock, water, the base), the tanks with their facing, the shells in flight, the item on
// the field and the base. Nothing of the enemy generator's plans or the enemies' inner state.
//
// Cells are counted from the battlefield's bottom-left corner (x right, y up), 26 x 26 of 0.24.
// A tank is 2 x 2 cells; its centre stands on a grid point, the corner shared by four cells:
// grid point (x, y) is the corner at the top right of cell (x - 1, y - 1).
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/levels/MapLayout.h"

namespace vx {
class Object;
class World;
}  // namespace vx

namespace autopilot {

inline constexpr int kCells = game::MapLayout::kMapSize;
inline constexpr float kCell = game::MapLayout::kTileSize;
inline constexpr float kTankHalf = kCell;   // tanks are two cells wide
inline constexpr float kShellHalf = 0.04f;  // half a shell's width
inline constexpr float kMuzzleGap = 0.06f;  // shells start this far ahead of a tank's front

// The four ways a tank faces, in the order the input reader tries them for a held key.
enum class Dir : uint8_t { Up, Down, Right, Left };
inline constexpr Dir kDirs[4] = {Dir::Up, Dir::Down, Dir::Right, Dir::Left};
vx::Vec2 unitOf(Dir d);
Dir reverseOf(Dir d);
bool vertical(Dir d);
// Where `p` lies seen from `from` down `facing`: how far ahead, and how far off the line.
struct LineOffset {
  float along, across;
};
LineOffset offsetAlong(vx::Vec2 from, Dir facing, vx::Vec2 p);

enum class Ground : uint8_t { Open, Brick, Rock, Water, Base, Edge };

struct GridPoint {
  int x = 0;
  int y = 0;
  bool operator==(const GridPoint&) const = default;
  GridPoint step(Dir d) const;
};

// World units <-> cells and grid points.
int cellX(float x);
int cellY(float y);
vx::Vec2 worldOf(GridPoint p);
// The grid point nearest a world point (a tank a little off the grid slips into line).
GridPoint snap(vx::Vec2 at);
bool onGrid(GridPoint p);  // a tank centred there stays inside the battlefield

struct TankSight {
  vx::Vec2 at;
  Dir facing = Dir::Up;
  bool appearing = false;  // still showing its appearing animation
  bool standing = true;    // no step under way
  int level = 1;           // what its picture shows (armour or upgrades)
  bool shielded = false;
  // Own tanks: frames until the gun is ready again (a player feels it). Enemies: frames until
  // the gun may fire at us, as its appearing or its last shot at one of us tells: an enemy's gun
  // starts loading when it has appeared, it fires at a tank in its line as soon as the gun is
  // loaded, and that shot empties it (one now and then at random leaves it as it was).
  int reload = 0;
  int shieldFrames = 0;    // own tanks: frames the shield has left (it shows for a fixed time)
  int stillFrames = 0;     // enemies: frames in a row it has not moved (a stuck tank turns soon)
  vx::Vec2 moved{0, 0};    // enemies: how far it moved since the last look
  int firedAgo = kNotSeenFiring;  // enemies: looks since a shell was last seen leaving its gun
  static constexpr int kNotSeenFiring = 1 << 20;
};

struct ShellSight {
  vx::Vec2 at;
  vx::Vec2 velocity;  // units per second
};

struct ItemSight {
  vx::Vec2 at;
  int kind = 0;  // the picture: 1 upgrade, 2 shield, 3 life, 4 wall, 5 bomb, 6 clock
};

class BattleView {
 public:
  // Looks at the battle again; `frame` paces the full look at the tiles.
  void look(vx::World& world, int64_t frame);

  Ground ground(int cx, int cy) const;
  // One of the cells of the base's wall (a shot into them opens the base).
  bool baseWall(int cx, int cy) const;

  const std::optional<TankSight>& own(int id) const { return own_[static_cast<size_t>(id & 1)]; }
  const std::vector<TankSight>& enemies() const { return enemies_; }
  const std::vector<ShellSight>& enemyShells() const { return enemyShells_; }
  const std::optional<ItemSight>& item() const { return item_; }
  std::optional<vx::Vec2> base() const { return base_; }

 private:
  struct TileRef {
    vx::Ref<vx::Object> tile;
    int cell;
    Ground kind;
  };
  void lookAtTiles(vx::World& world);
  void forgetFallenTiles();
  void setGround(int cell);

  std::array<Ground, kCells * kCells> ground_{};
  std::array<uint8_t, kCells * kCells> bricks_{};  // standing tiles of each kind per cell
  std::array<uint8_t, kCells * kCells> rocks_{};
  std::array<bool, kCells * kCells> water_{};
  std::array<bool, kCells * kCells> wall_{};
  std::vector<TileRef> breakable_;
  int64_t lastFullLook_ = -1000;
  vx::Ref<vx::Object> baseObject_;  // gone: a new level, look at every tile again
  struct Layers {
    int brick = -1, rock = -1, water = -1, base = -1, playerTank = -1, botTank = -1, botShell = -1, item = -1;
  } layers_;

  std::array<std::optional<TankSight>, 2> own_;
  std::vector<TankSight> enemies_;
  struct Track {
    int id;
    vx::Vec2 at;
    int still;
    bool appearing;
    int64_t firedAt;  // the look that saw its last shell leave its gun
    int64_t readyAt;  // the look from which its gun may fire at us (it loads from its appearing on)
    int gunDelay;     // frames its gun takes to load after a shot at us (the rule for its type)
  };
  // Which enemy fired the shells not seen at the last look, and what that tells of its gun.
  void seeNewShells(int64_t frame);
  std::vector<Track> tracks_, lastTracks_;  // where each enemy stood at the last look
  std::vector<ShellSight> enemyShells_;
  std::vector<vx::Ref<vx::Object>> shellObjects_, lastShellObjects_;  // by enemyShells_ index
  std::vector<bool> newShell_;  // by enemyShells_ index
  std::optional<ItemSight> item_;
  std::optional<vx::Vec2> base_;
};

}  // namespace autopilot
