#pragma once
// What the push stand-in keeps: this device's service user ID and every request posted to it, with
// its "send_after" and how far it got (scheduled, in the tray, opened, cleared, refused). Kept as
// JSON in the profile folder ("push_outbox.json") when the profile is on disk, so that a
// notification posted in one launch reaches the tray in a later one. The file is read as outside
// input: an entry that cannot be used is left out with a log line, a file that cannot be read at
// all gives an empty outbox.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/device/wall_clock.h"
#include "platform/push/push_client.h"

namespace redline {

enum class OutboxState { Scheduled, InTray, Opened, Done, Cleared, Refused };

struct OutboxEntry {
    std::string id;
    OutboxState state = OutboxState::Scheduled;
    nlohmann::json request;  // as posted
    WallTime due;            // its "send_after"

    // The notification the device shows for it: "contents"."en" and "data".
    [[nodiscard]] PushNotification Notification() const;
    // Whether the request names this device's user ID in "include_player_ids".
    [[nodiscard]] bool AddressedTo(const std::string& userId) const;
};

class PushOutbox {
  public:
    static constexpr const char* kFileName = "push_outbox.json";
    // Entries kept at most; the oldest finished ones go first.
    static constexpr std::size_t kMaxEntries = 200;

    std::string userId;
    std::vector<OutboxEntry> entries;

    // Why a request cannot be scheduled; empty when it can. `due` is set when it can.
    [[nodiscard]] static std::string Check(const nlohmann::json& request, WallTime& due);

    [[nodiscard]] nlohmann::json ToJson() const;
    // Reads what ToJson wrote; each entry that cannot be used is named in `problems` and left out.
    [[nodiscard]] static PushOutbox FromJson(const nlohmann::json& doc, std::vector<std::string>& problems);

    // Empty when `file` is empty, missing or unusable (a line in `problems` for the latter).
    [[nodiscard]] static PushOutbox Load(const std::filesystem::path& file,
                                         std::vector<std::string>& problems);
    // Written whole through a temporary beside it; false when the disk refused.
    bool Save(const std::filesystem::path& file) const;

    void Trim();

    [[nodiscard]] static const char* StateName(OutboxState state);
};

}  // namespace redline
