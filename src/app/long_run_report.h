#pragma once
// What the long run records: a line for every loop, and the summary of the run with the checks it
// makes (each payment exactly as the game offered it, memory, the slowest frame).

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace redline {

// s a loop waits after a step that pays: the game pays two seconds after the tap, and a payment
// made twice would land within this too.
inline constexpr double kPaymentSettleSeconds = 2.5;

// Coins a step of a loop should have paid, and what the profile gained over it.
struct LongRunPayment {
    int expected = 0;
    int paid = 0;
};

// A rating or share prompt met, and how it was answered.
struct LongRunPrompt {
    std::string kind;    // rating, share
    std::string answer;  // rating: store, later, close; share: share, close
    LongRunPayment coins;
};

// The notification of a launch, followed from its post to its payment.
struct LongRunNotification {
    bool posted = false;     // accepted by the push service
    bool delivered = false;  // in the tray once the clock passed its time
    bool opened = false;     // from the tray
    // The coins the post carries; paid counts every coin from the launch's start to the end of
    // the step, the same post opened again included.
    LongRunPayment coins;
};

struct LongRunLoop {
    int player = 0;         // a new player starts on a fresh profile
    bool launched = false;  // the loop began with a launch of the game
    int level = 0;
    int bike = 0;
    bool won = false;
    std::string videoEnd;  // how this loop's videos ended: finished, skipped or closed
    int videos = 0;        // shown
    LongRunPayment videoCoins;
    std::vector<LongRunPrompt> prompts;
    LongRunNotification notification;  // on a loop that launched
    int interstitials = 0;             // adverts on screen other than the videos
    long memoryKb = 0;                 // resident, after the loop
    double slowestFrameMs = 0;

    [[nodiscard]] nlohmann::json ToJson() const;
};

// A payment other than the one the game offered.
struct LongRunWrongPayment {
    int loop = 0;
    std::string what;  // video, rating, share, notification
    LongRunPayment coins;
};

struct LongRunReport {
    static constexpr int kWarmUpLoops = 2;           // first-use caches fill here
    static constexpr std::size_t kWrongListed = 20;  // in the summary; all are counted

    std::vector<LongRunLoop> loops;
    double minutes = 0;
    std::string stoppedBy;  // empty when every loop ran to its end

    [[nodiscard]] std::vector<LongRunWrongPayment> WrongPayments() const;
    // Launches whose notification did not go from its post to the tray and the player's opening.
    [[nodiscard]] int notificationsLost() const;
    [[nodiscard]] int interstitials() const;
    [[nodiscard]] double slowestFrameMs() const;
    // Growth of resident memory per loop from the end of the warm-up to the last loop, KB.
    [[nodiscard]] double memoryGrowthPerLoopKb() const;
    [[nodiscard]] nlohmann::json ToJson() const;
};

}  // namespace redline
