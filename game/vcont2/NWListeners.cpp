/*
 * Turns the link's callbacks into changes of NWInfo and VController. The listeners hold no state
 * of their own: they reach everything through NWInfo::instance and do nothing when it is null. On
 * the host, a message's first byte is decoded into a button of the sender's slot; on a phone,
 * discovery picks the host to join, and messages from it are shown and checked for pings.
 */
#include "game/vcont2/NWListeners.h"

#include "game/vcont2/NWInfo.h"
#include "game/vcont2/VController.h"
#include "game/vcont2/WireCodes.h"

namespace vcont2 {

namespace {

// Bytes 1, 2, 3 become "1, 2, 3"; an empty message gives an empty string.
std::string render(const vx::sdk::Bytes& data) {
  std::string out;
  for (size_t i = 0; i < data.size(); ++i) out += (i ? ", " : "") + std::to_string(data[i]);
  return out;
}

}  // namespace

void MenuMessageListener::onMessageReceived(const std::string& id, const vx::sdk::Bytes& data, bool isReliable) {
  NWInfo* nw = NWInfo::instance;
  if (!nw) return;
  if (nw->Logging())
    nw->Debug_Log("Message from " + id + " length " + std::to_string(data.size()) + " reliable " + (isReliable ? "1" : "0"));
  if (data.empty()) return;
  std::string from;
  int slot = -1;
  if (auto name = nw->DictFromIdName.find(id); name != nw->DictFromIdName.end()) {
    slot = nw->SlotOf(id);
    // The slot is written as stored, counted from 0: the phone titled "Player 1" appears here as
    // P0.
    from.append("from: ").append(name->second).append(" P").append(std::to_string(slot));
  }
  // Splits the byte that NWInfo::button put together: 2 is code 2 pressed, kReleased + 2 is code 2
  // released.
  const bool released = data[0] >= wire::kReleased;
  const int code = released ? data[0] - wire::kReleased : data[0];
  if (code < static_cast<int>(wire::kButtonNames.size())) {
    const std::string_view name = wire::kButtonNames[static_cast<size_t>(code)];
    std::string command(name);
    command.append(released ? " released" : " pressed");
    // The status line changes for an unknown phone as well, with `from` left empty.
    nw->UpdateCommandMessage(command, from);
    // A phone the host does not know (slot -1) changes no slot.
    if (slot >= 0) VController::SetButton(name, slot, !released);
  } else if (code == wire::kPing) {
    // `code` has the release offset taken off, so the raw bytes are passed on and HandlePing looks
    // at the first one itself.
    nw->HandlePing(id, data, from);
  } else {
    nw->IgnoreUnknownCode();
  }
}

void MenuMessageListener::onRemoteEndpointDisconnected(const std::string& id) {
  NWInfo* nw = NWInfo::instance;
  if (!nw) return;
  auto name = nw->DictFromIdName.find(id);
  nw->Debug_Log("Disconnected: " + id + " " + (name == nw->DictFromIdName.end() ? std::string() : name->second));
  // Its buttons are let go, so a fire or direction held when it left does not go on forever.
  if (const int slot = nw->SlotOf(id); slot >= 0) VController::ReleaseSlot(slot);
  // Erased last, because the name and slot used above come from these maps. The slot counter is
  // not lowered, so the next phone gets a new number rather than this one.
  nw->DictFromIdIndex.erase(id);
  nw->DictFromIdName.erase(id);
}

void ControllerDiscoveryListener::onEndpointFound(const std::string& id, const std::string& name, const std::string&) {
  NWInfo* nw = NWInfo::instance;
  if (!nw) return;
  nw->Debug_Log("Found Endpoint: " + id + " " + name);
  // The callback runs before `selectedEndpoint` changes: it has to use the id it is given, as the
  // static still names the earlier host. With several hosts, the last one found ends up selected.
  if (nw->m_EndPointFoundDelegate) nw->m_EndPointFoundDelegate(id, name);
  NWInfo::selectedEndpoint = id;
  nw->SetStatusText("Status: Discovered - " + id + " Click join");
}

void ControllerDiscoveryListener::onEndpointLost(const std::string& id) {
  NWInfo* nw = NWInfo::instance;
  if (!nw) return;
  nw->m_bClientConnected = false;
  nw->SetStatusText("Error: Endpoint lost!!!");
  nw->Debug_Log("Endpoint lost: " + id);
  if (nw->m_EndPointLostDelegate) nw->m_EndPointLostDelegate(id);
}

void ControllerMessageListener::onMessageReceived(const std::string& id, const vx::sdk::Bytes& data, bool) {
  NWInfo* nw = NWInfo::instance;
  if (!nw) return;
  nw->Debug_Log("Message from host " + id + " length " + std::to_string(data.size()));
  nw->SetStatusText("Status: Nearby Response [" + render(data) + "]");
  // The empty `from` tells the ping callback that the answer came from the host.
  nw->HandlePing(id, data, "");
}

void ControllerMessageListener::onRemoteEndpointDisconnected(const std::string& id) {
  NWInfo* nw = NWInfo::instance;
  if (!nw) return;
  nw->Debug_Log("Disconnected from: " + id);
  nw->SetStatusText("Status: Disconnected!!!");
  // Just the flag changes; `selectedEndpoint` stays, so the phone can join the same host again.
  nw->m_bClientConnected = false;
}

}  // namespace vcont2
