#include "platform/store/prefs.h"

#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/engine/log.h"
#include "platform/store/profile_snapshot.h"
#include "platform/store/profile_store.h"

namespace redline {
namespace {

namespace fs = std::filesystem;

std::shared_ptr<ProfileStore>& Current() {
    static std::shared_ptr<ProfileStore> store;
    return store;
}

// An unset and an empty variable mean the same to the XDG rules.
const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

}  // namespace

std::shared_ptr<ProfileStore> Prefs::Shared() {
    std::shared_ptr<ProfileStore>& store = Current();
    if (!store) store = std::make_shared<ProfileStore>();
    return store;
}

ProfileStore& Prefs::Store() {
    // No copy of the pointer: every read and write of the game comes through here.
    std::shared_ptr<ProfileStore>& store = Current();
    if (!store) store = std::make_shared<ProfileStore>();
    return *store;
}

Prefs::Transaction::Transaction() : ProfileTransaction(Prefs::Shared()) {}

int Prefs::GetInt(std::string_view key, int def) {
    return Store().GetInt(key, def);
}
void Prefs::SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
}
std::string Prefs::GetString(std::string_view key, std::string_view def) {
    return Store().GetString(key, def);
}
void Prefs::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}
bool Prefs::HasKey(std::string_view key) {
    return Store().HasKey(key);
}
nlohmann::json Prefs::Dump() {
    return Store().Dump();
}

bool Prefs::Open(const fs::path& dir, const ProfileSchema& schema) {
    // The old store's lock has to be free before the new one looks, or reopening the same profile
    // would find it in use.
    Current().reset();
    Current() = std::make_shared<ProfileStore>(dir, schema);
    return Current()->Health().refused.empty();
}

void Prefs::UseMemory(const ProfileSchema& schema) {
    Current().reset();
    Current() = std::make_shared<ProfileStore>(schema);
}

std::string Prefs::UseMemoryCopyOf(const fs::path& dir, const ProfileSchema& schema) {
    nlohmann::json values = nlohmann::json::object();
    std::string refused;
    const fs::path file = dir / ProfileStore::kFileName;
    std::error_code ec;
    if (fs::exists(file, ec)) {
        // A private copy is opened, so the player's file keeps its bytes and its lock stays free.
        ProfileSnapshot copy(file);
        if (copy.copied()) {
            ProfileStore store(copy.path().parent_path(), schema);
            refused = store.Health().refused;
            if (refused.empty()) values = store.Dump();
        } else {
            Log::Error("------- profile: cannot read " + file.string() + "; starting from an empty profile");
        }
    }
    UseMemory(schema);
    for (const auto& [key, value] : values.items()) {
        if (value.is_number_integer())
            SetInt(key, value.get<int>());
        else if (value.is_string())
            SetString(key, value.get<std::string>());
    }
    return refused;
}

const ProfileHealth& Prefs::Health() {
    return Store().Health();
}

bool Prefs::RetrySaves() {
    return Store().RetrySaves();
}

fs::path Prefs::DefaultDir() {
    // XDG says a relative path in the variable is invalid and to be ignored.
    if (const char* data = NonEmptyEnv("XDG_DATA_HOME"); data != nullptr && fs::path(data).is_absolute())
        return fs::path(data) / "redline";
    if (const char* home = NonEmptyEnv("HOME")) return fs::path(home) / ".local" / "share" / "redline";
    std::error_code ec;
    const fs::path here = fs::current_path(ec);
    return ec ? fs::path(".redline") : here / ".redline";
}

}  // namespace redline
