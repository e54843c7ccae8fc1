#pragma once
// The ads switch: the ad providers ask it before requesting or showing a video.

namespace game {

class GameGlobalsQV {
 public:
  static inline bool m_sbShowAdverts = true;
};

}  // namespace game
