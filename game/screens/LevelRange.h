#pragma once
// What the pickers may offer, whatever the store holds: a level set that exists, a level count
// from the configuration, an unlock inside the set. Stored values out of range are clamped here.
namespace vx {
class Context;
}

namespace game {

class LevelRange {
 public:
  // The stored level set, clamped to the sets there are.
  static int currentSet(const vx::Context& context);
  // "level_set<set>_count" of the configuration (default 1), at least 1.
  static int levelCount(const vx::Context& context, int set);
  // The set's unlock record (or `byDefault`), clamped to 1 ... levelCount(set).
  static int highestUnlocked(const vx::Context& context, int set, int byDefault);
};

}  // namespace game
