// Any bytes as either remote configuration document, read into a hub as the start scene builds
// it. Offline, so that no address a document names is fetched.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
    AdManager& hub = *AdManager::instance;

    // No entity is expanded: the texts the hub took from the document are pieces of it, each
    // from an attribute of its own. The share link keeps the built-in one unless the document has one.
    std::vector<const std::string*> texts{&hub.RateDesc,     &hub.ShareDesc, &hub.MenuAdImgLink,
                                          &hub.MenuAdLinkTo, &hub.MgLink,    &hub.ExitLink};
    for (const auto& link : hub.MgImgLinkList) texts.push_back(&link);
    for (const auto& link : hub.MgLinkToList) texts.push_back(&link);
    std::size_t taken = 0;
    for (const std::string* text : texts) taken += text->size();
    if (taken > size || hub.ShareUrl.size() > std::max<std::size_t>(size, 256)) __builtin_trap();
    if (hub.MgImgLinkList.size() > XMLReader::kMaxMoreGames ||
        hub.MgLinkToList.size() > hub.MgImgLinkList.size())
        __builtin_trap();

    // Whatever the document set, pacing and rotation run on it without a fault.
    hub.ShowAd();
    hub.ShowRewardVideo(1, AdManager::RewardType::Coins);
    hub.RunActions(AdManager::PageType::LC, 3, 10);
    engine.Advance(0.1);
    return 0;
}
