/*
 * Runs the front menu for both the phone and the TV scene, from creating its objects to leaving
 * for a game or quitting. build makes the host object, binds the layout's buttons to methods by
 * name and fills the widget references, which onStart then needs to set texts, visibility and the
 * first selection. After that onUpdate refreshes the ad and coin lines and sends back presses to
 * Back, which closes one layer at a time. The TV detection, the TV mode setting and the phone
 * control flag are static state shared with other screens, and together they decide what is shown
 * and which scene comes next.
 */
#include "game/screens/MainMenu.h"

#include <ctime>

#include "engine/core/ClockText.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Links.h"
#include "engine/platform/SystemInfo.h"
#include "engine/runtime/Context.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/GoogleMobileAdsBanner.h"
#include "game/ads/GoogleMobileAdsRewarded.h"
#include "game/battle/GameManager.h"
#include "game/input/DetectAndroidTV.h"
#include "game/input/GamepadConfig.h"
#include "game/progress/GameParams.h"
#include "game/progress/GlobalQV.h"
#include "game/progress/StoreKeys.h"
#include "game/screens/ButtonEvent.h"
#include "game/screens/InGameMenu.h"
#include "game/screens/MenuSettings.h"
#include "game/screens/OptionsScreen.h"
#include "game/screens/ScreenLayout.h"
#include "game/services/GPGDemo.h"
#include "game/services/ServiceScreens.h"
#include "game/vcont2/BtServerUI.h"
#include "game/vcont2/VCUtil.h"
#include "game/vcont2/VController.h"

namespace keys = game::keys;
using game::GlobalQV;
using game::LogButtonEvent;

namespace {

// The result can be null, so code that calls the label directly tests it first.
vx::Label* labelOf(const vx::Ref<vx::Object>& o) { return game::ScreenLayout::labelOf(o.get()); }
// Looks at the object's own flag only, not at its parents; an empty reference counts as hidden.
bool shown(const vx::Ref<vx::Object>& o) { return o && o->activeSelf(); }
void show(const vx::Ref<vx::Object>& o, bool on) { game::setShown(o.get(), on); }

// The cast to unsigned char is needed because toupper is undefined for negative values, which a
// plain char can hold for bytes above 127.
std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// dots(n): n full stops for n = 1 ... 5, else none.
std::string dots(int n) { return n >= 1 && n <= 5 ? std::string(static_cast<size_t>(n), '.') : ""; }

// Now as a UTC file time: 100-nanosecond ticks since 1601-01-01.
std::string fileTimeNow() {
  // With this offset the Unix epoch itself comes out as 116444736000000000.
  constexpr long long kEpochDifference = 11644473600LL;  // seconds from 1601 to 1970
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  // Nanoseconds divided by 100 give ticks, and the offset in seconds is multiplied by the ten
  // million ticks in a second, so both parts have the same unit before they are added.
  const long long ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100 + kEpochDifference * 10000000LL;
  return std::to_string(ticks);
}

}  // namespace

// An empty reference leaves the present selection alone.
void MainMenu::select(const vx::Ref<vx::Object>& o) {
  if (o) world().service<vx::UiSystem>().select(o.get());
}

void MainMenu::onCreate() {
  registerInstance();
  // The pending scene counts too, so the answer is right whether the menu is created during the
  // change of scene or after it.
  m_sbMainMenuTV = world().currentScene() == "MenuTV" || world().pendingScene() == "MenuTV";
  if (!m_sbMainMenuTV) game::GameParams::InitConfig(context().assets());  // the music object comes with the layout (build)
  // Only a stored 1 turns TV mode on. The static copy is what the rest of the menu reads, and
  // TVModeButtonClicked keeps it and the store in step.
  GlobalQV::m_sbTVMode = keys::read(context().store(), keys::kTvMode) == 1;
  vcont2::VCUtil::ResetButtons();
}

void MainMenu::onDestroy() { unregisterInstance(); }

void MainMenu::relabelTvMode() {
  game::setText(labelOf(TVModeButtonText), std::string("TV MODE: NOW ") + (GlobalQV::m_sbTVMode ? "ON" : "OFF"));
}

