#pragma once
// Modal focus: a panel with a FocusScope owns the selection while it is shown. Navigation,
// submit and pointers reach only the controls inside the panel most recently shown; a
// selection asked for outside it waits until the panel closes. Opening selects the panel's
// first control (or the one set here) unless one inside is already selected; closing gives
// the selection back to what had it before, unless something was selected meanwhile.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vx {

class Object;

class FocusScope : public Behaviour {
 public:
  // The control selected when the panel opens; unset, the first one inside in draw order.
  void setFirstSelected(Object* control) { first_ = control; }
  Object* firstSelected() const { return first_.get(); }
  // Whether `o` lies in this panel's tree.
  bool contains(const Object& o) const;

 protected:
  void attached() override;

 private:
  friend class UiSystem;
  Ref<Object> first_;
  Ref<Object> returnTo_;  // the selection to give back on closing
  int64_t openedSeq_ = 0;  // order of opening; 0 while closed
};

}  // namespace vx
