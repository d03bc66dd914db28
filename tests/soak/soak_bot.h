#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "platform/backend/headless_backend.h"

namespace soak {

// A player for the headless game: it runs whenever the game has nothing left
// to do, reads the game as scripts see it (the `state` report), and makes one
// move: finds, misses, hints, quick chains, pauses, About round trips,
// tutorials, pack changes, resizes in every phase, focus loss, and levels
// lost on purpose. Once it has seen `levelsToPlay` levels end it goes back
// to the menu and closes the window, so the program shuts down normally.
class SoakBot {
public:
    SoakBot(platform::HeadlessBackend& backend, std::uint32_t seed, int levelsToPlay,
            std::function<void()> onLevelEnd);

    void onIdle();

    int levelsPlayed() const { return levelsPlayed_; }
    // Games that ended with a lost level and reached the high-score table.
    int gamesFinished() const { return gamesFinished_; }
    // Empty unless the bot got nowhere for too long; then it says where.
    const std::string& failure() const { return failure_; }

private:
    void onMenu(const nlohmann::json& layout);
    void onPlay(const nlohmann::json& game, const nlohmann::json& layout);
    void onPlaying(const nlohmann::json& game, const nlohmann::json& layout);
    void onPaused(const nlohmann::json& layout);
    void onAbout();
    // True when it resized the window or took its focus away.
    bool sometimesDisturb(const nlohmann::json& layout);
    void finish();

    bool chance(double probability);
    int below(int bound);
    void tap(int x, int y);
    void key(std::uint32_t code);
    void wait(std::uint32_t milliseconds);

    platform::HeadlessBackend& backend_;
    std::mt19937 random_;
    int levelsToPlay_;
    std::function<void()> onLevelEnd_;
    int levelsPlayed_ = 0;
    int gamesFinished_ = 0;
    int lastPhase_ = 0;
    int lastScreen_ = -1;
    bool loseThisLevel_ = false;
    int pauseChoice_ = -1;  // the pause item chosen for this pause
    bool inactive_ = false;
    bool closing_ = false;
    long movesSinceLevelEnd_ = 0;
    std::string failure_;
};

}  // namespace soak