// Two flags steer this method: tv is what was detected, tvMode is the player's own setting. They
// are independent, so a TV can run with the mode off and a phone with it on.
void MainMenu::onStart() {
  const bool tv = DetectAndroidTV::m_sbIsTV;
  const bool tvMode = GlobalQV::m_sbTVMode;
  // What creation decides in the scene editor's order: the widgets exist only once the layout is built.
  if (!m_sbMainMenuTV && ControlTVButton) show(ControlTVButton, !tv);
  // The button is hidden in one case only: a detected TV with the mode off.
  if (TVModeButton) show(TVModeButton, !tv || tvMode);
  if (TVModeWarningGameObject) {
    // The second warning is optional and is skipped when absent; the outer test covers the first
    // one alone.
    for (auto* w : {TVModeWarningGameObject.get(), TVModeWarningGameObject2.get()}) {
      if (!w) continue;
      w->setActive(tvMode);
      if (auto* l = game::ScreenLayout::labelOf(w)) l->setText(upper(l->text()));
    }
  }
  if (TVModeButtonText) {
    relabelTvMode();
    show(TVModeButton, tvMode || !tv);
  }
  // The TV menu does not stay open without a detected TV. Returning here keeps the rest, such as
  // the ad request and the first-install record, for the menu that is loaded instead.
  if (m_sbMainMenuTV && !tv) {
    world().loadScene("Menu");
    return;
  }
  if (!m_sbMainMenuTV && GamepadConfigButtonObject) show(GamepadConfigButtonObject, !GlobalQV::m_sbPhoneControl);
  // This condition and the next are exact opposites, so one of the two contact buttons is visible
  // and the other hidden. On a TV showing the phone menu it is the first, in all other cases the
  // second.
  show(RemoveAdsButton, tv && !m_sbMainMenuTV);
  show(RemoveAdsRHSButton, !tv || m_sbMainMenuTV);
  for (auto* slot : {RemoveAdsButton.get(), RemoveAdsRHSButton.get()}) game::setText(game::ScreenLayout::labelOf(slot), upper("Contact Us"));
  // From here on MessageText2 stands for the third message widget. The old one is hidden first,
  // because its reference is lost with the assignment.
  if (!tv || tvMode) {
    show(MessageText2, false);
    MessageText2 = MessageText3;
  }
  GoogleMobileAdsBanner::InitAdmobFirstScene(world(), false);
  if (GoogleMobileAdsBanner::instance) GoogleMobileAdsBanner::instance->RequestInterstitial();
  // An empty version marks the first run. Once it is written, later starts skip the block, so the
  // version and both dates keep their first values.
  if (keys::read(context().store(), keys::kFirstInstallVer).empty()) {
    keys::write(context().store(), keys::kFirstInstallVer, game::AppVersion());
    keys::write(context().store(), keys::kFirstInstallDate, vx::clockText(std::time(nullptr), "%m/%d/%Y %I:%M:%S %p"));
    keys::write(context().store(), keys::kFirstInstallDateLong, fileTimeNow());
    keys::save(context().store());
  }
  // This is the exact opposite of the test that swapped in MessageText3, so the hint goes to the
  // layout's own MessageText2 and the swapped widget is hidden in the else branch.
  if (tv && !tvMode) {
    if (GoogleMobileAdsBanner::instance) GoogleMobileAdsBanner::instance->showBanner(false);
    // The TV menu keeps its message as the layout has it; the hint is written on the phone menu
    // only.
    if (MessageText2 && !m_sbMainMenuTV) {
      show(MessageText2, true);
      game::setText(labelOf(MessageText2),
                    GlobalQV::m_sbPhoneControl
                        ? strControllerInfo
                        : "TV Detected - Can control with Gamepad or Remote.\nGamepad Controls ->\n  (1) Press [A] btn to fire\n  (2) "
                          "Use [Select] btn on Gamepad for [<-] back btn function\n  (3) To Move: Gamepad Stick-1 [Up], [Down], "
                          "[Left], [Right]\n");
    }
  } else {
    show(MessageText2, false);
  }
  GlobalQV::SetScore(context().store(), 0);
  // The panels are closed whatever state the layout gave them, since Back decides what to close by
  // looking at which panel is shown.
  show(GamepadConfigPanelGameObject, false);
  show(OptionsPanel, false);
  show(ContactUsPanel, false);
  show(LeaderBoardsPanelGameObject, false);
  show(MainMenuObject, true);
  GlobalQV::InitHighScore(context().store());
  game::setText(labelOf(HighScoreText), "HIGH SCORE 1P: " + std::to_string(GlobalQV::GetHighScore(context().store(), false)) +
                                            " 2P: " + std::to_string(GlobalQV::GetHighScore(context().store(), true)));
  // The time scale and frame rate are set outright, so values set by an earlier scene do not carry
  // over into the menu.
  world().setTimeScale(1);
  // The version is put in front of the label's own text, so this must run once per layout; a
  // second run would add the version twice.
  if (auto* l = labelOf(CopyrightText)) l->setText(std::string("Version ") + game::AppVersion() + " " + l->text());
  world().setTargetFrameRate(30);
  // Taken before ShowGamepadStatusInfo writes to the same label. onUpdate puts this text back when
  // a pending quit is cancelled.
  if (auto* l = labelOf(MessageText)) MessageOriginal = l->text();
  levelPicked = keys::read(context().store(), keys::kLevelPicked);
  // Zero means no level was picked yet. It becomes 1 in the store as well, so startLevel reads
  // "Map 1" and not "Map 0".
  if (levelPicked == 0) {
    levelPicked = 1;
    keys::write(context().store(), keys::kLevelPicked, 1);
  }
  startLevel = "Map " + std::to_string(levelPicked);
  // The pads are matched before the status text is put together, because that text reports the
  // missing-controller flags.
  GlobalQV::MatchGamepads(context().store(), world().service<vx::Input>().joystickNames());
  ShowGamepadStatusInfo();
  select(DefaultControlGo);
  // The flag works once: it is cleared here so that the next visit opens normally.
  // OptionsButtonClick picks its own default control, so the options screen's button has to be
  // selected after it.
  if (m_sbReturnToOptions) {
    m_sbReturnToOptions = false;
    OptionsButtonClick();
    select(OptionsScreenButton);
  }
}

