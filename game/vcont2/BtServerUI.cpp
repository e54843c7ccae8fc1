/*
 * Builds the pairing panel as a template and runs it while it is shown. Opening it advertises the
 * host, and onUpdate then reads the link's phone list at intervals to write the list, any link
 * problem and the status line, whose text blinks through its alpha. A remote fire press or an
 * accepted click on Play goes through startGame, which releases the link's callbacks and loads the
 * menu scene. The status label is shared by the connection texts, the ping replies and the Play
 * error, so m_bIsPinged and iFrameCountErrClick decide when onUpdate may overwrite it.
 */
#include "game/vcont2/BtServerUI.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/runtime/Context.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiSystem.h"
#include "game/input/GamepadConfig.h"
#include "game/vcont2/NWInfo.h"
#include "game/vcont2/PadAddressView.h"
#include "game/vcont2/ScreenParts.h"
#include "game/vcont2/VController.h"

namespace vcont2 {

namespace {

constexpr const char* kMenuScene = "Menu";
// Counted in updates, not seconds: at 60 updates a second it is a little under 7 seconds.
constexpr int kErrorFrames = 400;
constexpr const char* kNoPhoneError = "Error!!!\nTo Play: Please Connect One or More Mobile as Controllers First";

void setText(const vx::Ref<vx::Label>& l, const std::string& text) {
  if (vx::Label* label = l.get()) label->setText(text);
}

}  // namespace

void BtServerUI::onCreate() {
  registerInstance();
  // setStatusAlpha builds each colour from this one, so the blinking changes the alpha and leaves
  // the hue as it was.
  if (vx::Label* l = StatusConnText.get()) colorOrigStatusConnText = l->color();
  NWInfo::init(world());
  NWInfo::instance->StartServer();
  setText(DebugText, "");
  setText(StatusConnText, "");
  // Kept once as the format, because Do_OnEnable overwrites the label with the device name filled
  // in and needs {0} again at the next opening.
  if (vx::Label* l = InstructionText.get()) strInstructionText = l->text();
}

void BtServerUI::onDestroy() { unregisterInstance(); }

void BtServerUI::Do_OnEnable() {
  NWInfo::instance->Advertise();
  if (PadAddressView* view = PadAddress.get()) view->show();
  std::string text = strInstructionText;
  if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, DeviceName(context()));
  setText(InstructionText, text);
  // The selection is set a moment after opening, and the panel may have been hidden again by then,
  // hence the check for being active.
  invoke([this] {
    if (object().activeInHierarchy()) world().service<vx::UiSystem>().select(PlayButton.get());
  }, 0.1f);
  setText(StatusText, "");
}

void BtServerUI::onDisable() {
  if (NWInfo::instance) NWInfo::instance->StopAdvertising();
}

void BtServerUI::startGame() {
  // Both callbacks are emptied first, so the link does not go on reporting to the scene being
  // left.
  NWInfo::instance->SetStatusTextSetDebugLog({}, {});
  world().loadScene(kMenuScene);
}

void BtServerUI::setStatusAlpha(float alpha) {
  if (vx::Label* l = StatusConnText.get()) {
    vx::Color c = colorOrigStatusConnText;
    c.a = alpha;
    l->setColor(c);
  }
}

// Alpha climbs from 0 to 63/64 over 64 frames and drops back to 0: frame 32 gives 0.5, frame 64
// gives 0 again.
void BtServerUI::blink() { setStatusAlpha(static_cast<float>(iFrameCount % 64) / 64.0f); }

void BtServerUI::onUpdate() {
  if (VController::IsRemoteFire()) return startGame();
  // The lists and texts below are rebuilt on every 32nd frame; the frames between just blink. Both
  // paths must raise iFrameCount, or the panel would stop at one frame.
  if (iFrameCount % 32 != 0) {
    blink();
    ++iFrameCount;
    return;
  }
  const auto& phones = NWInfo::instance->DictFromIdName;
  std::string list;
  int n = 0;
  // The number is the phone's place in this map's order, counted afresh each time, not an index
  // read from DictFromIdIndex.
  for (const auto& [id, name] : phones) list.append("P").append(std::to_string(++n)).append("    ").append(name).append("\n");
  setText(DebugText, list);
  setText(LinkProblemText, NWInfo::instance->LinkProblem());
  // Ping replies gather in the same label, so the connection texts wait until the ping is over.
  if (!m_bIsPinged) {
    // Keeps the Play error readable for a while. After a click at frame 500 the waiting text
    // returns at frame 928, the first multiple of 32 past 900. With the start value of -300 it
    // first appears at frame 128, where the difference is 428.
    if (phones.empty() && iFrameCount - iFrameCountErrClick > kErrorFrames) setText(StatusConnText, "WAITING FOR CONNECTION !!!");
    if (phones.size() == 1) setText(StatusConnText, strConnText1);
    if (phones.size() == 2) setText(StatusConnText, strConnText2);
  }
  if (phones.empty()) blink();
  else setStatusAlpha(0);
  ++iFrameCount;
}

