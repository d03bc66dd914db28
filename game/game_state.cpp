#include "game/game_state.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

#include "platform/shell/device.h"
#include "platform/shell/random.h"

namespace game {

namespace {

constexpr int kHintsPerGame = 5;
constexpr int kFirstTimeLimit = 130;
constexpr int kSmartphoneBonus = 60;
constexpr int kDefaultLevelCount = 37;
constexpr int kDefaultPictureWidth = 240;
constexpr int kDefaultPictureHeight = 155;

GameState* theInstance = nullptr;

}  // namespace

GameState* GameState::instance() {
    if (!theInstance) {
        theInstance = new (std::nothrow) GameState();
    }
    return theInstance;
}

GameState* GameState::existingInstance() {
    return theInstance;
}

void GameState::destroyInstance() {
    delete theInstance;
    theInstance = nullptr;
}

GameState::GameState() {
    // Not the milliseconds since start: they are nearly the same at every
    // start, which would replay the same few games.
    platform::seedRandom(platform::freshRandomSeed());
    packName = u"classic";
    levelCount = kDefaultLevelCount;
    pictureWidth = kDefaultPictureWidth;
    pictureHeight = kDefaultPictureHeight;
    loadSettings();
    // Nothing is written at start-up: a pack that fell back to "classic" is
    // stored at exit, or when the player chooses one.
    usePack(std::u16string(packName));
}

GameState::~GameState() {
    saveSettings();
    levelOrder.reset();
    packModule.reset();
}

void GameState::resetGame() {
    hintsLeft = kHintsPerGame;
    timeLimit = timeLeft = kFirstTimeLimit;
    levelsCompleted = levelFinds = orderPos = points = 0;
    comboCounts = {};
    comboLength = 0;
    tutorialStep = 0;
    phase = previousPhase = GamePhase::Idle;
    tutorial = false;
    buildLevelOrder();
}

void GameState::buildLevelOrder() {
    levelOrder.reset();
    orderPos = 0;
    if (levelCount <= 0) {
        return;
    }
    levelOrder.reset(new (std::nothrow) int[static_cast<std::size_t>(levelCount)]);
    if (!levelOrder) {
        return;
    }
    // Every level not known to be unusable once, in turn; a pack with unusable
    // levels repeats its good ones so the order still has levelCount entries
    // and the time tiers keep their meaning.
    std::vector<int> candidates;
    for (int level = 0; level < levelCount; ++level) {
        if (!levelVerdicts_.knownUnplayable(level)) {
            candidates.push_back(level);
        }
    }
    for (int i = 0; i < levelCount; ++i) {
        levelOrder[static_cast<std::size_t>(i)] =
            candidates.empty() ? i : candidates[static_cast<std::size_t>(i) % candidates.size()];
    }
    shuffle(levelOrder.get(), levelOrder.get() + levelCount);
    skipUnplayableLevel();
}

void GameState::skipUnplayableLevel() {
    if (!packModule || !levelOrder || orderPos < 0 || orderPos >= levelCount) {
        return;
    }
    // The level found playable when the pack opened is in every order, so
    // the walk ends at a playable level unless that one was dropped in play.
    for (int step = 0; step < levelCount; ++step) {
        const int level = levelOrder[static_cast<std::size_t>((orderPos + step) % levelCount)];
        if (levelVerdicts_.playable(*packModule, level)) {
            levelOrder[static_cast<std::size_t>(orderPos)] = level;
            return;
        }
    }
}

void GameState::nextLevel() {
    levelsCompleted += 1;
    levelFinds = 0;
    // Unsigned, so that a count that overflows an int still lands in the last tier.
    const auto completed = static_cast<std::uint32_t>(levelsCompleted);
    const auto count = static_cast<std::uint32_t>(levelCount);
    if (completed < count) {
        timeLimit = 130;
    } else if (completed < 2 * count) {
        timeLimit = 90;
    } else if (completed < 3 * count) {
        timeLimit = 60;
    } else {
        timeLimit = 30;
    }
    if (platform::isSmartphone()) {
        timeLimit += kSmartphoneBonus;
    }
    comboCounts = {};
    comboLength = 0;
    orderPos += 1;
    timeLeft = timeLimit;
    if (orderPos >= levelCount) {
        buildLevelOrder();
    } else {
        skipUnplayableLevel();
    }
}

bool GameState::dropCurrentLevel() {
    if (tutorial || !packModule || !levelOrder || orderPos < 0 || orderPos >= levelCount) {
        return false;
    }
    levelVerdicts_.markUnplayable(currentLevelIndex());
    skipUnplayableLevel();
    return !levelVerdicts_.knownUnplayable(currentLevelIndex());
}

int GameState::currentLevelIndex() const {
    if (tutorial || !levelOrder || orderPos < 0 || orderPos >= levelCount) {
        return 0;
    }
    return levelOrder[static_cast<std::size_t>(orderPos)];
}

void GameState::prepareDifferences() {
    const int n = std::clamp(differenceCount, 0, kMaximumDifferences);
    for (int i = 0; i < n; ++i) {
        differenceOrder[static_cast<std::size_t>(i)] = i;
        differenceSide[static_cast<std::size_t>(i)] = platform::drawRandom() % 2;
    }
    if (n > 0) {
        shuffle(differenceOrder.data(), differenceOrder.data() + n);
    }
    foundCount = 0;
    missMarker = 0;
}

void GameState::setPhase(GamePhase newPhase) {
    if (phase != newPhase) {
        previousPhase = phase;
        phase = newPhase;
    }
}

void GameState::shuffle(int* first, int* last) {
    if (last - first < 2) {
        return;
    }
    for (std::uint32_t k = 1; first + k < last; ++k) {
        // Enough 15-bit draws to cover k + 1 choices: one draw while fewer
        // than 32768 elements are shuffled.
        std::uint32_t r = static_cast<std::uint32_t>(platform::drawRandom()) & 0x7FFFu;
        std::uint32_t range = 0x7FFF;
        while (range < k + 1 && range != 0xFFFFFFFFu) {
            r = (r << 15) | (static_cast<std::uint32_t>(platform::drawRandom()) & 0x7FFFu);
            range = (range << 15) | 0x7FFFu;
        }
        const std::uint32_t j = r % (k + 1);
        std::swap(first[k], first[j]);
    }
}

}  // namespace game
