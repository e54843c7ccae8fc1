#pragma once
// The link between a game host and the phones that serve it as wireless controllers. On the
// host it advertises the game, accepts every phone and hands out controller slots in order of
// acceptance; each one-byte message from a phone then sets a button of its slot (VController).
// On a controller phone it discovers hosts, joins one and sends a message for every press and
// release. One per process, on the persistent object "myNWInfo", made by init().
//
// The link itself is the world's LinkService (UDP on the local network, or an in-process one
// in tests); without one every operation that would send is skipped.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LogSummary.h"
#include "engine/core/Ref.h"
#include "game/RegisteredInstance.h"
#include "game/vcont2/ControllerButtons.h"

namespace vx {
class Context;
class Object;
class World;
namespace sdk {
class NearbyLink;
}
}  // namespace vx

namespace vcont2 {

class MenuMessageListener;
class ControllerDiscoveryListener;
class ControllerMessageListener;

class NWInfo : public vx::Behaviour, public RegisteredInstance<NWInfo>, public ControllerButtons {
 public:
  using Debug_LogDelegate = std::function<void(const std::string&)>;
  using SetStatusTextDelegate = std::function<void(const std::string&)>;
  using PingSuccessDelegate = std::function<void(int64_t value, const std::string& from)>;
  using EndPointFoundDelegate = std::function<void(const std::string& endpointId, const std::string& name)>;
  using EndPointLostDelegate = std::function<void(const std::string& endpointId)>;
  using JoinResultDelegate = std::function<void(const std::string& text)>;
  using Bytes = std::vector<uint8_t>;

  static inline vx::Ref<vx::Object> myObject;
  static inline bool m_sbLogNwInfo = true;   // the button senders write a line to the log sink
  static inline std::string selectedEndpoint;  // where every outgoing message goes (the host, on a phone)
  static inline int m_siConnCount = 0;         // the next slot the host hands out

  Debug_LogDelegate refDebugLog;
  SetStatusTextDelegate refSetStatusText;
  std::shared_ptr<MenuMessageListener> m_ServerListener;
  std::map<std::string, std::string> DictFromIdName;  // host: connected phones, endpoint id -> name
  std::map<std::string, int> DictFromIdIndex;         // host: endpoint id -> slot
  std::shared_ptr<ControllerDiscoveryListener> discoListener;
  std::shared_ptr<ControllerMessageListener> messListener;
  std::string RemoteEndpointIdForController;
  bool m_bClientConnected = false;
  uint8_t pb1 = 0, pb2 = 0, pb3 = 0, pb4 = 0;  // the last ping's payload
  bool m_bToDoPingBack = false;
  PingSuccessDelegate m_PingSuccessDelegate;
  std::string m_strStatusNext;
  EndPointFoundDelegate m_EndPointFoundDelegate;
  EndPointLostDelegate m_EndPointLostDelegate;
  JoinResultDelegate m_JoinResultDelegate;
  EndPointFoundDelegate refEndPointFoundDelegate;  // kept for screens; never called

  // Makes the link object once per process (per world) and keeps it across scene loads.
  static void init(vx::World& world);

  void SetStatusTextSetDebugLog(SetStatusTextDelegate status, Debug_LogDelegate log);
  // A sink or callback that calls owner->fn while the owner lives and does nothing after, so a
  // screen that is gone is never called through a sink it left behind.
  template <class T, class... Args>
  static std::function<void(Args...)> Guarded(T* owner, void (T::*fn)(Args...)) {
    return [self = vx::Ref<T>(owner), fn](Args... args) {
      if (T* o = self.get()) (o->*fn)(args...);
    };
  }
  void SetStatusText(const std::string& text);
  void Debug_Log(const std::string& text);
  // Someone reads the diagnostic lines (a sink is set, or the engine log takes debug lines):
  // the per-message lines are only put together then, as they come by the thousand.
  bool Logging() const;

  // --- host ---
  void StartServer();
  void Advertise();
  void StopAdvertising();
  void DisconnectAllFromServer();
  void UpdateCommandMessage(const std::string& command, const std::string& from);

  // --- controller phone ---
  void StartClient();
  void StartDiscovery(EndPointFoundDelegate found, EndPointLostDelegate lost);
  void StopDiscovery();
  // An empty id joins `selectedEndpoint` (the last host found).
  void JoinAsController(const std::string& endpointId, JoinResultDelegate result);
  void DisconnectClient();

  // --- both ---
  void sendMessage(const Bytes& bytes);
  void button(uint8_t pressCode, bool pressed) override;  // sent to the selected endpoint
  void BackButtonPressed();
  // On a phone it pings the host; on the host (no selected endpoint) every connected phone.
  void Ping(PingSuccessDelegate callback);

  // The ping rules both listeners share: a ping is answered at the next frame to its sender;
  // a ping-back goes to the ping callback with `from` (the host's "from: " text, or empty).
  void HandlePing(const std::string& sender, const Bytes& bytes, const std::string& from);
  // What keeps the link from working, for a screen ("" when nothing does).
  std::string LinkProblem() const;
  // Where a phone's browser joins this host while it advertises ("" when it cannot).
  std::string JoinAddress() const;
  // A message whose code means nothing here: counted, and summed up in the log now and then
  // rather than a line each, as a page or a copy gone wrong can send them by the thousand.
  void IgnoreUnknownCode();
  uint64_t UnknownCodesIgnored() const { return ignored_.total(0); }
  // The host's listener reads and changes the maps; the slot a phone has, or -1.
  int SlotOf(const std::string& endpointId) const;

  void onCreate() override;
  void onUpdate() override;
  void onDestroy() override;

 private:
  vx::sdk::NearbyLink* link() const;
  void sendTo(const std::vector<std::string>& endpoints, const Bytes& bytes);
  void onConnectionRequest(const std::string& endpointId, const std::string& name);

  std::string pingBackTo_;  // the endpoint whose ping is answered next frame
  vx::log::Summary ignored_{"link: ignored", "message(s)", {"unknown code"}, kIgnoredLogSeconds};
  static constexpr double kIgnoredLogSeconds = 5;
};

// This device's name on the link: the stored "device_name", else the platform's, else the
// host name; sanitised for display.
std::string DeviceName(const vx::Context& context);

}  // namespace vcont2
