#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace pack_tool {

// The ways the generator changes a photo to make one difference.
enum class EditKind {
    Remove,    // an object is covered with texture from around it
    Add,       // a detailed piece from elsewhere in the photo is cloned in
    Recolour,  // an object's hue and lightness change inside its outline
    Mirror,    // a spot is flipped left to right
    Enlarge,   // a spot is magnified about its centre
    Line,      // a line or edge is made longer or shorter
};

inline constexpr std::array kAllEditKinds = {EditKind::Remove,   EditKind::Add,
                                             EditKind::Recolour, EditKind::Mirror,
                                             EditKind::Enlarge,  EditKind::Line};

[[nodiscard]] std::string_view editKindName(EditKind kind);
[[nodiscard]] std::optional<EditKind> editKindFromName(std::string_view name);

}  // namespace pack_tool
