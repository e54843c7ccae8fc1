/*
 * Runs the controller screen from permission to play. onStart either starts the search or opens
 * the permission dialog; every sixteenth frame the state is polled again, and a permission granted
 * later starts the same search through StartCodePermissionsOk. Hosts reported by the link fill
 * epId and epName, whose first epCount entries match the rows on screen, and a click on a row
 * joins that host. The link's connected flag then decides whether the discover panel or the pad is
 * shown. Callbacks go to the link through NWInfo::Guarded, and NWInfo::init in onCreate must come
 * before the other uses of the link.
 */
#include "game/vcont2/BtContSceneEvents.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Color.h"
#include "engine/runtime/Context.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/GoogleMobileAdsBanner.h"
#include "engine/platform/Links.h"
#include "game/vcont2/LinkSettings.h"
#include "game/vcont2/NWInfo.h"
#include "game/vcont2/PermissionsRationaleDialog.h"
#include "game/vcont2/ScreenParts.h"
#include "game/vcont2/WireCodes.h"

namespace vcont2 {

namespace {

void show(const vx::Ref<vx::Object>& o, bool on) {
  // An unset or dead reference is skipped, so a screen may lack this part.
  if (vx::Object* obj = o.get()) obj->setActive(on);
}

void setText(const vx::Ref<vx::Label>& l, const std::string& text) {
  if (vx::Label* label = l.get()) label->setText(text);
}

std::string withNumber(std::string format, int n) {
  // Replaces the first {0}, three characters long: "Stop ({0})" with 15 gives "Stop (15)". A
  // format without it comes back unchanged.
  if (const auto at = format.find("{0}"); at != std::string::npos) format.replace(at, 3, std::to_string(n));
  return format;
}

std::string lower(std::string s) {
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
  // plain char can hold for bytes outside ASCII.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

const char* flag(bool b) { return b ? "True" : "False"; }

}  // namespace

float BtContSceneEvents::sceneTime() const { return static_cast<float>(world().time().time); }
bool BtContSceneEvents::connected() const { return NWInfo::instance && NWInfo::instance->m_bClientConnected; }

void BtContSceneEvents::onCreate() {
  // The flag is static and outlives the screen. A refusal left from an earlier visit would make
  // updateDialog destroy the new dialog at once.
  PermissionsRationaleDialog::bDenied = false;
  NWInfo::init(world());
  NWInfo::instance->SetStatusTextSetDebugLog(NWInfo::Guarded(this, &BtContSceneEvents::SetStatusText),
                                             NWInfo::Guarded(this, &BtContSceneEvents::Debug_Log));
  NWInfo::instance->StartClient();
  // The label's text is kept as the format before the countdown overwrites it; read later, it
  // would no longer hold {0}.
  if (vx::Label* l = SearchInterruptText.get()) strInterruptText = l->text();
}

void BtContSceneEvents::onStart() {
  PermissionsRationaleDialog::CheckPermissionGot(context().device());
  // Remembered so that everySixteenthFrame reacts just to a permission that arrives later and does
  // not start the search a second time.
  m_bPermGotPrevious = PermissionsRationaleDialog::bPermissionGot;
  if (PermissionsRationaleDialog::bPermissionGot) {
    NWInfo::instance->StartClient();
    StartCodePermissionsOk();
  } else {
    ShowBtControls(false);
    PermFlowStart();
  }
}

void BtContSceneEvents::onDestroy() {
  // The keys navigate menus again once this screen is gone.
  world().service<vx::UiSystem>().setActionsDriveSelection(true);
}

void BtContSceneEvents::PermFlowStart() {
  if (!PermissionsRationaleDialog::bPermissionGot) dialog = world().create("PermissionsDialog");
}

// Carries the dialog through its life, one step per frame: the object made by PermFlowStart gets
// its behaviour on a later update, and once the permission is granted or refused it is destroyed
// and the reference cleared.
void BtContSceneEvents::updateDialog() {
  vx::Object* d = dialog.get();
  if (!d) return;
  const bool settled = PermissionsRationaleDialog::bPermissionGot || PermissionsRationaleDialog::bDenied;
  if (settled) {
    world().destroy(d);
    dialog.reset();
  } else if (!d->get<PermissionsRationaleDialog>()) {
    d->add<PermissionsRationaleDialog>();
  }
}

void BtContSceneEvents::StartCodePermissionsOk() {
  NWInfo::instance->StartClient();
  hideHostButtons();
  StartDiscovery();
  fSearchStart = sceneTime();
}

void BtContSceneEvents::hideHostButtons() {
  for (auto& b : EndPointNameButton) show(b, false);
}

void BtContSceneEvents::StartDiscovery() {
  if (m_bDisc) NWInfo::instance->StopDiscovery();
  hideHostButtons();
  // The old ids and names stay in the arrays but no longer count, since the loops over them stop
  // at epCount.
  epCount = 0;
  ShowDiscoveryButtonFlow();
  NWInfo::instance->StartDiscovery(NWInfo::Guarded(this, &BtContSceneEvents::EndPointFound),
                                   NWInfo::Guarded(this, &BtContSceneEvents::EndPointLost));
  fSearchStart = sceneTime();
  m_bDisc = true;
}

void BtContSceneEvents::ShowDiscoveryButtonFlow() {
  setText(SearchInterruptText, withNumber(strInterruptText, iDiscoverySearchTime));
  SetSearchInterruptUI(true);
  stopRoutines();  // a search started again restarts its countdown
  startRoutine(Countdown());
}

void BtContSceneEvents::SetSearchInterruptUI(bool visible) {
  show(SearchInterruptButton, visible);
  // The interrupt button and these four are shown in turn: while the countdown runs, it alone is
  // offered.
  for (auto* b : {&StopDiscButton, &DisconnectButton, &JoinButton, &StartDiscoveryButton}) show(*b, !visible);
}

vx::Routine BtContSceneEvents::Countdown() {
  bDiscoverySearch = true;
  for (int n = iDiscoverySearchTime; n >= 0 && bDiscoverySearch; --n) {
    SetSearchInterruptUI(true);
    setText(SearchInterruptText, withNumber(strInterruptText, n));
    for (int k = 0; k < 10 && bDiscoverySearch; ++k) co_await vx::waitSeconds(0.1f);
  }
  SetSearchInterruptUI(false);
}

void BtContSceneEvents::SearchInterruptClick() {
  NWInfo::instance->StopDiscovery();
  // Countdown sees this at its next check, leaves its loops and brings the other buttons back.
  bDiscoverySearch = false;
  m_bDisc = false;
}

void BtContSceneEvents::StopDiscovery() {
  NWInfo::instance->StopDiscovery();
  m_bDisc = false;
}

void BtContSceneEvents::Disconnect() { NWInfo::instance->DisconnectClient(); }
void BtContSceneEvents::JoinAsController() { NWInfo::instance->JoinAsController("", {}); }

void BtContSceneEvents::BackButtonPressed() {
  Debug_Log("Back pressed!");
  world().loadScene("MainMenu");
}

// Sent as a single message with no release after it, unlike the pad buttons below, which report
// both.
void BtContSceneEvents::BackRemoteButtonPressed() { NWInfo::instance->sendMessage({wire::kStart}); }

void BtContSceneEvents::UpButtonPressed() { NWInfo::instance->UpButtonPressed(); }
void BtContSceneEvents::UpButtonReleased() { NWInfo::instance->UpButtonReleased(); }
void BtContSceneEvents::DownButtonPressed() { NWInfo::instance->DownButtonPressed(); }
void BtContSceneEvents::DownButtonReleased() { NWInfo::instance->DownButtonReleased(); }
void BtContSceneEvents::FireButtonPressed() { NWInfo::instance->FireButtonPressed(); }
void BtContSceneEvents::FireButtonReleased() { NWInfo::instance->FireButtonReleased(); }
void BtContSceneEvents::LeftButtonPressed() { NWInfo::instance->LeftButtonPressed(); }
void BtContSceneEvents::LeftButtonReleased() { NWInfo::instance->LeftButtonReleased(); }
void BtContSceneEvents::RightButtonPressed() { NWInfo::instance->RightButtonPressed(); }
void BtContSceneEvents::RightButtonReleased() { NWInfo::instance->RightButtonReleased(); }

void BtContSceneEvents::Ping() {
  NWInfo::instance->Ping(NWInfo::Guarded(this, &BtContSceneEvents::PingCallback));
  setText(Status2Text, "pinging...");
  setText(JoiningText, "pinging...");
  if (vx::Label* l = JoiningText.get()) l->setColor(vx::Color::red());
}

void BtContSceneEvents::PingCallback(int64_t value, const std::string& from) {
  const std::string text = std::to_string(value) + " " + from;
  setText(Status2Text, text);
  setText(JoiningText, text);
}

void BtContSceneEvents::AskPermAgainClicked() {
  // Must be cleared before the dialog is made, or updateDialog would take the old refusal as the
  // answer and remove it.
  PermissionsRationaleDialog::bDenied = false;
  PermFlowStart();
}

void BtContSceneEvents::SeePermSetVideoClicked() {
  world().service<vx::platform::Links>().open(LinkSettings::load(context().assets()).permissionHelpPage);
}

void BtContSceneEvents::SetStatusText(const std::string& text) { setText(Status2Text, text); }
void BtContSceneEvents::Debug_Log(const std::string& text) { vx::log::info("BtController: ", text); }

// Fills and shows one row. Labels and buttons are checked separately because either list may be
// shorter than epMax; a host without a row is still kept in the arrays.
void BtContSceneEvents::showHost(int k) {
  const auto i = static_cast<size_t>(k);
  if (i < EndPointNameText.size()) setText(EndPointNameText[i], epName[i]);
  if (i < EndPointNameButton.size()) show(EndPointNameButton[i], true);
}

// Adds a host at the end of the list. A repeat of the same id and name keeps its row, and once
// epMax hosts are listed further ones are dropped. epCount is raised last because until then it is
// the index of the new entry.
void BtContSceneEvents::EndPointFound(const std::string& id, const std::string& name) {
  Debug_Log("EndPointFound: " + id + " " + name);
  fFirstFound = sceneTime();
  for (int k = 0; k < epCount; ++k)
    if (epId[static_cast<size_t>(k)] == id && epName[static_cast<size_t>(k)] == name) return;
  if (epCount >= epMax) return;
  epId[static_cast<size_t>(epCount)] = id;
  epName[static_cast<size_t>(epCount)] = name;
  showHost(epCount);
  // The first host found takes the selection, so Enter (or a pad's A) joins it.
  if (epCount == 0 && !EndPointNameButton.empty()) world().service<vx::UiSystem>().select(EndPointNameButton[0].get());
  ++epCount;
}

// Removes the first entry with this id and closes the gap, so rows and array indexes stay equal.
// With A, B and C listed and B lost, C moves to index 1, the button at index 2 is hidden, epCount
// becomes 2 and both remaining rows are written again. An unknown id changes nothing.
void BtContSceneEvents::EndPointLost(const std::string& id) {
  int at = -1;
  for (int k = 0; k < epCount && at < 0; ++k)
    if (epId[static_cast<size_t>(k)] == id) at = k;
  if (at < 0) return;
  for (int k = at; k + 1 < epCount; ++k) {
    epId[static_cast<size_t>(k)] = epId[static_cast<size_t>(k + 1)];
    epName[static_cast<size_t>(k)] = epName[static_cast<size_t>(k + 1)];
  }
  if (static_cast<size_t>(epCount - 1) < EndPointNameButton.size()) show(EndPointNameButton[static_cast<size_t>(epCount - 1)], false);
  --epCount;
  for (int k = 0; k < epCount; ++k) showHost(k);
}

void BtContSceneEvents::EndPointClicked(int k) {
  // Rows at or past epCount hold stale or empty ids, so a click on one is ignored.
  if (k < 0 || k >= epCount) return;
  // Starts the growing dots on the joining line, which everySixteenthFrame draws.
  m_bJoining = true;
  NWInfo::instance->StopDiscovery();
  m_bDisc = false;
  NWInfo::instance->JoinAsController(epId[static_cast<size_t>(k)], NWInfo::Guarded(this, &BtContSceneEvents::JoinResult));
}

// Looks for the answer inside the link's text, ignoring case, so "Host: Accepted" counts as
// accepted. Text with neither answer changes no status line and just puts the search buttons back.
void BtContSceneEvents::JoinResult(const std::string& text) {
  SetSearchInterruptUI(false);
  s2.clear();
  const std::string l = lower(text);
  if (l.find(": accepted") != std::string::npos) {
    strStatus2 = "accepted!!! " + s2;
    setText(JoiningText, strStatus2);
    m_bJoining = false;
  } else if (l.find(": rejected") != std::string::npos) {
    strStatus2 = "rejected!!! " + s2;
    setText(JoiningText, strStatus2);
  }
}

void BtContSceneEvents::ShowBtControls(bool on) {
  for (auto& o : ToolCanvasGo) show(o, on);
}

void BtContSceneEvents::vv1() { fSearchStart = sceneTime(); }

void BtContSceneEvents::onUpdate() {
  updateDialog();
  // The count starts at 0, so the first update makes a full pass, then frames 16, 32 and so on.
  // The dialog is handled on every frame instead.
  if (iFrameCount % 16 == 0) everySixteenthFrame();
  ++iFrameCount;
}

void BtContSceneEvents::everySixteenthFrame() {
  using Dialog = PermissionsRationaleDialog;
  // Asked again until granted, since the answer can come while this screen is open; after that the
  // device is no longer queried here.
  if (!Dialog::bPermissionGot) Dialog::CheckPermissionGot(context().device());
  if (Dialog::bPermissionGot) {
    show(LocationPermissionNeededGo, false);
  } else {
    show(AskPermAgainButton, Dialog::bDenied);
    show(SeePermVideoButton, Dialog::bDenied);
  }
  // Passes once at most: the flag set inside is not cleared again in this class.
  if (!m_bPermGotPrevious && Dialog::bPermissionGot) {
    m_bPermGotPrevious = true;
    ShowBtControls(true);
    StartCodePermissionsOk();
  }
  NWInfo* nw = NWInfo::instance;
  // Written anew on each pass, so a text from SetStatusText stays until the next one.
  setText(Status2Text, strStatus2 + " disc: " + flag(m_bDisc) + "ep cnt: " + std::to_string(epCount) + " Connected: " +
                           flag(nw->m_bClientConnected) + " to " + nw->RemoteEndpointIdForController);
  // No banner over a controller's buttons.
  if (GoogleMobileAdsBanner* banner = GoogleMobileAdsBanner::instance) banner->showBanner(false);
  if (m_bJoining) {
    if (vx::Label* l = JoiningText.get()) {
      std::string t = l->text() + ".";
      // "Joining" has 7 characters and gains a dot per pass up to 20; the next would make 21, so
      // it starts over without dots.
      l->setText(t.size() > 20 ? "Joining" : t);
    }
  }
  const bool now = connected();
  show(RemoteBackButton, now);
  // The two calls act on a change of connection, not on its state, so they are not repeated on
  // each pass. After a loss the hosts already listed stay, and EndPointFound skips those reported
  // again with the same id and name.
  if (m_bPrevConnected && !now) nw->StartDiscovery(NWInfo::Guarded(this, &BtContSceneEvents::EndPointFound), {});
  if (!m_bPrevConnected && now) nw->StopDiscovery();
  show(BtDiscoverPanel, !now);
  // Joined, the pad is shown and the keyboard drives it instead of the selection.
  show(ControllerPad, now && Dialog::bPermissionGot);
  for (auto* b : padButtons) b->keysActive = now;
  world().service<vx::UiSystem>().setActionsDriveSelection(!now);
  // Stored last, because the comparisons above need the value from the previous pass.
  m_bPrevConnected = now;
}

}  // namespace vcont2
