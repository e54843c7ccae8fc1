#pragma once
// The static `instance` by which others reach a behaviour that a scene has one of at a time (the
// battle controller, the input reader, the in-game menu ...). The behaviour registers itself when
// it is created and lets go when it is destroyed; a newer one that took over stays registered.
//   class GameManager : public vx::Behaviour, public RegisteredInstance<GameManager> { ... };
//   void GameManager::onCreate() { registerInstance(); ... }
//   void GameManager::onDestroy() { unregisterInstance(); ... }
template <class T>
class RegisteredInstance {
 public:
  static inline T* instance = nullptr;

 protected:
  void registerInstance() { instance = static_cast<T*>(this); }
  void unregisterInstance() {
    if (instance == static_cast<T*>(this)) instance = nullptr;
  }
};
