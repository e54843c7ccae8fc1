/*
 * Shows the number of lives and blinks it through a repeating call that cancels itself.
 */
#include "game/battle/LiveManager.h"

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Label.h"

void LiveManager::onCreate() { text = get<vx::Label>(); }

void LiveManager::onStart() { SetLiveNum(liveNum); }

void LiveManager::SetLiveNum(int num) {
  liveNum = num;
  if (text) text->setText(std::to_string(num));
}

void LiveManager::Flip() { invokeRepeating([this] { flip(); }, 0.1f, 0.2f); }

void LiveManager::flip() {
  isRender = !isRender;
  if (text) text->setVisible(isRender);
  // Adds one frame's time per call, not the 0.2 s between calls: at 0.016 s a frame, blinking
  // takes 13 calls, about 2.5 s.
  timeFlipCounter += world().time().deltaTime;
  if (timeFlipCounter >= timeFlip) {
    timeFlipCounter = 0;
    if (text) text->setVisible(true);
    cancelInvokes();  // every blinking under way, not only this one
  }
}
