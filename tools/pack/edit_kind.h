#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace pack_tool {

// The ways a photo is changed to make one difference.
enum class EditKind {
    Remove,    // an object is covered with ground from beside it
    Add,       // a whole object of the photo is copied onto ground like its own
    Recolour,  // an object takes another colour of the photo, lighter or darker
    Move,      // an object moves a little; its old place gets ground
    Mirror,    // an object is flipped left to right
    Enlarge,   // an object is magnified about its centre
    Line,      // a line or edge is made longer or shorter
    Edited,    // changed by hand in an image editor (see `tandrel-pack import`)
};

// The kinds the generator makes.
inline constexpr std::array kGeneratedEditKinds = {
    EditKind::Remove, EditKind::Add,     EditKind::Recolour, EditKind::Move,
    EditKind::Mirror, EditKind::Enlarge, EditKind::Line};

[[nodiscard]] std::string_view editKindName(EditKind kind);
[[nodiscard]] std::optional<EditKind> editKindFromName(std::string_view name);

}  // namespace pack_tool
