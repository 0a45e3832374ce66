/*
 * Plays the push service inside the game's frame loop, moving each posted request through the
 * outbox states. Calls that need an answer queue it in due_, and OnInput runs those answers before
 * it delivers what has fallen due. Delivery puts an entry in the tray and tells the received
 * handler; the tray's buttons come back through Open, which leads to HandOver and the opened
 * handler. Most entry points call Load first, because the outbox, the user ID and the next entry
 * number are read on first use and not in the constructor. State changes are followed by Save, so
 * that a later launch can carry on from them.
 */
#include "platform/push/push_sandbox.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <random>

#include "platform/device/sandbox.h"
#include "platform/device/start_program.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/store/prefs.h"
#include "platform/store/profile_store.h"

namespace redline {
namespace {

using nlohmann::json;

constexpr const char* kMemoryKey = "PushSandbox.Outbox";

// A random service user ID in the 8-4-4-4-12 form; drawn from the system, not the game's seeded
// draws, so that a device's ID does not move any race.
std::string NewUserId() {
    std::random_device device;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id;
    for (int group : {8, 4, 4, 4, 12}) {
        if (!id.empty()) id += '-';
        for (int i = 0; i < group; ++i) id += "0123456789abcdef"[digit(device)];
    }
    return id;
}

// The desktop's own notification, through notify-send; "--" ends its options, so a message
// cannot be taken for one.
void DesktopNotification(const std::string& body) {
    if (!StartProgram({"notify-send", "--app-name=Redline", "--", "Redline", body}))
        Log::Debug("------- push: no desktop notifications here (notify-send could not be started)");
}

// Gives the number in an entry ID of the form made by PostNotification: "n12" gives 12. Anything
// else, such as "12", "n" or "n12x", gives 0, which cannot raise the next number in Load.
int IdNumber(const std::string& id) {
    int n = 0;
    if (id.size() < 2 || id[0] != 'n') return 0;
    auto [end, ec] = std::from_chars(id.data() + 1, id.data() + id.size(), n);
    return ec == std::errc() && end == id.data() + id.size() ? n : 0;
}

// Looked up again for each answer, so a changed setting applies from the next call on.
double AnswerSeconds() {
    return Sandbox::GetNumber("push.answer_seconds", 0.2);
}

}  // namespace

PushClient& PushClient::Current() {
    return PushSandbox::Running();
}

PushSandbox& PushSandbox::Running() {
    return Engine::current().System<PushSandbox>();
}

PushSandbox::PushSandbox() : tray_([this](const std::string& id) { Open(id); }) {}

// A misspelt setting is logged and then counts as registered.
bool PushSandbox::Registered() {
    const std::string v = Sandbox::Get("push.device", "registered");
    if (v == "unregistered") return false;
    if (v != "registered")
        Log::Error("sandbox \"push.device\" must be registered or unregistered, not \"" + v + "\"");
    return true;
}

std::string PushSandbox::Token() const {
    return Registered() ? "sandbox-token-" + outbox_.userId : std::string();
}

// Runs once; the flag turns later calls into a plain return, so the entry points can call it
// freely.
void PushSandbox::Load() {
    if (loaded_) return;
    loaded_ = true;
    const std::filesystem::path& profile = Prefs::Store().File();
    // For a profile in memory file_ stays empty, and Save takes that as its sign to write to the
    // preferences instead.
    if (!profile.empty()) file_ = profile.parent_path() / PushOutbox::kFileName;
    std::vector<std::string> problems;
    if (file_.empty()) {
        // A profile in memory keeps the outbox with it, as long as it lives.
        const std::string text = Prefs::GetString(kMemoryKey, "");
        // No saved text is a normal first start and becomes an empty object. Broken text becomes a
        // discarded value, which FromJson reports as a problem.
        json doc = text.empty() ? json::object() : json::parse(text, nullptr, false);
        outbox_ = PushOutbox::FromJson(doc, problems);
    } else {
        outbox_ = PushOutbox::Load(file_, problems);
    }
    for (const std::string& p : problems) Log::Error("------- push outbox: " + p + "; left out");
    // Numbering continues after the highest saved one, so IDs are not used twice among the kept
    // entries: with n3 and n7 saved, the next post becomes n8.
    for (const OutboxEntry& e : outbox_.entries) nextId_ = std::max(nextId_, IdNumber(e.id) + 1);
    if (outbox_.userId.empty()) outbox_.userId = NewUserId();
    // What came while the game was not running is in the tray already, without a word to the game.
    const WallTime now = WallClock::Now();
    for (OutboxEntry& e : outbox_.entries)
        if (e.state == OutboxState::Scheduled && e.due <= now)
            e.state = e.AddressedTo(outbox_.userId) ? OutboxState::InTray : OutboxState::Done;
    // Also stores a user ID drawn just above; without this the device could have another ID at the
    // next launch, and saved requests would no longer be addressed to it.
    Save();
    ShowTray(false);
}

// A failed write is only logged; the list in memory stays in force and the next Save tries again.
void PushSandbox::Save() {
    outbox_.Trim();
    if (file_.empty())
        Prefs::SetString(kMemoryKey, outbox_.ToJson().dump());
    else if (!outbox_.Save(file_))
        Log::Error("------- push outbox: " + file_.string() + " could not be written");
}

const PushOutbox& PushSandbox::outbox() {
    Load();
    return outbox_;
}

void PushSandbox::SetLogLevel(PushLogLevel logLevel, PushLogLevel visualLevel) {
    Load();
    logLevel_ = logLevel;
    Log::Debug(fmt::format("------- push: log level {}, alerts {}", static_cast<int>(logLevel),
                           static_cast<int>(visualLevel)));
}

// The handlers are in place at once, but observers and notifications opened earlier are served
// after the answer delay. Registration is looked up at that later moment, and an unregistered
// device gets none of these calls.
void PushSandbox::Init(const std::string& appId, ReceivedHandler received, OpenedHandler opened) {
    Load();
    appId_ = appId;
    received_ = std::move(received);
    opened_ = std::move(opened);
    initialised_ = true;
    Log::Debug("------- push: started with application " + appId);
    due_.After(AnswerSeconds(), [this] {
        if (!Registered()) return;
        // The observer lists are read when the answer runs, so an observer added after Init but
        // before the answer is still told.
        for (const auto& f : permissionObservers_) f({{false, false}, {true, true}});
        for (const auto& f : subscriptionObservers_) f({{}, {true, outbox_.userId, Token()}});
        // Opened before the client was there: the game hears of them now.
        for (OutboxEntry& e : outbox_.entries)
            if (e.state == OutboxState::Opened) HandOver(e);
    });
}

void PushSandbox::SetInFocusDisplaying(PushDisplay display) {
    display_ = display;
}

void PushSandbox::AddPermissionObserver(std::function<void(const PushStateChanges<PushPermissionState>&)> f) {
    permissionObservers_.push_back(std::move(f));
}
void PushSandbox::AddSubscriptionObserver(
    std::function<void(const PushStateChanges<PushSubscriptionState>&)> f) {
    subscriptionObservers_.push_back(std::move(f));
}
void PushSandbox::AddEmailSubscriptionObserver(
    std::function<void(const PushStateChanges<PushEmailSubscriptionState>&)> f) {
    emailObservers_.push_back(std::move(f));
}

// Being const, this cannot call Load. The user ID is there all the same whenever it is reported,
// since initialised_ is set by Init, which loads first.
PushState PushSandbox::GetPermissionSubscriptionState() const {
    PushState state;
    state.permissionStatus = {initialised_, initialised_};
    const bool subscribed = initialised_ && Registered();
    state.subscriptionStatus = {subscribed, subscribed ? outbox_.userId : std::string(),
                                subscribed ? Token() : std::string()};
    return state;
}

// The ID and token are read when the answer is due, not when it is asked for. An unregistered
// device still gets its user ID, with an empty token.
void PushSandbox::IdsAvailable(IdsCallback answer) {
    Load();
    due_.After(AnswerSeconds(), [this, answer = std::move(answer)] { answer(outbox_.userId, Token()); });
}

// The request is copied into the queued call, so the caller need not keep it. Checking, numbering
// and saving happen when the answer is due; until then the post is not in the outbox.
void PushSandbox::PostNotification(const json& request, PostCallback onSuccess, PostCallback onFailure) {
    Load();
    due_.After(AnswerSeconds(),
               [this, request, onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)] {
                   OutboxEntry entry;
                   entry.id = "n" + std::to_string(nextId_++);
                   entry.request = request;
                   std::string why = PushOutbox::Check(request, entry.due);
                   const std::string setting = Sandbox::Get("push.post", "succeeds");
                   // A fault in the request itself takes precedence over the setting, so the
                   // caller still learns the real reason.
                   if (why.empty() && setting == "fails") why = "the sandbox refuses posts (push.post fails)";
                   if (setting != "fails" && setting != "succeeds")
                       Log::Error("sandbox \"push.post\" must be succeeds or fails, not \"" + setting + "\"");
                   entry.state = why.empty() ? OutboxState::Scheduled : OutboxState::Refused;
                   // Copied out because the entry is moved into the list on the next line, while
                   // the answer still needs its ID.
                   const std::string id = entry.id;
                   outbox_.entries.push_back(std::move(entry));
                   // Saved before either callback runs, so the outbox already holds the post when
                   // the game hears of it.
                   Save();
                   if (why.empty()) {
                       if (logLevel_ >= PushLogLevel::Debug) Log::Debug("------- push: scheduled " + id);
                       onSuccess({{"id", id}, {"recipients", 1}});
                   } else {
                       onFailure({{"errors", json::array({why})}});
                   }
               });
}