std::string MainMenu::BluetoothMessage() const {
  return DetectAndroidTV::m_sbIsBluetooth ? "Bluetooth Hardware Detected, Can Use Phones as Gamepads!"
                                          : "Bluetooth Hardware Missing\nCan Not Use Phones as Gamepads.\nUse GamePads which "
                                            "work with Your TV for 2P Game.";
}

// The text depends on whether pads were configured and on which menu is open. The TV menu gives
// the mail address and the Bluetooth state in both cases; the phone menu reports the two
// controllers or asks for them to be configured.
void MainMenu::ShowGamepadStatusInfo() {
  vx::Label* message = labelOf(MessageText);
  if (GlobalQV::m_sbPhoneControl) return;  // the controller phones' list takes the line
  const std::string mail = "Email us: " + game::MenuSettings::load(context().assets()).supportMail;
  std::string text;
  if (keys::read(context().store(), keys::kGamepadSet) == 1) {
    if (!m_sbMainMenuTV) {
      // One missing controller is enough to replace the ready message with the advice to configure
      // again.
      const bool missing = GlobalQV::iP1ContMissing || GlobalQV::iP2ContMissing;
      text = mail + "\nP1 Controller " + (GlobalQV::iP1ContMissing ? "disconnected" : "connected") + "; P2 Controller " +
             (GlobalQV::iP2ContMissing ? "dis-connected" : "connected") + "\n\n" +
             (missing ? "Before 2P game, click '2P Controllers / Gamepads' to re-configure" : "2-Player Game Ready to Play!!!");
    } else {
      text = mail + "\n" + BluetoothMessage();
    }
  } else if (!m_sbMainMenuTV) {
    text = mail + " | Controllers / Gamepads not configured.\n\nBefore 2P game, click '2P Controllers / Gamepads' to re-configure";
  } else {
    text = mail + "\n" + BluetoothMessage();
  }
  game::setText(message, text);
}

