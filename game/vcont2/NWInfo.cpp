/*
 * Keeps the link's state for both roles in one object that survives scene loads. A host calls
 * StartServer, which makes the listener, and then Advertise; each request then fills two maps with
 * the same ids, which the host's listener uses to turn a message into a slot. A phone calls
 * StartClient, StartDiscovery and JoinAsController; discovery sets `selectedEndpoint`, the target
 * of its button messages. Pings are noted on arrival and answered from onUpdate.
 */
#include "game/vcont2/NWInfo.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/runtime/Context.h"
#include "engine/sdk/LinkService.h"
#include "game/progress/StoreKeys.h"
#include "game/vcont2/NWListeners.h"
#include "game/vcont2/VController.h"
#include "game/vcont2/WireCodes.h"

namespace vcont2 {

namespace {
// The single byte sent along both when asking for a connection and when accepting one.
const std::vector<uint8_t> kHandshakePayload = {0};
}

// The first source that is not empty wins, so a name the player stored hides the platform's.
std::string DeviceName(const vx::Context& context) {
  const std::string stored = game::keys::read(context.store(), game::keys::kDeviceName);
  if (!stored.empty()) return vx::sdk::sanitizeDeviceName(stored);
  const auto& name = context.device().name;
  return name.empty() ? vx::sdk::hostDeviceName() : vx::sdk::sanitizeDeviceName(name);
}

void NWInfo::init(vx::World& world) {
  // Later calls stop here, so a screen can call init() every time it is created. MainMenu uses
  // `instance` right after the call, so onCreate, which registers it, has to run before init()
  // returns.
  if (myObject) return;
  vx::Object* o = world.create("myNWInfo");
  o->add<NWInfo>();
  world.keepAcrossScenes(o);
  myObject = o;
}

void NWInfo::onCreate() {
  registerInstance();
  Debug_Log("NWInfo in scene " + world().currentScene());
  VController::DoInit();
}

void NWInfo::onDestroy() { unregisterInstance(); }

// Looked up anew on each call and null when the world has no LinkService, so every caller tests
// the result.
vx::sdk::NearbyLink* NWInfo::link() const {
  auto* service = world().findService<vx::sdk::LinkService>();
  return service ? &service->link() : nullptr;
}

std::string NWInfo::LinkProblem() const {
  const auto* l = link();
  return l ? l->problem() : "This device has no link to other devices";
}

std::string NWInfo::JoinAddress() const {
  const auto* l = link();
  return l ? l->joinAddress() : "";
}

void NWInfo::SetStatusTextSetDebugLog(SetStatusTextDelegate status, Debug_LogDelegate log) {
  refSetStatusText = std::move(status);
  refDebugLog = std::move(log);
}

void NWInfo::SetStatusText(const std::string& text) {
  if (refSetStatusText) refSetStatusText(text);
}

// Levels grow with severity: an engine level at or below Debug lets debug lines through.
bool NWInfo::Logging() const { return refDebugLog || vx::log::level() <= vx::log::Level::Debug; }

void NWInfo::Debug_Log(const std::string& text) {
  if (refDebugLog) refDebugLog(text);
  else vx::log::debug("link: ", text);
}

// --- host ---

void NWInfo::StartServer() {
  VController::DoInit();
  if (auto* l = link()) l->initialize([this](bool) { Debug_Log("Nearby connections initialized"); });
  // Made once and reused on later starts. onConnectionRequest hands this pointer to the link, so
  // StartServer has to run before a phone is accepted.
  if (!m_ServerListener) m_ServerListener = std::make_shared<MenuMessageListener>();
}

void NWInfo::Advertise() {
  m_siConnCount = 0;
  auto* l = link();
  if (!l) return Debug_Log("Advertising skipped: no link");
  Debug_Log("Advertising: " + l->serviceId());
  l->startAdvertising(
      DeviceName(context()), {l->serviceId()}, 0, [this](bool ok, const std::string& name) {
        Debug_Log(std::string("Advertising result: ") + (ok ? "ok " : "failed ") + name);
      },
      [this](const std::string& id, const std::string& name, const vx::sdk::Bytes&) { onConnectionRequest(id, name); });
}

void NWInfo::onConnectionRequest(const std::string& id, const std::string& name) {
  Debug_Log("Received connection request: " + id + " " + name + " slot " + std::to_string(m_siConnCount));
  // Accepting comes before the check for a repeated id, so a phone that asks again is answered
  // again although its entries stay as they are.
  if (auto* l = link()) l->acceptConnectionRequest(id, kHandshakePayload, m_ServerListener);
  if (DictFromIdName.count(id) || DictFromIdIndex.count(id)) {
    // A repeated id keeps the slot it had.
    Debug_Log("accept callback... exception adding to dictionary");
    return;
  }
  DictFromIdName[id] = name;
  // The counter is read before it moves on: the first phone gets slot 0 and the title "Player 1",
  // the second slot 1 and "Player 2".
  DictFromIdIndex[id] = m_siConnCount;
  // A phone's browser shows which player it drives.
  if (auto* l = link()) l->setPeerTitle(id, "Player " + std::to_string(m_siConnCount + 1));
  ++m_siConnCount;
}

void NWInfo::StopAdvertising() {
  if (auto* l = link()) l->stopAdvertising();
}

// Slots are released even without a link. This has to happen before the maps are cleared, since
// the slot is found through them, and the counter returns to 0 so that the next phone is the first
// player again.
void NWInfo::DisconnectAllFromServer() {
  auto* l = link();
  for (const auto& [id, name] : DictFromIdName) {
    if (l) l->disconnect(id);
    // A held button of a phone that is gone must not stay held.
    if (auto slot = DictFromIdIndex.find(id); slot != DictFromIdIndex.end()) VController::ReleaseSlot(slot->second);
  }
  DictFromIdName.clear();
  DictFromIdIndex.clear();
  m_siConnCount = 0;
}

void NWInfo::UpdateCommandMessage(const std::string& command, const std::string& from) {
  // Builds the text in a member string, whose buffer is reused from one command to the next.
  std::string& s = m_strStatusNext;
  s.assign("Last cmd: ").append(command);
  if (!from.empty()) s.append(" ").append(from);
  SetStatusText(s);
}

int NWInfo::SlotOf(const std::string& endpointId) const {
  auto it = DictFromIdIndex.find(endpointId);
  return it == DictFromIdIndex.end() ? -1 : it->second;
}

// --- controller phone ---

void NWInfo::StartClient() {
  VController::DoInit();
  if (!discoListener) discoListener = std::make_shared<ControllerDiscoveryListener>();
  if (!messListener) messListener = std::make_shared<ControllerMessageListener>();
  auto* l = link();
  // A device that was hosting stops offering its own game before it looks for others.
  if (l) l->stopAdvertising();
  Debug_Log("Stopping advertising... click discover to go");
  if (l) l->initialize([this](bool) { Debug_Log("Nearby connections initialized"); });
  SetStatusText("Status: Initialized - Now click Discover");
}

void NWInfo::StartDiscovery(EndPointFoundDelegate found, EndPointLostDelegate lost) {
  auto* l = link();
  Debug_Log("Starting discovery...");
  if (!l) return;
  Debug_Log(l->serviceId());
  // The callbacks are stored before discovery starts, so a host reported at once already finds
  // them. Without a link the function has returned by now and the earlier callbacks stay.
  m_EndPointFoundDelegate = std::move(found);
  m_EndPointLostDelegate = std::move(lost);
  l->startDiscovery(l->serviceId(), 0, discoListener);
}

void NWInfo::StopDiscovery() {
  if (auto* l = link()) l->stopDiscovery(l->serviceId());
}

void NWInfo::JoinAsController(const std::string& endpointId, JoinResultDelegate result) {
  // A given id also becomes the target of later messages and of DisconnectClient, not just of this
  // request.
  if (!endpointId.empty()) selectedEndpoint = endpointId;
  m_JoinResultDelegate = std::move(result);
  Debug_Log("Joining server: " + selectedEndpoint);
  auto* l = link();
  if (!l) return;
  l->sendConnectionRequest(DeviceName(context()), selectedEndpoint, kHandshakePayload,
                           [this](const vx::sdk::ConnectionResponse& r) {
                             const std::string text = "Connection request answered: responseStatus: " +
                                                      std::string(vx::sdk::statusName(r.status)) +
                                                      " local client id: " + std::to_string(r.localClientId) +
                                                      " remote client ID: " + r.remoteEndpointId;
                             Debug_Log(text);
                             // The remote id and the result callback are handled for every answer,
                             // refusals included; only an accepted one marks the phone as
                             // connected. The callback gets the text alone, so a screen that needs
                             // the outcome can look at `m_bClientConnected`, which is set before
                             // the call.
                             RemoteEndpointIdForController = r.remoteEndpointId;
                             if (r.status == vx::sdk::ConnectionStatus::Accepted) m_bClientConnected = true;
                             if (m_JoinResultDelegate) m_JoinResultDelegate(text);
                           },
                           messListener);
}

void NWInfo::DisconnectClient() {
  // `selectedEndpoint` is kept, so a later join with an empty id goes back to the same host.
  if (auto* l = link()) l->disconnect(selectedEndpoint);
  m_bClientConnected = false;
}

// --- both ---

void NWInfo::sendTo(const std::vector<std::string>& endpoints, const Bytes& bytes) {
  if (auto* l = link()) l->sendUnreliable(endpoints, bytes);
}

void NWInfo::sendMessage(const Bytes& bytes) { sendTo({selectedEndpoint}, bytes); }

void NWInfo::button(uint8_t pressCode, bool pressed) {
  // `pressCode` indexes the name table, so it must be smaller than the table's size.
  if (m_sbLogNwInfo && refDebugLog) refDebugLog(std::string(wire::kButtonNames[pressCode]) + (pressed ? " pressed!" : " released!"));
  // One byte carries both button and state: code 2 goes out as 2 when pressed and as 2 + kReleased
  // when let go. MenuMessageListener undoes this, so both ends must agree on the offset.
  sendMessage({static_cast<uint8_t>(pressed ? pressCode : pressCode + wire::kReleased)});
}

void NWInfo::BackButtonPressed() {
  Debug_Log("Back pressed!");
  world().loadScene("MainMenu");
}

// The payload is the low 32 bits of the current time, lowest byte first: 0x12345678 follows the
// code as 78 56 34 12. The new callback replaces the previous one, so an answer to an older ping
// reaches it too.
void NWInfo::Ping(PingSuccessDelegate callback) {
  m_PingSuccessDelegate = std::move(callback);
  const uint32_t t = wire::fileTimeLow32();
  const Bytes ping = {wire::kPing, static_cast<uint8_t>(t), static_cast<uint8_t>(t >> 8), static_cast<uint8_t>(t >> 16),
                      static_cast<uint8_t>(t >> 24)};
  if (!selectedEndpoint.empty()) return sendMessage(ping);
  std::vector<std::string> phones;
  for (const auto& [id, name] : DictFromIdName) phones.push_back(id);
  sendTo(phones, ping);
}

void NWInfo::HandlePing(const std::string& sender, const Bytes& bytes, const std::string& from) {
  // Guards the reads of bytes 1 to 4 below; a shorter message is dropped without an answer.
  if (bytes.size() < wire::kPingSize) return;
  if (bytes[0] == wire::kPing) {
    // Just one ping is remembered, so if two arrive before the next update, the later one is
    // answered.
    pb1 = bytes[1], pb2 = bytes[2], pb3 = bytes[3], pb4 = bytes[4];
    m_bToDoPingBack = true;
    pingBackTo_ = sender;
  } else if (bytes[0] == wire::kPingBack && m_PingSuccessDelegate) {
    // Puts the four bytes together in the order Ping wrote them: 78 56 34 12 gives 0x12345678
    // again. The value is then read as signed, so FF FF FF FF becomes -1. The callback receives
    // the echoed send time, not a duration; subtracting is left to it.
    const uint32_t raw = static_cast<uint32_t>(bytes[1]) | static_cast<uint32_t>(bytes[2]) << 8 |
                         static_cast<uint32_t>(bytes[3]) << 16 | static_cast<uint32_t>(bytes[4]) << 24;
    m_PingSuccessDelegate(static_cast<int64_t>(static_cast<int32_t>(raw)), from);
  }
}

// Index 0 is the summary's single category, "unknown code".
void NWInfo::IgnoreUnknownCode() { ignored_.count(0); }

void NWInfo::onUpdate() {
  ignored_.flush(world().time().unscaledTime);
  if (!m_bToDoPingBack) return;
  // Cleared before sending, so a ping gets one answer. The four bytes go back unchanged, which
  // lets the sender recognise its own time.
  m_bToDoPingBack = false;
  const std::string to = pingBackTo_.empty() ? selectedEndpoint : pingBackTo_;
  sendTo({to}, {wire::kPingBack, pb1, pb2, pb3, pb4});
}

}  // namespace vcont2
