#pragma once
// Where GlobalQV::SetHighScore posts a new high score. The online services install the real
// poster; every call is also kept, so it can be checked before (and without) them.
#include <functional>
#include <vector>

namespace game {

class LeaderboardHook {
 public:
  struct Post {
    int score;
    bool flag;  // passed through as the caller gave it
    bool operator==(const Post&) const = default;
  };
  using Poster = std::function<void(int score, bool flag)>;

  static void setPoster(Poster poster) { poster_ = std::move(poster); }
  static void OnAddScoreToLeaderBorad(int score, bool flag) {
    posts_.push_back({score, flag});
    if (poster_) poster_(score, flag);
  }
  static const std::vector<Post>& posts() { return posts_; }
  static void clearPosts() { posts_.clear(); }

 private:
  static inline Poster poster_;
  static inline std::vector<Post> posts_;
};

}  // namespace game
