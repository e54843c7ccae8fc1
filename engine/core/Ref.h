#pragma once
// Handles that know when their target is gone. Objects and components carry a lifetime
// token; a Ref holds a weak copy of it, so a Ref to a destroyed thing reads as empty
// instead of dangling.
#include <memory>

namespace vx {

class Lifetime {
 public:
  Lifetime() : token_(std::make_shared<char>(0)) {}
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;
  virtual ~Lifetime() = default;

  std::weak_ptr<void> lifetimeToken() const { return token_; }

 protected:
  // Ends every Ref now, ahead of the destructor (used when removal is queued).
  void endLifetime() { token_.reset(); }

 private:
  std::shared_ptr<char> token_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target) : ptr_(target) {  // NOLINT: implicit from a pointer, like a pointer
    if (target) token_ = target->lifetimeToken();
  }
  template <class U>
  Ref(const Ref<U>& other) : Ref(other.get()) {}  // NOLINT: derived to base

  T* get() const { return token_.expired() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  void reset() { *this = Ref(); }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<void> token_;
};

}  // namespace vx