// Touches what is in the tray only. Scheduled entries still arrive later, and opened ones still
// wait for Init.
void PushSandbox::ClearNotifications() {
    Load();
    bool changed = false;
    for (OutboxEntry& e : outbox_.entries)
        if (e.state == OutboxState::InTray) e.state = OutboxState::Cleared, changed = true;
    if (changed) Save();
    ShowTray(false);
}

// Without an initialised client and an opened handler the entry is parked as Opened, where the
// answer queued by Init finds it.
void PushSandbox::HandOver(OutboxEntry& entry) {
    if (!initialised_ || !opened_) {
        entry.state = OutboxState::Opened;
        Save();
        return;
    }
    entry.state = OutboxState::Done;
    Save();
    // A copy: the handler may post, which grows the list the entry lives in.
    PushOpenResult result{entry.Notification(), "Opened"};
    opened_(result);
}

// The state test makes a second click on the same entry do nothing, as the first has moved it out
// of the tray.
void PushSandbox::Open(const std::string& id) {
    Load();
    for (OutboxEntry& e : outbox_.entries)
        if (e.id == id && e.state == OutboxState::InTray) {
            HandOver(e);
            break;
        }
    ShowTray(false);
}

// Walks backwards, so the tray lists the latest posted first, whatever their due times.
void PushSandbox::ShowTray(bool raise) {
    std::vector<PushTray::Entry> shown;
    for (auto it = outbox_.entries.rbegin(); it != outbox_.entries.rend(); ++it)
        if (it->state == OutboxState::InTray) shown.push_back({it->id, it->Notification().body});
    tray_.Show(shown, raise);
}

