/*
 * Turns the list of posted requests into JSON and back, and decides which requests can be
 * scheduled. Load parses a file and hands it to FromJson, which keeps the usable entries and adds
 * a line to the caller's problem list for the others. Check judges a saved request by the same
 * rules as a fresh one and derives its due time. StateName's words link writing and reading, so
 * changing one makes entries saved under the old word unknown. Save does not shorten the list; its
 * owner calls Trim first.
 */
#include "platform/push/push_outbox.h"

#include <fmt/format.h>

#include <fstream>
#include <system_error>

namespace redline {
namespace {

using nlohmann::json;

// FromJson searches this list to turn a saved word back into a state. A state missing here would
// still be written by ToJson, but its entry would be dropped as unknown on the next load.
constexpr OutboxState kStates[] = {OutboxState::Scheduled, OutboxState::InTray,  OutboxState::Opened,
                                   OutboxState::Done,      OutboxState::Cleared, OutboxState::Refused};

// Opened does not count as finished: such an entry still waits to be handed to the game, so Trim
// must not remove it.
bool Finished(OutboxState s) {
    return s == OutboxState::Done || s == OutboxState::Cleared || s == OutboxState::Refused;
}

}  // namespace

const char* PushOutbox::StateName(OutboxState state) {
    switch (state) {
        case OutboxState::Scheduled:
            return "scheduled";
        case OutboxState::InTray:
            return "in_tray";
        case OutboxState::Opened:
            return "opened";
        case OutboxState::Done:
            return "done";
        case OutboxState::Cleared:
            return "cleared";
        case OutboxState::Refused:
            return "refused";
    }
    return "?";
}

// Copes with a request of any shape, because refused entries stay in the list too. Without a
// usable text the body stays empty, and without a "data" object the additional data is null.
PushNotification OutboxEntry::Notification() const {
    PushNotification n;
    n.displayType = "Notification";
    n.additionalData = nullptr;
    if (!request.is_object()) return n;
    if (auto c = request.find("contents"); c != request.end() && c->is_object()) {
        if (auto en = c->find("en"); en != c->end() && en->is_string()) n.body = en->get<std::string>();
    }
    if (auto d = request.find("data"); d != request.end() && d->is_object()) n.additionalData = *d;
    return n;
}

bool OutboxEntry::AddressedTo(const std::string& user) const {
    if (!request.is_object()) return false;
    auto ids = request.find("include_player_ids");
    if (ids == request.end() || !ids->is_array()) return false;
    for (const json& id : *ids)
        if (id.is_string() && id.get<std::string>() == user) return true;
    return false;
}

// Returns at the first rule broken and writes `due` in the last step only, so a refused request
// leaves it untouched. "data" may be absent, but a null there is refused, as it is not an object.
std::string PushOutbox::Check(const json& request, WallTime& due) {
    if (!request.is_object()) return "a request is a dictionary";
    auto contents = request.find("contents");
    // The key is tested before it is indexed, since reading a missing key of a const json object
    // with [] is undefined.
    if (contents == request.end() || !contents->is_object() || !contents->contains("en") ||
        !(*contents)["en"].is_string())
        return "\"contents\" needs an \"en\" text";
    auto ids = request.find("include_player_ids");
    if (ids == request.end() || !ids->is_array() || ids->empty())
        return "\"include_player_ids\" needs at least one player";
    for (const json& id : *ids)
        if (!id.is_string()) return "\"include_player_ids\" holds texts only";
    if (auto data = request.find("data"); data != request.end()) {
        if (!data->is_object()) return "\"data\" is a dictionary";
        for (const auto& [key, value] : data->items())
            if (!value.is_string() && !value.is_number()) return "\"data\" values are texts or numbers";
    }
    auto after = request.find("send_after");
    if (after == request.end() || !after->is_string()) return "\"send_after\" is missing";
    auto when = WallClock::ParseUtcText(after->get<std::string>());
    if (!when) return "\"send_after\" is not a date: \"" + after->get<std::string>() + "\"";
    due = *when;
    return {};
}

json PushOutbox::ToJson() const {
    json posted = json::array();
    for (const OutboxEntry& e : entries)
        posted.push_back({{"id", e.id},
                          {"state", StateName(e.state)},
                          {"send_after", WallClock::UtcText(e.due)},
                          {"request", e.request}});
    return {{"device", {{"userId", userId}}}, {"posted", std::move(posted)}};
}

PushOutbox PushOutbox::FromJson(const json& doc, std::vector<std::string>& problems) {
    PushOutbox box;
    if (!doc.is_object()) {
        problems.emplace_back("the outbox is not a JSON object");
        return box;
    }
    if (auto device = doc.find("device"); device != doc.end() && device->is_object()) {
        if (auto id = device->find("userId"); id != device->end() && id->is_string())
            box.userId = id->get<std::string>();
    }
    auto posted = doc.find("posted");
    if (posted == doc.end() || !posted->is_array()) return box;
    std::size_t n = 0;
    for (const json& item : *posted) {
        // The count moves on for rejected items too, so the index in a message is the item's place
        // in the file.
        const std::string where = "posted[" + std::to_string(n++) + "]";
        if (!item.is_object() || !item.contains("id") || !item["id"].is_string() || !item.contains("state") ||
            !item["state"].is_string() || !item.contains("request")) {
            problems.push_back(where + " lacks its id, state or request");
            continue;
        }
        OutboxEntry e;
        e.id = item["id"].get<std::string>();
        const std::string state = item["state"].get<std::string>();
        bool known = false;
        for (OutboxState s : kStates)
            if (state == StateName(s)) e.state = s, known = true;
        if (!known) {
            problems.push_back(fmt::format("{} has the unknown state \"{}\"", where, state));
            continue;
        }
        // The "send_after" saved beside the request is not read; Check derives the due time again
        // from the request itself.
        e.request = item["request"];
        // A refused request may well fail Check, so it is kept as a record without being checked
        // again.
        if (e.state == OutboxState::Refused) {
            e.due = WallTime{};
        } else if (std::string why = Check(e.request, e.due); !why.empty()) {
            problems.push_back(fmt::format("{}: {}", where, why));
            continue;
        }
        box.entries.push_back(std::move(e));
    }
    return box;
}

PushOutbox PushOutbox::Load(const std::filesystem::path& file, std::vector<std::string>& problems) {
    if (file.empty()) return {};
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return {};
    std::ifstream in(file);
    // With exceptions off, broken text gives a discarded value instead of a throw. An empty file
    // ends up there too.
    json doc = json::parse(in, nullptr, false);
    if (doc.is_discarded()) {
        problems.push_back(file.string() + " is not JSON");
        return {};
    }
    return FromJson(doc, problems);
}

bool PushOutbox::Save(const std::filesystem::path& file) const {
    if (file.empty()) return true;
    // The temporary lies in the same folder, so the rename stays within one file system and
    // replaces the old outbox in one step. A failed write returns before that and leaves the old
    // file as it was. The inner block closes the stream before the rename.
    std::filesystem::path temp = file;
    temp += ".new";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << ToJson().dump(2) << '\n';
        if (!out.flush()) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    return !ec;
}

// Entries are appended as they are posted, so walking from the front removes the oldest finished
// ones first. Unfinished ones are passed over, even if the list then stays too long: 203 entries
// with two finished become 201.
void PushOutbox::Trim() {
    for (auto it = entries.begin(); entries.size() > kMaxEntries && it != entries.end();) {
        if (Finished(it->state))
            it = entries.erase(it);
        else
            ++it;
    }
}

}  // namespace redline