void MainMenu::UpdateAdStatus() {
  // Runs on every 32nd frame, about once a second at the 30 frames a second set in onStart, which
  // spares the store reads and label changes in between.
  if (iFrameCount % 32 == 0) {
    // q counts the refreshes and drives the moving dots. At frame 96 it is 3, so both lines end in
    // three dots; at frame 128 it is 4, so the ad line has none (4 % 4 = 0) and the coin line
    // four.
    const int q = iFrameCount / 32;
    if (auto* l = labelOf(AdStatusText)) {
      const bool ready = GoogleMobileAdsRewarded::VideoLoaded();
      l->setText(ready ? "AD READY" + dots(q % 4) : "NO AD AVAILABLE");
      l->setColor(ready ? vx::Color::green() : vx::Color::red());
    }
    game::setText(labelOf(CoinsText), std::to_string(keys::read(context().store(), keys::kCoins)) + " Coins Earned" + dots(q % 5));
  }
  // Counted after the test, so the very first frame already fills both lines.
  ++iFrameCount;
}

void MainMenu::onUpdate() {
  UpdateAdStatus();
  auto& ui = world().service<vx::UiSystem>();
  const auto& input = world().service<vx::Input>();
  // Back is tested before any other key. A back press is itself a key press, and in the other
  // order it would cancel the pending quit instead of confirming it.
  if (vcont2::VController::IsRemoteBack() || ui.cancelPressed()) {
    Back();
  } else if (input.anyKeyPressed()) {
    // Any other key hides the control hint, and if a quit was waiting for its second press it is
    // called off and the saved message returns.
    show(MessageText2, false);
    if (back_.pending()) {
      back_.clear();
      game::setText(labelOf(MessageText), MessageOriginal);
      LogButtonEvent(context().analytics(), "main_menu_anykey_back_cancel");
    }
  }
}

// Goes from the topmost layer down and handles one per press, so the order of the tests must
// follow what lies over what. With no panel open, the first press asks and the second one leaves.
void MainMenu::Back() {
  if (ServiceScreen::CloseTop(world())) return;  // a board or the achievements lie over the menu
  if (shown(LeaderBoardsPanelGameObject)) {
    LeaderBoardsBackButtonClicked();
  } else if (shown(ContactUsPanel)) {
    ContactUsBack();
  } else if (shown(OptionsPanel)) {
    // The volume panel lies over the options panel, so it closes first and the options stay open
    // until the next press.
    if (!m_sbMainMenuTV && InGameMenu::instance && InGameMenu::instance->GetShowMenu()) InGameMenu::instance->ShowMenu(false);
    else OptionsBack();
  } else if (shown(GamepadConfigPanelGameObject)) {
    GameConfigBack();
  } else if (back_.pending()) {
    LogButtonEvent(context().analytics(), "main_menu_back_key_quit");
    // On a TV the phone menu steps back to the TV menu, and only the TV menu quits. Elsewhere the
    // second press quits directly.
    if (DetectAndroidTV::m_sbIsTV) {
      if (!m_sbMainMenuTV) world().loadScene("MenuTV");
      else world().requestQuit();
    } else {
      world().requestQuit();
    }
  } else {
    LogButtonEvent(context().analytics(), "main_menu_back_key_press_once");
    game::setText(labelOf(MessageText), "Press [<-] again to Quit\nPress any other button to Resume");
    select(DefaultControlGo);
    // Arming is what makes the next press take the quit branch. It is given 3.0f and a callback
    // that blanks the prompt.
    back_.arm(*this, labelOf(MessageText), 3.0f, [this] { game::setText(labelOf(MessageText), ""); });
  }
}

void MainMenu::OnPlay(int n) {
  LogButtonEvent(context().analytics(), "main_menu_play_" + std::to_string(n) + "P");
  // The player count and the restart come before the change of scene, so the next screen starts
  // from the new values.
  GlobalQV::SetPlayerCount(n);
  GameManager::RestartGame(context().store());
  if (!m_sbMainMenuTV) {
    // With a single level set there is nothing to choose between, so the set picker is left out.
    world().loadScene(game::GameParams::iLevelSetCount > 1 ? "LevelSetPick" : "LevelPick");
  } else if (n == 2) {
    // From the TV menu, two players use pads: phone control is switched off and the phone menu
    // takes over, which then shows its gamepad button.
    GlobalQV::m_sbPhoneControl = false;
    world().loadScene("Menu");
  } else if (n == 1) {
    GlobalQV::m_sbPhoneControl = true;
    GamepadConfigButton();  // the pairing panel, when it is there
  }
}

