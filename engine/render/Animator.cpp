/*
 * Turns parameters and elapsed time into a sheet frame for the object's FrameTarget. Each frame
 * AnimatorSystem calls advance(), which compares choose() with lastChoice_, enters a state when
 * the choice changes, adds the time, follows next at the end of a non-looping state and shows the
 * result. Setting a parameter only stores it; its effect waits for the next advance(). States may
 * be given before the component is attached: show() does nothing until attached() registers the
 * animator and draws the first frame.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/FrameTarget.h"
#include "engine/render/SpriteLibrary.h"

namespace vx {

bool AnimCondition::holds(int actual) const {
  switch (op) {
    case Op::Equal: return actual == value;
    case Op::NotEqual: return actual != value;
    case Op::Greater: return actual > value;
    case Op::GreaterOrEqual: return actual >= value;
    case Op::Less: return actual < value;
    case Op::LessOrEqual: return actual <= value;
  }
  return false;
}

void Animator::setStates(std::vector<AnimState> states) {
  states_ = std::move(states);
  current_ = -1;
  // When no conditions hold, state 0 is entered as a fallback but lastChoice_ stays -1, so the
  // first real choice later still counts as a change.
  lastChoice_ = choose();
  if (lastChoice_ >= 0) enter(lastChoice_);
  else if (!states_.empty()) enter(0);
}

void Animator::addState(AnimState state) {
  states_.push_back(std::move(state));
  // Only the first state goes through setStates(), which starts it. Later ones are just appended,
  // leaving the current state and its time alone until advance() chooses again.
  if (current_ < 0) setStates(std::move(states_));
}

void Animator::setInt(std::string_view name, int value) {
  auto it = params_.find(name);
  if (it == params_.end()) params_.emplace(std::string(name), value);
  else it->second = value;
}

int Animator::getInt(std::string_view name) const {
  auto it = params_.find(name);
  return it == params_.end() ? 0 : it->second;
}

// Leaves lastChoice_ alone, which is what makes a manual switch last: if the conditions chose
// state 0 and play() enters state 2, advance() still gets 0, sees no change and stays in 2.
bool Animator::play(std::string_view state) {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == state) {
      enter(static_cast<int>(i));
      return true;
    }
  log::warn("animator has no state '", state, "'");
  return false;
}

const std::string& Animator::currentState() const {
  static const std::string none;
  return current_ < 0 ? none : states_[static_cast<size_t>(current_)].name;
}

const std::string& Animator::spriteName() const {
  static const std::string none;
  return current_ < 0 ? none : states_[static_cast<size_t>(current_)].sprite;
}

float Animator::normalizedTime() const {
  if (current_ < 0) return 0;
  const auto& s = states_[static_cast<size_t>(current_)];
  const float fps = fpsOf(s);
  if (fps <= 0) return 0;
  // With 4 frames at 8 fps, 0.75 s gives 0.75 * 8 / 4 = 1.5 plays.
  return static_cast<float>(time_ * fps / framesOf(s));
}

int Animator::frame() const {
  if (current_ < 0) return 0;
  const auto& s = states_[static_cast<size_t>(current_)];
  const float fps = fpsOf(s);
  if (fps <= 0) return s.firstFrame;
  const int count = framesOf(s);
  // A hair of slack so that frame boundaries reached by summing 1/30 s steps count as reached.
  const int played = static_cast<int>(std::floor(time_ * fps + 1e-6));
  // With firstFrame 2, count 4 and 5 frames played, a loop shows 2 + 5 % 4 = 3, while a one-shot
  // holds its last frame, 2 + 3 = 5.
  return s.firstFrame + (s.loop ? played % count : std::min(played, count - 1));
}

void Animator::advance(float seconds) {
  if (states_.empty()) return;
  const int choice = choose();
  if (choice != lastChoice_) {
    lastChoice_ = choice;
    // A chosen state that is already current, through play() or next, is not restarted.
    if (choice >= 0 && choice != current_) enter(choice);
  }
  if (current_ < 0) return;
  time_ += std::max(0.0f, seconds);
  const auto& s = states_[static_cast<size_t>(current_)];
  // The slack absorbs rounding in the summed time. A state with no speed has normalizedTime() 0
  // and so never moves on to next. Time past the end is dropped, because enter() starts the next
  // state at 0.
  if (!s.loop && !s.next.empty() && normalizedTime() >= 1.0f - 1e-6f) {
    // An unknown next state is logged by play(); forget it so it is not asked for again.
    if (!play(s.next)) states_[static_cast<size_t>(current_)].next.clear();
  }
  show();
}

void Animator::attached() {
  // Must be set before show(), which returns early without it, as library() also does.
  attachedToWorld_ = true;
  world().service<AnimatorSystem>().add(this);
  show();
}

// List order is priority. A state without conditions always matches, so states listed after it can
// be reached only through play() or next.
int Animator::choose() const {
  for (size_t i = 0; i < states_.size(); ++i) {
    const auto& when = states_[i].when;
    if (std::all_of(when.begin(), when.end(), [&](const AnimCondition& c) { return c.holds(getInt(c.parameter)); }))
      return static_cast<int>(i);
  }
  return -1;
}

void Animator::enter(int index) {
  current_ = index;
  time_ = 0;
  show();
}

const SpriteLibrary* Animator::library() const {
  return attachedToWorld_ ? world().findService<SpriteLibrary>() : nullptr;
}

// The result is at least 1, since normalizedTime() and frame() divide by it. On a sheet of 8
// frames, firstFrame 6 leaves 2 and firstFrame 9 still gives 1.
int Animator::framesOf(const AnimState& s) const {
  if (s.frameCount > 0) return s.frameCount;
  if (const auto* lib = library())
    if (const auto* sheet = lib->find(s.sprite)) return std::max(1, sheet->frames - s.firstFrame);
  return 1;
}

// A result of 0 marks a still state, for which frame() returns firstFrame whatever the time.
float Animator::fpsOf(const AnimState& s) const {
  if (s.fps > 0) return s.fps;
  if (const auto* lib = library())
    if (const auto* sheet = lib->find(s.sprite)) return sheet->fps;
  return 0;
}

void Animator::show() {
  if (!attachedToWorld_ || current_ < 0) return;
  if (auto* target = object().get<FrameTarget>()) target->showFrame(spriteName(), frame());
}

// ---------------------------------------------------------------- JSON

namespace {

bool parseOp(const std::string& text, AnimCondition::Op& op) {
  using Op = AnimCondition::Op;
  static const std::pair<const char*, Op> ops[] = {{"==", Op::Equal},        {"!=", Op::NotEqual},
                                                   {">", Op::Greater},       {">=", Op::GreaterOrEqual},
                                                   {"<", Op::Less},          {"<=", Op::LessOrEqual}};
  for (const auto& [name, value] : ops)
    if (text == name) {
      op = value;
      return true;
    }
  return false;
}

// Throws when a name or parameter is absent, a type is wrong or an operator is unknown;
// loadStates() catches it.
AnimState parseState(const nlohmann::json& j) {
  AnimState s;
  s.name = j.at("name").get<std::string>();
  s.sprite = j.value("sprite", std::string{});
  s.firstFrame = std::max(0, j.value("first", 0));
  s.frameCount = std::max(0, j.value("frames", 0));
  s.fps = j.value("fps", 0.0f);
  s.loop = j.value("loop", true);
  s.next = j.value("next", std::string{});
  for (const auto& c : j.value("when", nlohmann::json::array())) {
    AnimCondition cond;
    cond.parameter = c.at("param").get<std::string>();
    if (!parseOp(c.value("op", std::string("==")), cond.op))
      throw std::runtime_error("unknown op in a condition on '" + cond.parameter + "'");
    // Booleans become 1 or 0, matching what setBool() stores. A condition with neither op nor
    // value therefore tests for exactly 1.
    const auto& v = c.contains("value") ? c["value"] : nlohmann::json(true);
    cond.value = v.is_boolean() ? (v.get<bool>() ? 1 : 0) : v.get<int>();
    s.when.push_back(std::move(cond));
  }
  return s;
}

}  // namespace

bool Animator::loadStates(std::string_view json) {
  // With exceptions off, bad syntax yields a discarded value that is neither array nor object, so
  // it ends in the error below.
  const auto root = nlohmann::json::parse(json, nullptr, false);
  const nlohmann::json* list = nullptr;
  if (root.is_array()) list = &root;
  else if (root.is_object() && root.contains("states") && root["states"].is_array()) list = &root["states"];
  if (!list) {
    log::error("animator states: expected a JSON list or an object with \"states\"");
    return false;
  }
  // Filled apart from states_, so one malformed entry leaves the table in use untouched.
  std::vector<AnimState> states;
  try {
    for (const auto& j : *list) states.push_back(parseState(j));
  } catch (const std::exception& e) {
    log::error("animator states are malformed: ", e.what());
    return false;
  }
  setStates(std::move(states));
  return true;
}

// ---------------------------------------------------------------- system

void AnimatorSystem::lateFrame(World& world) {
  std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
  const float dt = world.time().deltaTime;
  // Indexing keeps working if add() grows the vector during the loop, where iterators could be
  // invalidated. Inactive animators receive no time and resume where they stopped.
  for (size_t i = 0; i < animators_.size(); ++i) {
    Animator* a = animators_[i].get();
    if (a && !a->object().isDestroyed() && a->object().activeInHierarchy()) a->advance(dt);
  }
}

}  // namespace vx