// Works in two passes: states are changed and texts copied first, and handlers run afterwards on
// the copies, so what a handler does to the outbox cannot disturb the walk.
void PushSandbox::Deliver() {
    const WallTime now = WallClock::Now();
    std::vector<PushNotification> arrived;
    for (OutboxEntry& e : outbox_.entries) {
        if (e.state != OutboxState::Scheduled || e.due > now) continue;
        if (!e.AddressedTo(outbox_.userId)) {
            e.state = OutboxState::Done;
            continue;
        }
        e.state = OutboxState::InTray;
        arrived.push_back(e.Notification());
    }
    // Entries for other users may have been finished here without a save. If that change is lost,
    // the next Load finishes them again.
    if (arrived.empty()) return;
    Save();
    // In front, the game asked for the tray (PushDisplay::Notification): the tray comes out.
    ShowTray(display_ == PushDisplay::Notification);
    for (const PushNotification& n : arrived) {
        if (Sandbox::Get("push.desktop") == "notify") DesktopNotification(n.body);
        // Before Init the notification just waits in the tray; it is not passed to the received
        // handler later.
        if (initialised_ && received_) received_(n);
    }
}

// Answers run first, so a post whose "send_after" has already passed gets its success callback and
// then arrives in the same frame.
void PushSandbox::OnInput() {
    Load();
    due_.RunDue();
    Deliver();
}

}  // namespace redline