void MainMenu::showMain() {
  show(MainMenuObject, true);
  select(DefaultControlGo);
}

// The TV menu leaves its main buttons visible behind the panel; the phone menu hides them.
void MainMenu::OptionsButtonClick() {
  LogButtonEvent(context().analytics(), "main_menu_options");
  if (!m_sbMainMenuTV) show(MainMenuObject, false);
  show(OptionsPanel, true);
  // The panel is shown before this test because activeInHierarchy also depends on the parents. If
  // the default control is absent or inactive, the back button is selected so that keys and pads
  // still have a starting point.
  select(OptionsDefaultGo && OptionsDefaultGo->activeInHierarchy() ? OptionsDefaultGo : OptionsBackButton);
}

// The on-screen button's way out. OptionsBack is the back key's way and logs a different event.
void MainMenu::OptionsBackButtonClick() {
  LogButtonEvent(context().analytics(), "options_back");
  show(OptionsPanel, false);
  if (!m_sbMainMenuTV) show(MainMenuObject, true);
  select(DefaultControlGo);
}

// build adds the in-game menu to the phone menu only and only if its template exists, so without
// an instance the button does nothing.
void MainMenu::OptionsVolumeButtonClick() {
  if (InGameMenu::instance) InGameMenu::instance->ShowMenu(true);
}

void MainMenu::OptionsInfoButtonClick() {
  LogButtonEvent(context().analytics(), "options_info");
  const auto& services = context().gameServices();
  // There may be no local player. Name and id are then left blank and the rest of the information
  // is still shown.
  const auto player = services.localPlayer();
  game::setText(labelOf(GPStatus), "Information\n\nLeaderboard Auth: " + std::string(services.signedIn() ? "Yes" : "No") +
                                       "\nOS: " + vx::platform::operatingSystem() + "\nDevice: " +
                                       vx::platform::deviceModel() + "\nType: " +
                                       (DetectAndroidTV::m_sbIsTV ? "TV" : "Mobile / Tablet") + "\n\nname: " +
                                       (player ? ServiceScreen::PlainName(player->name) : "") +
                                       "\nid: " + (player ? player->id : "") + "\nVer " + game::AppVersion() + " " +
                                       GlobalQV::GetBuildDateTime(context().assets()));
}

void MainMenu::OpenOptionsScreen() {
  // The options screen serves both menus, so it has to be told which one to load on its way back
  // before it opens.
  OptionsScreen::m_sstrReturnScene = m_sbMainMenuTV ? "MenuTV" : "Menu";
  world().loadScene(OptionsScreen::kScene);
}

// The argument from the layout ends the event name, which tells several contact buttons apart in
// the analytics.
void MainMenu::ContactUsButtonClick(const std::string& s1) {
  LogButtonEvent(context().analytics(), "main_menu_contactus_" + s1);
  show(ContactUsPanel, true);
  select(ContactUsDefaultGo && ContactUsDefaultGo->activeInHierarchy() ? ContactUsDefaultGo : ContactUsBackButton);
}

void MainMenu::ContactUsBackButtonClick() {
  LogButtonEvent(context().analytics(), "contactus_back");
  show(ContactUsPanel, false);
  if (!m_sbMainMenuTV) show(MainMenuObject, true);
  select(DefaultControlGo);
}

void MainMenu::ContactUsOpenWebsite() { world().service<vx::platform::Links>().open(game::MenuSettings::load(context().assets()).website); }
void MainMenu::ContactUsEmailUpdates() { world().service<vx::platform::Links>().open(game::MenuSettings::load(context().assets()).newsletter); }
void MainMenu::ContactUsFacebookPage() { world().service<vx::platform::Links>().open(game::MenuSettings::load(context().assets()).socialPage); }

void MainMenu::ContactUsEmailUs() {
  const std::string kind = DetectAndroidTV::m_sbIsTV ? "%20TV" : "%20Mobile";
  world().service<vx::platform::Links>().open("mailto:" + game::MenuSettings::load(context().assets()).supportMail + "?subject=Varnox 2d v" +
                                             game::AppVersion() + " on " + vx::platform::deviceModel() + " " + kind);
}

