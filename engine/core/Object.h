#pragma once
// A named object in the world: tag, layer, active flag, parent and children, a transform,
// and the components that give it behaviour. The world owns every object; keep a
// Ref<Object> (not a raw pointer) wherever an object may be destroyed while you hold it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace vx {

class World;

class Object : public Lifetime {
 public:
  Object(World& world, std::string name);
  ~Object() override;

  World& world() const { return *world_; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer) {
    if (layer_ == layer) return;
    layer_ = layer;
    ++changes_;
  }

  bool activeSelf() const { return active_; }
  // Its own flag and every parent's (kept up to date, not walked).
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);
  // Queued for removal at the end of the frame (or its delay has passed).
  bool isDestroyed() const { return destroyed_; }

  // --- transform: positions in world units, rotations as x/y/z angles in degrees ---
  // World values are kept until this object or a parent moves, turns or scales.
  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) {
    localPosition_ = p;
    transformChanged();
  }
  Vec3 position() const;  // world
  void setPosition(Vec3 world);
  Vec3 localRotation() const { return localEuler_; }
  void setLocalRotation(Vec3 euler);
  Vec3 rotation() const;  // world angles
  void setRotation(Vec3 euler);
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) {
    localScale_ = s;
    transformChanged();
  }
  // Rotation times scale, world space (a sprite's 2x2 draw transform is its top-left part).
  Mat3 worldLinear() const;
  Mat3 worldRotationMatrix() const;
  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;
  // Goes up whenever this object's transform, a parent's, its parent or its layer changes:
  // equal counts mean nothing of its place in the world changed.
  uint64_t changeCount() const { return changes_; }

  // --- hierarchy ---
  Object* parent() const { return parent_; }
  const std::vector<Object*>& children() const { return children_; }
  // keepWorldPosition: the object stays where it is on screen; otherwise its local values
  // are kept and it moves with the new parent.
  void setParent(Object* parent, bool keepWorldPosition = true);
  // A direct child by name, or a path of names "Panel/Button".
  Object* findChild(std::string_view path) const;
  Object* root();

  // --- components ---
  template <class T, class... Args>
  T* add(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    attach(std::move(owned));
    return raw;
  }
  template <class T> T* get() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> getAll() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // This object first, then its subtree depth first. Inactive objects are skipped
  // unless includeInactive.
  template <class T> T* getInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = get<T>()) return t;
    for (auto* child : children_)
      if (auto* t = child->getInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> getAllInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren(out, includeInactive);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Creation order among the world's objects.
  uint64_t serial() const { return serial_; }

  // Runs every handler of this name on this object's components; returns how many ran.
  int sendMessage(std::string_view name);

 private:
  friend class World;
  template <class T> void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto* child : children_) child->collectInChildren(out, includeInactive);
  }
  void attach(std::unique_ptr<Component> component);
  void detachFromParent();
  void propagateActive(bool wasActive);
  void refreshActive();
  void markDestroyed();
  // Drops the kept world values of this object and everything under it.
  void transformChanged();

  enum CacheBit : uint8_t { kPositionCached = 1, kLinearCached = 2, kRotationCached = 4 };

  World* world_;
  uint64_t serial_ = 0;
  uint64_t changes_ = 0;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  bool removing_ = false;      // its removal hooks have run (the end of a frame)
  bool live_ = false;          // components get their created hooks once live
  bool keepAcrossScenes_ = false;
  Vec3 localPosition_;
  Vec3 localEuler_;
  Mat3 localRotation_;
  Vec3 localScale_{1, 1, 1};
  Object* parent_ = nullptr;
  std::vector<Object*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  // World values as last worked out, valid by CacheBit.
  mutable uint8_t cached_ = 0;
  mutable Vec3 worldPosition_;
  mutable Mat3 worldLinear_;
  mutable Mat3 worldRotation_;
};

template <class T> T* Component::get() const { return object_->get<T>(); }

}  // namespace vx
