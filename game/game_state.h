#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/difference.h"
#include "game/game_phase.h"
#include "game/level_verdicts.h"
#include "game/pack_records.h"
#include "game/score_entry.h"
#include "platform/resources/module.h"

namespace game {

// Everything that outlives a screen switch: the progress of the current game,
// the play order, the current level's differences, the open pack and the
// high-score table. One instance lives from start-up to shutdown.
class GameState {
public:
    // The one instance, built on first use; null if it cannot be built.
    static GameState* instance();
    // The instance if it has been built, without building it.
    static GameState* existingInstance();
    // Shutdown: destroys the instance (which saves the settings).
    static void destroyInstance();

    // Seeds the random generator, reads the settings and opens the stored pack.
    GameState();
    virtual ~GameState();
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    // A new game: progress back to its start, a fresh play order, phase Idle.
    void resetGame();
    // A new shuffled play order of levelCount entries, starting at position 0.
    void buildLevelOrder();
    // After a won level: one more level completed, the next time limit and
    // the next entry of the play order (reshuffled once it is used up).
    void nextLevel();
    // The pack level to play: 0 in the tutorial or without a play order.
    int currentLevelIndex() const;
    // The current level cannot be played after all (its base picture does not
    // decode): it is left out of this and later orders, and the next playable
    // level of the order takes its place. False when none does, or in the
    // tutorial, which has no other level to play.
    bool dropCurrentLevel();
    // At each level start: shuffles which differences are played and draws
    // the copy each one is shown on.
    void prepareDifferences();
    // Remembers the old phase when the phase changes.
    void setPhase(GamePhase newPhase);
    // A random permutation of [first, last), from the program's one generator.
    static void shuffle(int* first, int* last);

    // The player's choice of pack: opens pack/<name>.pac (or "classic" when
    // it cannot be opened), starts a new game and saves the choice.
    void selectPack(const std::u16string& name);
    // Reads level k's differences into differenceCount, differences and found;
    // changes nothing and returns false when the record is missing or unusable.
    bool loadLevelRecord(int level);
    // Fills an empty list with the names of the packs in the pack folder:
    // each file whose name ends in ".pac", without it, so that selectPack
    // opens every listed name.
    static void findPacks(std::vector<std::u16string>& names);

    // Reads "pack" and "score", each on its own.
    void loadSettings();
    // Writes the values the game read, found missing or was given by the
    // player; a stored value it could not use is left as it is.
    void saveSettings() const;
    // Enters the finished game into the high-score table and saves it.
    void recordScore();
    // Entry `index` of the table; false (and zeros) past its end.
    bool scoreAt(int index, int& levelsOut, int& pointsOut, bool& isCurrent) const;

    int levelsCompleted = 0;
    int hintsLeft = 0;
    int levelFinds = 0;
    int timeLimit = 0;
    int timeLeft = 0;
    int levelCount = 0;
    int orderPos = 0;
    std::unique_ptr<int[]> levelOrder;  // levelCount entries, or none
    int points = 0;
    std::array<int, 4> comboCounts{};  // combos of length 2, 3, 4 and 5
    int comboLength = 0;
    std::vector<ScoreEntry> scores;  // at most 10, best first
    GamePhase phase = GamePhase::Idle;
    GamePhase previousPhase = GamePhase::Idle;
    bool levelWon = false;
    bool tutorial = false;
    int tutorialStep = 0;
    std::array<Difference, kMaximumDifferences> differences{};
    std::array<bool, kMaximumDifferences> found{};
    std::array<int, kMaximumDifferences> differenceOrder{};
    int differenceCount = 0;
    // The copy (0 top, 1 bottom) that gets the patch of the difference at
    // each position of differenceOrder; it belongs to the position.
    std::array<int, kMaximumDifferences> differenceSide{};
    int missMarker = 0;
    int foundCount = 0;
    int pictureWidth = 0;
    int pictureHeight = 0;
    std::unique_ptr<platform::Module> packModule;
    std::u16string packName;

private:
    // Opens the pack as selectPack does, without saving anything.
    void usePack(const std::u16string& name);
    // Each true when the stored value was read into the game.
    bool readPackName();
    bool readScores();
    // Makes the level at orderPos one that can be played: it is checked when
    // it becomes the current level, and an unplayable one gives way to the
    // next playable level of the order.
    void skipUnplayableLevel();

    // Whether saving may write "pack" and "score": false while the store
    // holds a value of that name the game could not use, until the player
    // chooses a pack or records a game.
    bool mayWritePack_ = true;
    bool mayWriteScores_ = true;

    // What is known of the open pack's levels; the play order is made of
    // those not known to be unplayable.
    LevelVerdicts levelVerdicts_;
};

}  // namespace game