// On the TV menu, opening this panel also turns phone control on. On the phone menu the pad list
// picks its own default control once the panel is visible.
void MainMenu::GamepadConfigButton() {
  if (m_sbMainMenuTV) GlobalQV::m_sbPhoneControl = true;
  show(GamepadConfigPanelGameObject, true);
  if (!m_sbMainMenuTV && GamepadConfig::instance) GamepadConfig::instance->SelectDefault();
}

void MainMenu::WatchAdEarnCoinsButtonClick() {
  if (!GoogleMobileAdsRewarded::VideoLoaded()) return;
  // The reward comes through a callback, so it holds a Ref and tests it before the call instead of
  // keeping a plain pointer to the menu.
  const vx::Ref<MainMenu> self = this;
  GoogleMobileAdsRewarded::instance->showAd(GoogleMobileAdsRewarded::RewardResulVoidtDelegate([self] {
    if (self) self->GiveCoinsAdSee();
  }));
}

// Adds 50 to the stored total, so 120 becomes 170, and saves at once. The coin label follows at
// the next refresh in UpdateAdStatus.
void MainMenu::GiveCoinsAdSee() {
  keys::write(context().store(), keys::kCoins, keys::read(context().store(), keys::kCoins) + 50);
  keys::save(context().store());
}

void MainMenu::TVModeButtonClicked() {
  // The flag is flipped and saved before the detection runs again and before a scene is loaded, so
  // both work with the new setting.
  GlobalQV::m_sbTVMode = !GlobalQV::m_sbTVMode;
  keys::write(context().store(), keys::kTvMode, GlobalQV::m_sbTVMode ? 1 : 0);
  keys::save(context().store());
  if (TVModeButtonText) relabelTvMode();
  if (DetectAndroidTV::instance) {
    DetectAndroidTV::DetectAgain();
    // Changes scene only when the open menu no longer fits the setting: the phone menu with the
    // mode now on, or the TV menu with it now off.
    if (!m_sbMainMenuTV && GlobalQV::m_sbTVMode) world().loadScene("MenuTV");
    if (m_sbMainMenuTV && !GlobalQV::m_sbTVMode) world().loadScene("Menu");
  }
}

void MainMenu::ControlTVGameClicked() {
  if (world().hasScene("BtController")) world().loadScene("BtController");
  else vx::log::info("menu: the controller screen is not in this build");
}

void MainMenu::LeaderBoardsButtonClicked() {
  show(OptionsPanel, false);
  show(MainMenuObject, false);
  // The TV boards are named only for a detected TV with TV mode off; a TV with the mode on counts
  // with phones and tablets.
  const std::string target = DetectAndroidTV::m_sbIsTV && !GlobalQV::m_sbTVMode ? "Android TV" : "Phones & Tablets";
  game::setText(labelOf(LbPanelTitleText), "Showing Selected Leaderboards for " + target);
  show(LeaderBoardsPanelGameObject, true);
  select(LeaderBoardsPanelDefaultControl);
}

void MainMenu::LeaderBoardsBackButtonClicked() {
  show(LeaderBoardsPanelGameObject, false);
  show(OptionsPanel, true);
  // Reopening through the normal entry also hides the main buttons again on the phone menu and
  // selects a control, and it logs the options event once more.
  OptionsButtonClick();
}

void MainMenu::ContactUsBack() {
  LogButtonEvent(context().analytics(), "options_back_key");
  show(ContactUsPanel, false);
  showMain();
}

// Unlike OptionsBackButtonClick this shows the main buttons on both menus, through showMain.
void MainMenu::OptionsBack() {
  LogButtonEvent(context().analytics(), "options_back_key");
  show(OptionsPanel, false);
  showMain();
}

// Reached both from Back and from the layout, where it is bound under its own name.
void MainMenu::GameConfigBack() {
  LogButtonEvent(context().analytics(), "gamepad_config_back_key");
  show(GamepadConfigPanelGameObject, false);
  showMain();
}

