/*
 * Keeps a three-state verdict per level. playable asks levelIsPlayable once for an unchecked level
 * and stores the answer. firstPlayable goes through playable, so levels after the first playable
 * one stay unchecked.
 */
#include "game/level_verdicts.h"

#include "game/playable_level.h"

namespace game {

LevelVerdicts::LevelVerdicts(const PackHeader& header)
    : header_(header), verdicts_(static_cast<std::size_t>(header.levelCount), Verdict::Unchecked) {}

bool LevelVerdicts::playable(const platform::Module& pack, int level) {
    if (level < 0 || level >= header_.levelCount) {
        return false;
    }
    Verdict& verdict = verdicts_[static_cast<std::size_t>(level)];
    // Only the first call for a level reaches the pack; later calls read the stored verdict.
    if (verdict == Verdict::Unchecked) {
        verdict = levelIsPlayable(pack, header_, level) ? Verdict::Playable : Verdict::Unplayable;
    }
    return verdict == Verdict::Playable;
}

bool LevelVerdicts::knownUnplayable(int level) const {
    return level >= 0 && level < header_.levelCount &&
           verdicts_[static_cast<std::size_t>(level)] == Verdict::Unplayable;
}

void LevelVerdicts::markUnplayable(int level) {
    if (level >= 0 && level < header_.levelCount) {
        // Overrides any earlier verdict, Playable included, so playable returns false for this
        // level from then on.
        verdicts_[static_cast<std::size_t>(level)] = Verdict::Unplayable;
    }
}

int LevelVerdicts::firstPlayable(const platform::Module& pack) {
    for (int level = 0; level < header_.levelCount; ++level) {
        if (playable(pack, level)) {
            return level;
        }
    }
    return -1;
}

}  // namespace game
