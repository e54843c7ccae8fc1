#pragma once
// How the game wants its window shown: full screen, vsync, and pixel-exact scaling (the picture
// only at whole multiples of the art's size, letter-boxed around). The game sets it; the window
// backend applies it whenever it changes and reports a change it made itself (a full-screen
// key) the same way, so whoever keeps the settings hears of both. Headless, nothing applies it.
// One per world: world.service<platform::Display>().
#include <cstdint>
#include <functional>

#include "engine/core/Service.h"

namespace vx::platform {

struct DisplaySettings {
  bool fullscreen = false;
  bool vsync = true;
  bool pixelExact = false;
  bool operator==(const DisplaySettings&) const = default;
};

class Display : public Service {
 public:
  using Listener = std::function<void(const DisplaySettings&)>;

  const DisplaySettings& settings() const { return settings_; }
  // Counts the changes, so a backend applies each once.
  uint64_t revision() const { return revision_; }
  // A change is counted and told to the listener; setting what is already there does nothing.
  void set(const DisplaySettings& settings);
  // Takes the settings without telling the listener (loading what was kept).
  void load(const DisplaySettings& settings);
  void setListener(Listener listener) { listener_ = std::move(listener); }

 private:
  DisplaySettings settings_;
  uint64_t revision_ = 0;
  Listener listener_;
};

}  // namespace vx::platform
