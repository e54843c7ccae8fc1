#pragma once
// The game services' own screens, laid over whatever screen opened them: the leaderboard (a
// board's best scores with the player's rank and the dates, switchable between the boards of
// this device kind) and the achievements. Keys, pads, touch and mouse drive their buttons; the
// screen that opened one passes its Back on (CloseTop). Names are shown as plain text.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vx {
class Object;
class World;
}  // namespace vx

// What the two screens share: built from "layouts/<name>" over the current scene, closed by
// their CLOSE button or the opener's Back.
class ServiceScreen : public vx::Behaviour {
 public:
  void Close();
  // Closes the screen opened last; false when none is open (the opener's Back goes on).
  static bool CloseTop(vx::World& world);
  static bool AnyOpen(vx::World& world);
  // A name as it is shown: control characters become spaces, at most 24 characters.
  static std::string PlainName(const std::string& name);

 protected:
  // Builds "layouts/<layout>" over the current scene with the screen's operations bound by
  // name, and puts the screen's behaviour on its root (defined beside the two screens).
  template <class Screen>
  static Screen* build(vx::World& world, const std::string& layout,
                       const std::vector<std::pair<std::string, void (Screen::*)()>>& operations);
  vx::Object* part(const std::string& name) const;
  void setPart(const std::string& name, const std::string& text) const;

 private:
  vx::Ref<vx::Object> root_;  // the screen's tree; null once closed
};

class LeaderboardScreen : public ServiceScreen {
 public:
  static constexpr int kRows = 10;
  // Opens at this board (its id); an id not of this device kind's boards opens the first one.
  static void Open(vx::World& world, const std::string& boardId);

  void ShowNextBoard();
  void ShowPreviousBoard();
  const std::string& board() const { return boards_.at(current_); }

 private:
  void show(size_t index);
  std::vector<std::string> boards_;  // this device kind's six boards
  size_t current_ = 0;
};

class AchievementsScreen : public ServiceScreen {
 public:
  static void Open(vx::World& world);

 private:
  void refresh();
};