void BtServerUI::PlayButtonClick() {
  const vx::Label* l = StatusConnText.get();
  const std::string shown = l ? l->text() : "";
  // Either sign of a phone is enough: the connected text on the label or an entry in
  // DictFromIdIndex. During a ping the label holds other text, so the map alone decides then.
  if (shown != strConnText1 && shown != strConnText2 && NWInfo::instance->DictFromIdIndex.empty()) {
    setText(StatusConnText, kNoPhoneError);
    // Starts the time during which onUpdate leaves the error in place.
    iFrameCountErrClick = iFrameCount;
    return;
  }
  startGame();
}

void BtServerUI::PlayClick() {
  // This pings the phones and starts no game. The flag goes up before the label is emptied, so
  // onUpdate leaves the label to PingCallBack, which appends one line per reply; five seconds
  // later the connection texts may return.
  m_bIsPinged = true;
  setText(StatusConnText, "");
  NWInfo::instance->Ping(NWInfo::Guarded(this, &BtServerUI::PingCallBack));
  invoke([this] { m_bIsPinged = false; }, 5.0f);
}

void BtServerUI::PingAll() { PlayClick(); }

void BtServerUI::PingCallBack(int64_t value, const std::string& device) {
  if (vx::Label* l = StatusConnText.get()) l->setText(l->text() + std::to_string(value) + "  " + device + "\n");
}

void BtServerUI::registerTemplate(vx::World& world) {
  world.registerTemplate(kTemplate, [](vx::World& w) {
    vx::Object* root = w.create("BtServerUI");
    root->add<vx::RectLayout>()->stretch();
    // Opaque: in the TV menu it lies over the controllers panel it opens with.
    vx::Object* panel = parts::panel(w, root, "Panel", {1220, 620}, {0, 0}, {0.08f, 0.1f, 0.14f, 1});
    parts::label(w, panel, "TitleText", "Phones as Controllers", {900, 50}, {0, -270}, 40);
    auto* instruction = parts::label(w, panel, "InstructionText",
                                     "Open Varnox 2D on your phone, choose Controller and pick \"{0}\".",
                                     {900, 40}, {0, -215}, 24);
    auto* status = parts::label(w, panel, "StatusConnText", "", {900, 80}, {0, -145}, 30);
    status->setColor({1, 0.85f, 0.2f, 1});
    // Left: a phone's browser joins here; middle: the phones that joined; right: the hardware
    // pads of this device.
    auto* padAddress = PadAddressView::build(w, panel, {-405, 40});
    parts::label(w, panel, "PhonesTitle", "Phones", {300, 36}, {-60, -75}, 24);
    auto* phones = parts::label(w, panel, "DebugText", "", {300, 150}, {-60, 20}, 24, vx::TextAlign::Top);
    parts::label(w, panel, "GamepadsTitle", "Gamepads", {420, 36}, {290, -75}, 24);
    auto* ui = root->add<BtServerUI>();
    auto* pads = root->add<GamepadConfig>();
    pads->pairingPanelCopy = true;
    for (int k = 0; k < 4; ++k) {
      // The rows lie at -30, 18, 66 and 114; at 42 high, that leaves 6 between them.
      const float y = -30.0f + 48.0f * static_cast<float>(k);
      auto* pad = parts::button(w, panel, "PadButton" + std::to_string(k), "", {360, 42}, {270, y},
                                [pads, k] { pads->GamepadClicked(k); }, 20);
      pads->GamepadNamesButton.emplace_back(&pad->object());
      pads->GamepadNamesText.emplace_back(&pad->object());  // its caption is the pad's name
      pads->WhichPlayerText.emplace_back(&parts::label(w, panel, "PadPlayer" + std::to_string(k), "", {60, 42}, {490, y}, 22)->object());
    }
    auto* problem = parts::label(w, panel, "LinkProblemText", "", {720, 30}, {170, 170}, 20);
    problem->setColor({1, 0.4f, 0.35f, 1});
    auto* statusText = parts::label(w, panel, "StatusText", "", {900, 30}, {0, 200}, 18);
    // The handlers hold plain pointers to behaviours on the root, which is also the ancestor of
    // these buttons.
    auto* play = parts::button(w, panel, "PlayButton", "Play", {240, 60}, {-300, 255}, [ui] { ui->PlayButtonClick(); }, 30);
    parts::button(w, panel, "PingButton", "Ping phones", {240, 60}, {0, 255}, [ui] { ui->PingAll(); }, 24);
    auto* reset = parts::button(w, panel, "ResetButton", "Reset pads", {240, 60}, {300, 255}, [pads] { pads->ResetGamepadClicked(); }, 24);
    pads->StatusText = &statusText->object();
    pads->ResetButton = &reset->object();
    ui->InstructionText = instruction;
    ui->StatusConnText = status;
    ui->DebugText = phones;
    ui->LinkProblemText = problem;
    ui->PadAddress = padAddress;
    ui->StatusText = statusText;
    ui->PlayButton = &play->object();
    return root;
  });
}

void BtServerUI::registerScene(vx::World& world) {
  // The template may already be registered for another screen, so it is added just when absent.
  if (!world.hasTemplate(kTemplate)) registerTemplate(world);
  world.registerScene(kScene, [](vx::World& w) {
    vx::Object* canvas = parts::canvas(w);
    w.instantiateUnder(kTemplate, canvas);
  });
}

}  // namespace vcont2
