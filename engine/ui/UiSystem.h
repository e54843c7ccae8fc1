#pragma once
// The UI's state that is not in any one control: the screen size, the current selection,
// navigation and submit, modal panels, and the routing of pointers (mouse, touches) to
// controls and drag handlers. One per world: world.service<UiSystem>().
// Menu actions (UiActions: the keyboard and gamepads from the start, more sources later)
// drive the selection once a frame after the behaviours' updates: a move navigates, submit
// clicks, cancel is left to the screens (each screen's Back has rules of its own).
// Screen points are pixels with the origin top-left and y growing downward.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Service.h"
#include "engine/render/Color.h"
#include "engine/ui/UiActions.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiTree.h"

namespace vx {

class FocusScope;
class GridLayout;
class Object;
class World;

// How the selected control is marked: a picture (nine-part) laid `padding` canvas units
// outside the control's rectangle, or, without a picture, four bars `thickness` units wide.
struct SelectionFrameStyle {
  std::string sprite = "ui_select_frame";
  Color color{1, 1, 1, 1};
  float padding = 6;
  float thickness = 3;
  bool shown = true;
};

class UiSystem : public Service {
 public:
  ServicePhase phase() const override { return ServicePhase::Ui; }
  explicit UiSystem(World& world);

  // What the UI is laid out on. Backends set it (and each camera's screen size) to the
  // size they render into; default 1280 x 720.
  Vec2 screenSize() const { return screenSize_; }
  void setScreenSize(Vec2 pixels);

  // --- menu actions ---
  // This frame's actions (read from their sources on the first call of a frame).
  UiActions& actions();
  // Whether the actions move the selection and submit (on by default).
  bool actionsDriveSelection() const { return actionsDrive_; }
  void setActionsDriveSelection(bool on) { actionsDrive_ = on; }
  // Convenience for screens: cancel (Escape, Back, a pad's back button) pushed this frame.
  bool cancelPressed() { return actions().pressed(UiAction::Cancel); }

  // --- selection ---
  // Any object may be selected; nullptr clears the selection. While a modal panel is open,
  // an object outside it is kept as the selection to return to when the panel closes.
  void select(Object* object);
  // nullptr once the selected object is destroyed or inactive (the selection is then cleared).
  Object* selected() const;
  // The control on the selected object, if it has one.
  Selectable* selectedControl() const;
  // Controls that can take the selection now, in draw order.
  std::vector<Selectable*> selectables() const;

  // Moves the selection to the neighbour in `dir`, or lets the selected control use the
  // move (a slider steps left and right). False when nothing changed hands or stepped.
  // Without a selection nothing happens.
  bool navigate(NavDirection dir);
  // The control an explicit neighbour or the spatial search finds from `from` in `dir`;
  // only controls on screen that can take the selection are considered.
  Object* findNeighbour(const Object& from, NavDirection dir) const;
  // Clicks the selected button or flips the selected toggle; false if there was nothing to submit.
  bool submit();

  // --- modal panels ---
  // The open panel that owns the selection now, or nullptr.
  FocusScope* modalScope();
  // Whether an object may take the selection or a pointer with the panels open now.
  bool reachable(const Object& o);

  // --- the selection frame ---
  const SelectionFrameStyle& selectionFrame() const { return frameStyle_; }
  void setSelectionFrame(SelectionFrameStyle style) { frameStyle_ = std::move(style); }

  // --- pointers (id: which finger; the mouse is one pointer) ---
  // Presses the topmost control or drag handler under the point (selecting a control).
  void pointerDown(int id, Vec2 screen);
  // Drags whatever that pointer pressed; a pointer that is not down does nothing.
  void pointerMove(int id, Vec2 screen);
  // Releases it: a control pressed and released inside is clicked; dragging off cancels.
  void pointerUp(int id, Vec2 screen);
  // Forgets every press without clicking (a scene switch does this).
  void cancelPointers();
  bool isPointerDown(int id) const { return presses_.count(id) != 0; }
  // The topmost object under the point that catches pointers, or nullptr.
  Object* hitTest(Vec2 screen) const;

  void lateFrame(World& world) override;
  void beforeSceneLoad(World& world) override { (void)world; cancelPointers(); }

  // Selectables register themselves to have their visuals refreshed every frame; grids to be
  // arranged, modal panels to be watched.
  void addControl(Selectable* control) { controls_.emplace_back(control); }
  void addGrid(GridLayout* grid);
  void addScope(FocusScope* scope);

 private:
  struct Press {
    Ref<Object> target;        // the object that owns this pointer until it lifts
    Ref<Selectable> control;   // its control, if it has an interactable one
    Vec2 pressedAt, last;
    bool inside = true;        // counted in the control's pressed state
  };
  enum class Phase { Press, Drag, Release };
  static bool catchesPointer(const Object& o);
  static Object* receiverOf(Object* hit);
  static void deliver(const Press& press, int id, Vec2 screen, Vec2 delta, bool inside, Phase phase);
  static void releasePressCount(Press& press);

  // Notices panels that opened or closed since the last look, moving the selection.
  void syncScopes();
  const FocusScope* openScope() const;
  void applyActions();
  Object* firstSelectableIn(const FocusScope& scope) const;

  World& world_;
  Vec2 screenSize_{1280, 720};
  UiActions actions_;
  bool actionsDrive_ = true;
  SelectionFrameStyle frameStyle_;
  std::vector<Ref<GridLayout>> grids_;
  std::vector<Ref<FocusScope>> scopes_;
  int64_t scopeSeq_ = 0;
  std::vector<FocusScope*> scopeOrder_, scopeDrawn_;  // syncScopes' scratch lists
  mutable Ref<Object> selected_;
  std::map<int, Press> presses_;
  std::vector<Ref<Selectable>> controls_;
};

}  // namespace vx
