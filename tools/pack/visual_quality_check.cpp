#include "tools/pack/visual_quality_check.h"

namespace pack_tool {

std::vector<std::string> checkVisualQuality(const platform::Module&, const game::PackHeader&, int,
                                            const game::LevelRecord&) {
    return {};
}

}  // namespace pack_tool
