/*
 * Copies two remotely fetched XML documents into the AdManager hub and starts the picture
 * downloads they name. Start launches two independent coroutines; each awaits FetchDocument, keeps
 * the root node and calls its Read method, which writes hub fields one at a time and then starts
 * the pictures. The hub's more-games lists and NextMGIndex are the state of a chain in which one
 * DownloadImg starts the next. The hub is a global that can be null, so code that has waited for a
 * picture looks it up again. EngagementPages takes the push IDs and learns when pictures are in
 * place.
 */
#include "services/xml_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/device/application.h"
#include "platform/engine/log.h"
#include "platform/engine/parse_number.h"
#include "platform/net/url.h"
#include "platform/net/web_request.h"
#include "platform/store/prefs.h"
#include "services/ad_manager.h"
#include "services/engagement_pages.h"

namespace redline {
namespace {

const char* TrueFalse(bool b) {
    return b ? "True" : "False";
}

// A decimal integer, an optional minus sign and digits only.
std::optional<int> Integer(std::string_view s) {
    if (s.empty() || s == "-") return std::nullopt;
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops at the first foreign character, so "12a" fails on `end`, while a number too
    // large for int fails on `ec`.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// A decimal number with a point: an optional minus sign, digits, and a point with digits after it.
std::optional<float> Delay(std::string_view s) {
    std::size_t i = s.empty() || s[0] != '-' ? 0 : 1;
    std::size_t digits = 0, point = 0;
    // Checking the characters first keeps out forms a general number parser may take, such as
    // "1e5" or "inf". The point is counted inside its own condition, so "1.2.3" is refused at its
    // second point.
    for (std::size_t k = i; k < s.size(); ++k) {
        if (s[k] >= '0' && s[k] <= '9')
            ++digits;
        else if (s[k] == '.' && ++point == 1)
            continue;
        else
            return std::nullopt;
    }
    if (digits == 0) return std::nullopt;
    // The browser build's libc++ has no from_chars for floating point.
    const std::optional<double> v = ParseDouble(s);
    // The range is tested before the cast because converting a double that float cannot hold is
    // undefined.
    if (!v || std::fabs(*v) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(*v);
}

// Integers separated by "_" into `out`, value by value; false at the first one that does not parse
// (the values before it stay written).
bool List(std::string_view s, std::vector<int>& out) {
    // Cleared before anything is parsed, so a bad first value leaves the list empty rather than at
    // its defaults. "3_7" gives 3 and 7; "3__7" keeps 3 and fails on the empty piece.
    out.clear();
    for (;;) {
        const std::size_t cut = s.find('_');
        auto v = Integer(s.substr(0, cut));
        if (!v) return false;
        out.push_back(*v);
        if (cut == std::string_view::npos) return true;
        s.remove_prefix(cut + 1);
    }
}

// A pacing delay below 0 would make the rule meaningless: 0, with a line saying so.
float NotNegative(float v, const char* what) {
    if (v >= 0) return v;
    Log::Error(std::string("------- ") + what + " " + std::to_string(v) + " is below 0; 0 is used");
    return 0;
}

// "A_P": A to the push application ID, P to the project number; false when there is no "_" (A is
// written all the same).
bool PushIds(const std::string& value) {
    EngagementPages& pages = EngagementPages::Current();
    const std::size_t cut = value.find('_');
    pages.SetPushAppID(value.substr(0, cut));
    if (cut == std::string::npos) return false;
    // A second "_" ends the project number: "12_34_56" gives 12 as the application ID and 34 as
    // the project number, and the rest is ignored.
    const std::size_t end = value.find('_', cut + 1);
    pages.SetGoogleProjectID(
        value.substr(cut + 1, end == std::string::npos ? std::string::npos : end - cut - 1));
    return true;
}

std::string Resolved(const std::string& base, const std::string& link) {
    // A link that cannot be resolved is handed on as written, so the caller still has something to
    // request.
    if (auto r = ResolveUrl(base, link)) return *r;
    return link;
}

}  // namespace

void XMLReader::Start() {
    // Neither coroutine waits for the other, so the order in which the documents arrive is not
    // fixed. Both can set the push IDs.
    StartCoroutine(LoadAllCommonXML());
    StartCoroutine(LoadMenuAdXML());
}

// `doc` refers to a local of the awaiting coroutine, which stays alive because that caller is
// suspended until this one ends. `url` is taken by value so that its text lives in this
// coroutine's own frame across the wait.
Routine XMLReader::FetchDocument(std::string url, const char* startLine, std::optional<XmlDocument>& doc) {
    AdManager* hub = AdManager::instance;
    if (!hub) co_return;
    if (!hub->isWifi_OR_Data_Availble()) {
        Log::Debug("No Internet Connection to get XML data");
        co_return;
    }
    Log::Notice(startLine);
    WebRequest www = WebRequest::Get(url);
    co_await www;
    if (www.error()) {
        Log::Error("---------- error DoSomething");
        Log::Debug("------- " + www.url() + ": " + *www.error());
        co_return;
    }
    Log::Notice("implement code");
    doc = XmlDocument::Parse(www.text());
    // `doc` stays filled after a failed parse. Callers therefore have two separate tests: whether
    // `doc` holds anything (a reply came) and ok() (the reply was well-formed).
    if (!doc->ok()) Log::Error("----------------Error loading :\n" + doc->error());
}

Routine XMLReader::LoadAllCommonXML() {
    // Named, not a temporary: GCC 12 destroys temporaries of a co_await operand twice.
    const std::string url = AdManager::instance ? AdManager::instance->AllCommonUrl : "";
    std::optional<XmlDocument> doc;
    co_await FetchDocument(url, "------------------------XML Reader Start", doc);
    // Empty when there was no hub, no connection or a failed request. The hub's values are then
    // untouched.
    if (!doc) co_return;
    Log::Notice("------------------------ loaded");
    MainNode = doc->Root("GameData");
    ReadAllCommonXmlData();
}

Routine XMLReader::LoadMenuAdXML() {
    // Named, not a temporary: GCC 12 destroys temporaries of a co_await operand twice.
    const std::string url = AdManager::instance ? AdManager::instance->MenuAdUrl : "";
    std::optional<XmlDocument> doc;
    co_await FetchDocument(url, "------------------------MenuAdXML Reader Start", doc);
    if (!doc) co_return;
    // A category document that is not well-formed still starts the push client.
    if (!doc->ok()) EngagementPages::Current().initPushLocally();
    Log::Notice("------------------------ loaded");
    MainMenuAdNode = doc->Root("games");
    ReadMenuAdXmlData();
}

void XMLReader::ReadAllCommonXmlData() {
    Log::Notice("---------- ReadingXmlData ------------");
    AdManager* hub = AdManager::instance;
    if (!hub || !MainNode) return;
    // An absent element and an absent attribute give the same nullopt, so the callers below need
    // one test for both.
    auto attr = [&](const char* element, const char* attribute) -> std::optional<std::string> {
        XmlElement e = MainNode.Child(element);
        if (!e) return std::nullopt;
        return e.Attribute(attribute);
    };

    auto rate = attr("PopUpLvls", "RateInLvls");
    // The list is parsed straight into the hub, so a text such as "2_5_x" leaves 2 and 5 there
    // even though reading ends here.
    if (!rate || !List(*rate, hub->RatingPopInLevels)) return;
    auto share = attr("PopUpLvls", "ShareInLvls");
    if (!share || !List(*share, hub->SharingPopInLevels)) return;

    auto rateCoins = attr("Coins", "RateCoins");
    auto rc = rateCoins ? Integer(*rateCoins) : std::nullopt;
    if (!rc) return;
    hub->RateCoins = *rc;
    auto shareCoins = attr("Coins", "ShareCoins");
    auto sc = shareCoins ? Integer(*shareCoins) : std::nullopt;
    if (!sc) return;
    hub->ShareCoins = *sc;

    auto rotation = attr("AdType", "RotationType");
    if (!rotation || !List(*rotation, hub->RotationAdsList)) return;
    auto rewardRotation = attr("AdType", "RotationRewardType");
    if (!rewardRotation || !List(*rewardRotation, hub->RotationVideoAdsList)) return;
    // Called only once both rotation lists have been replaced, so the index is chosen from the new
    // lists and not from the defaults.
    hub->SetInitialAdIndex();

    auto rateDesc = attr("Desc", "RateDesc");
    if (!rateDesc) return;
    hub->RateDesc = *rateDesc;
    auto shareDesc = attr("Desc", "ShareDesc");
    if (!shareDesc) return;
    hub->ShareDesc = *shareDesc;

    struct DelayStep {
        const char* attribute;
        float* field;
    };
    // Each field is written before the next attribute is looked up. If "prelfdelay" is bad, the
    // first two delays are already in force and the last two keep their old values.
    for (DelayStep step :
         {DelayStep{"lcaddelay", &hub->LcAdDelay}, DelayStep{"lfaddelay", &hub->LfAdDelay},
          DelayStep{"prelfdelay", &hub->PreLfAdDelay}, DelayStep{"upldelay", &hub->LsAdDelay}}) {
        auto text = attr("Addelay", step.attribute);
        auto v = text ? Delay(*text) : std::nullopt;
        if (!v) return;
        *step.field = NotNegative(*v, step.attribute);
    }
    auto adDelay = attr("Addelay", "Addelay");
    auto ad = adDelay ? Integer(*adDelay) : std::nullopt;
    if (!ad) return;
    if (*ad < 0) Log::Error("------- Addelay " + std::to_string(*ad) + " is below 0; 0 is used");
    hub->AdDelay = std::max(*ad, 0);
    // Places the last advert one full delay before time zero: an AdDelay of 30 stores -30. It has
    // to follow the clamp above, since a negative delay would put that moment in the future.
    hub->LastAdShownTime = -static_cast<float>(hub->AdDelay);

    auto link = attr("shareLink", "urlFB");
    if (!link) return;
    hub->ShareUrl = *link;

    auto pages = attr("AdIn", "pages");
    if (!pages) return;
    // Parsed into a local list first because AdInPages is filled by position and must not be
    // written past its size. Values before a bad one are still copied, and surplus values are
    // dropped, but either case ends the reading below.
    std::vector<int> values;
    const bool parsed = List(*pages, values);
    for (std::size_t i = 0; i < values.size() && i < hub->AdInPages.size(); ++i)
        hub->AdInPages[i] = values[i];
    if (!parsed || values.size() > hub->AdInPages.size()) return;

    // The element is optional, but once present it must have a pushid with a "_" in it, or the
    // more-games part is not reached.
    if (XmlElement push = MainNode.Child("Notification")) {
        auto id = push.Attribute("pushid");
        if (!id || !PushIds(*id)) return;
    }

    MoreGamesNode = MainNode.Child("moregames");
    // A document without more-games entries still counts as read to its end.
    if (!MoreGamesNode) {
        commonRead_ = true;
        return;
    }
    hub->MgImgLinkList.clear();
    for (int n = 1; n <= kMaxMoreGames; ++n)
        if (auto v = MoreGamesNode.Attribute("mgImgLink" + std::to_string(n)))
            hub->MgImgLinkList.push_back(*v);
    const int count = static_cast<int>(hub->MgImgLinkList.size());
    hub->MgLinkToList.clear();
    for (int n = 1; n <= count; ++n)
        if (auto v = MoreGamesNode.Attribute("mgLinkto" + std::to_string(n))) hub->MgLinkToList.push_back(*v);
    // One empty sprite per picture, made before the first download, because DownloadImg stores by
    // index and IsFoundMGLink takes an empty sprite as "not loaded yet".
    hub->MgImgList.assign(static_cast<std::size_t>(count), Sprite{});
    commonRead_ = true;
    // Only the first picture is started here; each DownloadImg starts its successor, so the
    // pictures arrive in list order.
    if (count >= 1) StartCoroutine(DownloadImg(hub->MgImgLinkList[0], 0));
}

void XMLReader::ReadMenuAdXmlData() {
    AdManager* hub = AdManager::instance;
    if (!hub || !MainMenuAdNode) return;
    // The game's own entry is looked up by application identifier, with "common" as the fallback.
    // Push IDs are taken only from an own entry, since the shared one does not belong to a single
    // game.
    XmlElement entry = MainMenuAdNode.Child(Application::identifier());
    const bool own = static_cast<bool>(entry);
    if (own) {
        Log::Debug("---------- found");
    } else {
        Log::Debug("not found");
        entry = MainMenuAdNode.Child("common");
    }
    if (!entry) return;
    if (own)
        if (auto id = entry.Attribute("pushid"); id && !PushIds(*id)) return;
    auto mimg = entry.Attribute("mimg");
    if (!mimg) return;
    hub->MenuAdImgLink = *mimg;
    auto linkto = entry.Attribute("linkto");
    if (!linkto) return;
    hub->MenuAdLinkTo = *linkto;
    auto mg = entry.Attribute("MgLink");
    if (!mg) return;
    hub->MgLink = *mg;
    auto exit = entry.Attribute("exitLink");
    if (!exit) return;
    hub->ExitLink = *exit;
    // Reached only when all four links were present, even if empty. The steps below, including
    // initPushLocally, depend on that, and the push IDs were set further up, before the client
    // starts.
    menuAdRead_ = true;

    EngagementPages::Current().LoadDummyUrls();
    if (!hub->MenuAdImgLink.empty()) StartCoroutine(LoadMenuAd());
    EngagementPages::Current().initPushLocally();
}

Routine XMLReader::LoadMenuAd() {
    AdManager* hub = AdManager::instance;
    if (!hub) co_return;
    WebRequest www = WebRequest::Get(Resolved(hub->MenuAdUrl, hub->MenuAdImgLink));
    co_await www;
    // The hub may have gone or been replaced during the wait, so the pointer from before it is not
    // used again.
    hub = AdManager::instance;
    if (!hub) co_return;
    std::string failure = www.error().value_or("");
    Sprite picture;
    if (failure.empty()) {
        picture = www.sprite();
        // A body that is no picture leaves the menu advert out, as a failed fetch would.
        if (!picture) failure = www.pictureError();
    }
    if (!failure.empty()) {
        Log::Debug("menuAd not loaded=" + failure);
        co_return;
    }
    Log::Debug(std::string("---------- OpenMenuScene from XML Reader is Menuloaded=") +
               TrueFalse(hub->IsMenuLoaded));
    hub->menuAdImg = picture;
    EngagementPages& pages = EngagementPages::Current();
    pages.SetMenuAdTexture();
    // The menu opens only for a player who already has the welcome gift and is not looking at its
    // page; the stored preference is the text "true", not a boolean.
    if (!pages.IsWelcomeGiftPageShowing() && Prefs::GetString("IsGotWelcomeGift", "false") == "true")
        hub->StartCoroutine(hub->OpenMenuScene(0, true));
}

// Finds another entry with the same link whose picture is already loaded, or returns -1. For links
// a, b, a, index 2 gives 0 once picture 0 is there, while index 0 gives -1 because entry 2 is
// still empty.
int XMLReader::IsFoundMGLink(int Index) const {
    const AdManager* hub = AdManager::instance;
    if (!hub || Index < 0 || Index >= static_cast<int>(hub->MgImgLinkList.size())) return -1;
    const std::string& link = hub->MgImgLinkList[static_cast<std::size_t>(Index)];
    for (int i = 0; i < static_cast<int>(hub->MgImgLinkList.size()); ++i) {
        if (i == Index || hub->MgImgLinkList[static_cast<std::size_t>(i)] != link) continue;
        if (i < static_cast<int>(hub->MgImgList.size()) && hub->MgImgList[static_cast<std::size_t>(i)])
            return i;
    }
    return -1;
}

Routine XMLReader::DownloadImg(std::string url, int Index) {
    AdManager* hub = AdManager::instance;
    if (!hub) co_return;
    const int j = IsFoundMGLink(Index);
    NextMGIndex = Index + 1;
    // Looks up the hub and the slot afresh at each use and also updates the captured `hub`,
    // because the list may have changed during the download. The pointer is meant for immediate
    // use only.
    auto slot = [&]() -> Sprite* {
        hub = AdManager::instance;
        if (!hub || Index < 0 || Index >= static_cast<int>(hub->MgImgList.size())) return nullptr;
        return &hub->MgImgList[static_cast<std::size_t>(Index)];
    };
    // A picture already fetched for the same link is copied, which saves a second request.
    if (j >= 0) {
        if (Sprite* s = slot()) *s = hub->MgImgList[static_cast<std::size_t>(j)];
    } else {
        WebRequest www = WebRequest::Get(Resolved(hub->AllCommonUrl, url));
        co_await www;
        Sprite picture = www.sprite();
        if (!picture)
            Log::Error("------- more-games picture " + std::to_string(Index) +
                       " not shown: " + www.pictureError());
        // A failed picture is stored as an empty sprite and the chain goes on, so one bad link
        // does not hold up the others.
        if (Sprite* s = slot()) *s = picture;
    }
    hub = AdManager::instance;
    if (!hub) co_return;
    if (NextMGIndex < static_cast<int>(hub->MgLinkToList.size()) &&
        NextMGIndex < static_cast<int>(hub->MgImgLinkList.size()))
        StartCoroutine(DownloadImg(hub->MgImgLinkList[static_cast<std::size_t>(NextMGIndex)], NextMGIndex));
    EngagementPages& pages = EngagementPages::Current();
    // With three pictures and three links, the call for index 2 sets NextMGIndex to 3, starts no
    // further download and builds the list for 3. IsCreatedMGList keeps it from being built twice.
    if (!pages.IsCreatedMGList() && NextMGIndex >= static_cast<int>(hub->MgImgList.size()))
        pages.CreateMGList(static_cast<int>(hub->MgImgList.size()));
}

// A false document flag can go with a partly updated hub, since the flags are set only at the end
// of a reading.
void XMLReader::Describe(nlohmann::json& f) const {
    f["MainNode"] = MainNode ? MainNode.name() : "";
    f["MainMenuAdNode"] = MainMenuAdNode ? MainMenuAdNode.name() : "";
    f["MoreGamesNode"] = MoreGamesNode ? MoreGamesNode.name() : "";
    f["NextMGIndex"] = NextMGIndex;
    f["commonDocumentRead"] = commonRead_;
    f["menuAdDocumentRead"] = menuAdRead_;
}

}  // namespace redline