// Order matters here: the handlers exist before the layout that uses them, and the references are
// filled before the gamepad panel and the TV menu's removals work on them.
void MainMenu::build(vx::World& world, bool tvMenu) {
  vx::Object* host = world.create(tvMenu ? "MenuTV" : "Menu");
  host->add<DetectAndroidTV>();
  auto* menu = host->add<MainMenu>();
  const vx::Ref<GPGDemo> services = host->add<GPGDemo>();
  // The handlers capture Refs and test them, so a button does nothing once its target is gone.
  const vx::Ref<MainMenu> self = menu;
  auto op = [self](void (MainMenu::*fn)()) { return game::operation(self, fn); };
  // The strings are the operation names used by the layout, so renaming one here unbinds its
  // button. For OnPlay the argument "2" means two players and anything else one; GamepadClicked
  // turns the first character into a number, "3" into 3, and takes no argument as 0.
  const vx::UiHandlers handlers{
      {"OnPlay", [self](const std::string& a) { if (self) self->OnPlay(a == "2" ? 2 : 1); }},
      {"OptionsButtonClick", op(&MainMenu::OptionsButtonClick)},
      {"OptionsBackButtonClick", op(&MainMenu::OptionsBackButtonClick)},
      {"OptionsVolumeButtonClick", op(&MainMenu::OptionsVolumeButtonClick)},
      {"OptionsInfoButtonClick", op(&MainMenu::OptionsInfoButtonClick)},
      {"OpenOptionsScreen", op(&MainMenu::OpenOptionsScreen)},
      {"ContactUsButtonClick", [self](const std::string& a) { if (self) self->ContactUsButtonClick(a); }},
      {"ContactUsBackButtonClick", op(&MainMenu::ContactUsBackButtonClick)},
      {"ContactUsOpenWebsite", op(&MainMenu::ContactUsOpenWebsite)},
      {"ContactUsEmailUpdates", op(&MainMenu::ContactUsEmailUpdates)},
      {"ContactUsFacebookPage", op(&MainMenu::ContactUsFacebookPage)},
      {"ContactUsEmailUs", op(&MainMenu::ContactUsEmailUs)},
      {"GamepadConfigButton", op(&MainMenu::GamepadConfigButton)},
      {"GameConfigBack", op(&MainMenu::GameConfigBack)},
      {"WatchAdEarnCoinsButtonClick", op(&MainMenu::WatchAdEarnCoinsButtonClick)},
      {"TVModeButtonClicked", op(&MainMenu::TVModeButtonClicked)},
      {"ControlTVGameClicked", op(&MainMenu::ControlTVGameClicked)},
      {"LeaderBoardsButtonClicked", op(&MainMenu::LeaderBoardsButtonClicked)},
      {"LeaderBoardsBackButtonClicked", op(&MainMenu::LeaderBoardsBackButtonClicked)},
      {"GamepadClicked", [](const std::string& a) { if (GamepadConfig::instance) GamepadConfig::instance->GamepadClicked(a.empty() ? 0 : a[0] - '0'); }},
      {"ResetGamepadClicked", [](const std::string&) { if (GamepadConfig::instance) GamepadConfig::instance->ResetGamepadClicked(); }},
      {"OnShowLeaderSpecificBoard", [services](const std::string& a) {
         // Exactly one digit is accepted: "7" gives board 7, while "12", a letter or an empty
         // argument gives -1.
         if (services) services->OnShowLeaderSpecificBoard(a.size() == 1 && a[0] >= '0' && a[0] <= '9' ? a[0] - '0' : -1);
       }},
      {"OnShowAchievements", [services](const std::string&) { if (services) services->OnShowAchievements(); }},
  };
  // Both menus use the same "Menu" layout. The three buttons listed here are the fallback set:
  // they bring the game and the options within reach through the same handlers.
  const game::ScreenLayout screen(world, "Menu", handlers,
                                  {{"1 PLAYER", "OnPlay", "1"}, {"2 PLAYERS", "OnPlay", "2"}, {"OPTIONS", "OptionsButtonClick", ""}});
  if (vx::Object* root = screen.root()) {
    root->setParent(host, false);
    // The music and the in-game menu's panel (the volume panel here), last on the menu's
    // canvas, so the panel lies over everything.
    if (!tvMenu && world.hasTemplate(InGameMenu::kTemplate))
      menu->BackGroundMusicPrefabGo = world.instantiateUnder(InGameMenu::kTemplate, root);
  }
  // Each field is looked up under its own name. A name the layout lacks leaves an empty reference,
  // which is why onStart tests many of them before use.
  auto field = [&](vx::Ref<vx::Object>& f, const char* name) { f = screen.get(name); };
  field(menu->DefaultControlGo, "DefaultControlGo");
  // The fallback name is the operation followed by its argument, so this is the one-player button.
  if (!menu->DefaultControlGo) menu->DefaultControlGo = screen.get("OnPlay1");
  field(menu->ControlTVButton, "ControlTVButton");
  field(menu->CopyrightText, "CopyrightText");
  field(menu->MessageText, "MessageText");
  field(menu->MessageText2, "MessageText2");
  field(menu->MessageText3, "MessageText3");
  field(menu->HighScoreText, "HighScoreText");
  field(menu->MainMenuObject, "MainMenuObject");
  field(menu->OptionsPanel, "OptionsPanel");
  field(menu->ContactUsPanel, "ContactUsPanel");
  field(menu->GamepadConfigPanelGameObject, "GamepadConfigPanelGameObject");
  field(menu->LeaderBoardsPanelGameObject, "LeaderBoardsPanelGameObject");
  field(menu->OptionsBackButton, "OptionsBackButton");
  field(menu->OptionsDefaultGo, "OptionsDefaultGo");
  field(menu->ContactUsBackButton, "ContactUsBackButton");
  field(menu->ContactUsDefaultGo, "ContactUsDefaultGo");
  field(menu->LeaderBoardsPanelDefaultControl, "LeaderBoardsPanelDefaultControl");
  field(menu->GPStatus, "GPStatus");
  field(menu->TVModeButton, "TVModeButton");
  field(menu->TVModeButtonText, "TVModeButtonText");
  field(menu->RemoveAdsButton, "RemoveAdsButton");
  field(menu->RemoveAdsRHSButton, "RemoveAdsRHSButton");
  field(menu->GamepadConfigButtonObject, "GamepadConfigButtonObject");
  field(menu->TVModeWarningGameObject, "TVModeWarningGameObject");
  field(menu->TVModeWarningGameObject2, "TVModeWarningGameObject2");
  field(menu->AdStatusText, "AdStatusText");
  field(menu->CoinsText, "CoinsText");
  field(menu->LbPanelTitleText, "LbPanelTitleText");
  field(menu->VolumeOptionsButton, "VolumeOptionsButton");
  field(menu->OptionsScreenButton, "OptionsScreenButton");
  if (vx::Object* panel = menu->GamepadConfigPanelGameObject.get(); panel && tvMenu) {
    // On a TV the controllers panel is where phones pair: the pairing panel opens with it
    // (and advertises while it is open).
    if (vx::Object* frame = screen.get("GamepadConfigPanelGameObjectFrame")) world.destroy(frame);
    if (world.hasTemplate(vcont2::BtServerUI::kTemplate)) world.instantiateUnder(vcont2::BtServerUI::kTemplate, panel);
  } else if (panel) {
    auto* pads = panel->add<GamepadConfig>();
    // Stops at the first missing number, so the layout must number its pad buttons from 0 without
    // gaps. The three lists grow together and one index fits all of them.
    for (int k = 0;; ++k) {
      vx::Object* b = screen.get("PadButton" + std::to_string(k));
      if (!b) break;
      pads->GamepadNamesButton.emplace_back(b);
      pads->GamepadNamesText.emplace_back(b);  // its caption is the pad's name
      pads->WhichPlayerText.emplace_back(screen.get("PadPlayer" + std::to_string(k)));
    }
    pads->StatusText = screen.get("StatusText");
    pads->BackButton = screen.get("GamepadConfigBackButton");
    pads->ResetButton = screen.get("GamepadResetButton");
    pads->DebugText = screen.get("DebugText");
    // Needs MainMenuObject to be filled in already, so it must stay below the field lookups.
    pads->ParentObject = menu->MainMenuObject;
  }
  if (tvMenu) {  // the TV menu has neither the leaderboards panel nor the control-a-TV button
    // The references are cleared along with the objects, so Back and onStart treat both as absent.
    for (auto* f : {&menu->LeaderBoardsPanelGameObject, &menu->ControlTVButton}) {
      if (*f) world.destroy(f->get());
      *f = nullptr;
    }
  }
}
