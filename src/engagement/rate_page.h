#pragma once
// The rating prompt: the player picks stars; four or five lead to the store button, fewer to a
// thank-you button that ends the prompt without the store. Leaving by either button stores
// "IsRated" = "true", so the hub offers the prompt no more, and tells the listeners of
// RateSuccessCallBack; the store button also has the hub pay RateCoins 2 s later. The page opens
// only when asked (the hub, a rate button) and hides itself when it is made.

#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace redline {

class GameObject;
class Text;

class RatePage : public Component {
  public:
    // Listeners, told (without arguments) when the player leaves the page through one of its two
    // buttons. Subscribe returns the token that unsubscribes.
    class RateSuccessCheck {
      public:
        std::uint64_t Subscribe(std::function<void()> listener);
        void Unsubscribe(std::uint64_t token);
        [[nodiscard]] bool HasListeners() const { return !listeners_.empty(); }
        void Raise() const;

      private:
        std::vector<std::pair<std::uint64_t, std::function<void()>>> listeners_;
        std::uint64_t next_ = 1;
    };

    static constexpr int kStoreStars = 4;     // this many stars or more lead to the store
    static constexpr float kRewardDelay = 2;  // s

    inline static RatePage* instance = nullptr;
    Ref<GameObject> PopUp;
    std::vector<Ref<GameObject>> FillStars;  // the lit stars, first star first
    Ref<GameObject> RateBtn;
    Ref<GameObject> ThankYouBtn;
    Ref<Text> Desc;
    static RateSuccessCheck RateSuccessCallBack;

    void Awake() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& fields) const override;

    void Open();
    void Close();
    // Buttons "StarClick(1)" … "StarClick(5)", "ThankYouClick()", "RateClick()", "Close()".
    void StarClick(int StarCount);
    void ThankYouClick();
    void RateClick();

    RatePage() = default;
    RatePage(const RatePage&) = default;
};

}  // namespace redline
