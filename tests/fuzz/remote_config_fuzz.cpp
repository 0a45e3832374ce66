// Any bytes as either remote configuration document, read into a hub as the start scene builds
// it. Offline, so that no address a document names is fetched.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/device/sandbox.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/store/prefs.h"
#include "platform/xml/xml_document.h"
#include "services/ad_manager.h"
#include "services/xml_reader.h"

using namespace redline;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool once = [] {
        Log::SetStderrLevel(LogLevel::Off);
        Sandbox::Set("network.reachable", "false");
        Prefs::UseMemory();
        return true;
    }();
    (void)once;
    Engine engine;
    GameObject& object = GameObject::Create("AdManager");
    object.AddComponent<AdManager>();
    auto& reader = object.AddComponent<XMLReader>();
    const XmlDocument doc = XmlDocument::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    reader.MainNode = doc.Root("GameData");
    reader.ReadAllCommonXmlData();
    reader.MainMenuAdNode = doc.Root("games");
    reader.ReadMenuAdXmlData();
    // Whatever the document set, pacing and rotation run on it without a fault.
    AdManager& hub = *AdManager::instance;
    hub.ShowAd();
    hub.ShowRewardVideo(1, AdManager::RewardType::Coins);
    hub.RunActions(AdManager::PageType::LC, 3, 10);
    engine.Advance(0.1);
    return 0;
}
