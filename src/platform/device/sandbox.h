#pragma once
// Settings of the stand-ins for outside services that cannot exist on this machine (advert
// networks, push service, game service, web views): whether a provider is ready, fails or is
// skipped, whether a sign-in is accepted, the network reachable, the wall clock moved. Set from a
// JSON file (`--sandbox FILE`) or by the driver's `sandbox KEY VALUE`; stand-ins read them when
// they act, so a change takes effect at once.

#include <map>
#include <string>
#include <string_view>

namespace redline {

class Sandbox {
  public:
    static void Set(std::string key, std::string value);
    [[nodiscard]] static std::string Get(std::string_view key, std::string_view fallback = "");
    [[nodiscard]] static bool GetBool(std::string_view key, bool fallback);
    [[nodiscard]] static double GetNumber(std::string_view key, double fallback);
    // A flat JSON object of strings, numbers and booleans. False with an error line when the file
    // is missing or malformed; settings read before stay.
    static bool LoadFile(const std::string& path);
    static void Clear();
    [[nodiscard]] static const std::map<std::string, std::string, std::less<>>& All();
};

}  // namespace redline
