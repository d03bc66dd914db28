#pragma once

#include <cstdint>
#include <vector>

#include "game/pack_records.h"
#include "platform/resources/module.h"

namespace game {

// Which levels of the open pack can be played, found out level by level
// when a level is about to be played rather than for every level at
// opening, so that opening a pack takes the same time whatever its size.
// Each level is checked once; the verdict is kept until another pack opens.
class LevelVerdicts {
public:
    LevelVerdicts() = default;
    explicit LevelVerdicts(const PackHeader& header);

    // Checks level k of `pack` on first asking. False for a level the
    // header does not count.
    bool playable(const platform::Module& pack, int level);
    // Whether level k was checked and found unplayable; asks nothing of the pack.
    bool knownUnplayable(int level) const;
    // Level k turned out unplayable in play (its base picture did not decode).
    void markUnplayable(int level);
    // The first level that checks as playable, checking levels in turn until
    // one does (a sound pack: level 0 only); -1 when none does.
    int firstPlayable(const platform::Module& pack);

private:
    enum class Verdict : std::uint8_t { Unchecked, Playable, Unplayable };

    PackHeader header_;
    std::vector<Verdict> verdicts_;  // one per level of the header
};

}  // namespace game
