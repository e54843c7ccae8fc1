// The stored gamepad assignment, by name, turned back into joystick indexes at every menu
// start: the list's order can change between runs.
#include <algorithm>
#include <cctype>

#include "game/progress/GlobalQV.h"
#include "game/progress/StoreKeys.h"

namespace game {
namespace {

std::string trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// The cast to unsigned char is needed because toupper is undefined for negative values, which
// non-ASCII bytes can have in a plain char.
std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

// Both indexes start at -1 and are set only by an exact match of trimmed names; an empty stored
// name matches nothing. The missing flags tell afterwards which player has no pad.
void GlobalQV::MatchGamepads(vx::Store& store, const std::vector<std::string>& joystickNames) {
  const std::string name1 = trimmed(keys::read(store, keys::gamepadName(1)));
  const std::string name2 = trimmed(keys::read(store, keys::gamepadName(2)));
  iP1ControllerIndex = iP2ControllerIndex = -1;
  bP1XiaomiRC = bP2XiaomiRC = false;
  const std::string remote = upper(strXiaomiRCName);
  // Only the start of the name has to match, in either case of letters. Player 1 is tested first,
  // and at most one player gets the flag.
  if (upper(name1).rfind(remote, 0) == 0) bP1XiaomiRC = true;
  else if (upper(name2).rfind(remote, 0) == 0) bP2XiaomiRC = true;
  aJoyStickNames.clear();
  for (const auto& n : joystickNames) aJoyStickNames.push_back(trimmed(n));
  iP1ContMissing = iP2ContMissing = false;
  const int count = static_cast<int>(aJoyStickNames.size());
  for (int i = 0; i < count && iP1ControllerIndex < 0; ++i)
    if (!name1.empty() && aJoyStickNames[static_cast<size_t>(i)] == name1) iP1ControllerIndex = i;
  if (iP1ControllerIndex >= 0) {
    // The stored number is refreshed only on a match; for a missing pad it keeps its last value.
    keys::write(store, keys::gamepadNum(1), iP1ControllerIndex);
    keys::save(store);
  } else {
    iP1ContMissing = true;
  }
  // Player 1's pad is left out, so two pads with the same name are shared: index 0 goes to player
  // 1 and index 1 to player 2.
  for (int j = 0; j < count && iP2ControllerIndex < 0; ++j)
    if (j != iP1ControllerIndex && !name2.empty() && aJoyStickNames[static_cast<size_t>(j)] == name2) iP2ControllerIndex = j;
  if (iP2ControllerIndex >= 0) {
    keys::write(store, keys::gamepadNum(2), iP2ControllerIndex);
    keys::save(store);
  } else {
    iP2ContMissing = true;
  }
}

}  // namespace game
