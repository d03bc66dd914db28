#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// A module holds resources found by type and numeric id: a resource-only PE
// library mapped read-only (packs, language modules), or the program's own
// module compiled into the executable. No code in a module ever runs.
namespace platform {

namespace resource_type {
constexpr std::uint16_t kBitmap = 2;
constexpr std::uint16_t kMenu = 4;
constexpr std::uint16_t kString = 6;
constexpr std::uint16_t kRcData = 10;
}  // namespace resource_type

// A resource type is a number or a name (names compare without regard to case).
struct ResourceType {
    std::uint16_t number = 0;
    std::u16string name;  // used when not empty

    static ResourceType of(std::uint16_t number) { return ResourceType{number, {}}; }
    static ResourceType named(std::u16string_view name) {
        return ResourceType{0, std::u16string(name)};
    }
};

class Module {
public:
    virtual ~Module() = default;

    // The bytes of the resource of that type and id, in any language; a view
    // into the module that lives as long as the module.
    virtual std::optional<std::span<const std::uint8_t>> find(const ResourceType& type,
                                                              std::uint16_t id) const = 0;
    // An image resource with that id of any type except the named type
    // "BINARY" (packs keep their records there), bitmaps first.
    virtual std::optional<std::span<const std::uint8_t>> findImage(std::uint16_t id) const = 0;
    // False once the file under the module was found cut short while in use:
    // what was read from it since may be zeros, and nothing more is found.
    virtual bool intact() const { return true; }
    // Tells the module that a resource it handed out has been read and is
    // not needed again soon: a mapped file lets those pages leave the
    // program's memory (reading them again brings them back from the file).
    virtual void releasePages(std::span<const std::uint8_t> /*data*/) const {}
    // Tells the module that a resource it handed out is about to be read
    // through: a mapped file starts bringing all its pages in at once.
    virtual void willRead(std::span<const std::uint8_t> /*data*/) const {}
};

// Null when the file is missing, unreadable or not a well-formed PE library.
[[nodiscard]] std::unique_ptr<Module> openModule(const std::filesystem::path& path);

// The program's own module: the bitmaps the executable carries.
const Module& programModule();

}  // namespace platform
