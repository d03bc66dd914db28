/*
 * Maps edit kinds to their lower-case names and back. Matching a name is exact and case-sensitive,
 * and an unknown name gives none.
 */
#include "tools/pack/edit_kind.h"

namespace pack_tool {

std::string_view editKindName(EditKind kind) {
    switch (kind) {
        case EditKind::Remove:
            return "remove";
        case EditKind::Add:
            return "add";
        case EditKind::Recolour:
            return "recolour";
        case EditKind::Move:
            return "move";
        case EditKind::Mirror:
            return "mirror";
        case EditKind::Enlarge:
            return "enlarge";
        case EditKind::Line:
            return "line";
        case EditKind::Edited:
            return "edited";
    }
    // Reached only for a value outside the named enumerators.
    return "unknown";
}

std::optional<EditKind> editKindFromName(std::string_view name) {
    for (const EditKind kind : kGeneratedEditKinds) {
        if (editKindName(kind) == name) {
            return kind;
        }
    }
    // Edited is checked on its own, so it is found whatever kGeneratedEditKinds holds.
    if (name == editKindName(EditKind::Edited)) {
        return EditKind::Edited;
    }
    return std::nullopt;
}

}  // namespace pack_tool
