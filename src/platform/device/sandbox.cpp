/*
 * Keeps the settings as text in one map for the whole process and reads that text as a boolean or
 * a number on each request. A JSON file and direct calls both write through Set, so the later
 * write to a key wins. All() hands out the live map, not a copy.
 */
#include "platform/device/sandbox.h"

#include <fmt/format.h>

#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/engine/log.h"
#include "platform/engine/parse_number.h"

namespace redline {
namespace {
std::map<std::string, std::string, std::less<>>& Settings() {
    static std::map<std::string, std::string, std::less<>> s;
    return s;
}
}  // namespace

void Sandbox::Set(std::string key, std::string value) {
    Settings()[std::move(key)] = std::move(value);
}

std::string Sandbox::Get(std::string_view key, std::string_view fallback) {
    auto it = Settings().find(key);
    return it == Settings().end() ? std::string(fallback) : it->second;
}

// Matches the exact lower-case words and digits: "True" or "yes" gives the fallback, as an absent
// key does.
bool Sandbox::GetBool(std::string_view key, bool fallback) {
    auto it = Settings().find(key);
    if (it == Settings().end()) return fallback;
    if (it->second == "true" || it->second == "1") return true;
    if (it->second == "false" || it->second == "0") return false;
    return fallback;
}

double Sandbox::GetNumber(std::string_view key, double fallback) {
    auto it = Settings().find(key);
    if (it == Settings().end()) return fallback;
    return ParseDouble(it->second).value_or(fallback);
}

bool Sandbox::LoadFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        Log::Error("sandbox file \"" + path + "\" cannot be read");
        return false;
    }
    // The false turns exceptions off, so malformed text comes back as a discarded value for the
    // test below.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("sandbox file \"" + path + "\" is not a JSON object");
        return false;
    }
    for (auto& [key, value] : doc.items()) {
        // Strings are taken bare, since dump() would keep their quotes; true becomes "true", which
        // GetBool reads. An entry of another type is logged and skipped, and the load still
        // succeeds.
        if (value.is_string())
            Set(key, value.get<std::string>());
        else if (value.is_boolean() || value.is_number())
            Set(key, value.dump());
        else
            Log::Error(
                fmt::format("sandbox file \"{}\": \"{}\" must be a string, number or boolean", path, key));
    }
    return true;
}

void Sandbox::Clear() {
    Settings().clear();
}

const std::map<std::string, std::string, std::less<>>& Sandbox::All() {
    return Settings();
}

}  // namespace redline
