#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform {

// Where a PE image (PE32 or PE32+, any machine) held as file bytes keeps its
// resources: the section table, for turning the directory's addresses into
// file offsets, and the resource directory's bytes.
class PeResourceSection {
public:
    // Nothing when the headers are damaged or the directory lies in no
    // section; an empty directory when the image has no resources.
    [[nodiscard]] static std::optional<PeResourceSection> locate(
        std::span<const std::uint8_t> image);

    // From the start of the resource directory to the end of its section's
    // raw data: the offsets inside the directory count from here.
    std::span<const std::uint8_t> directory() const { return directory_; }
    // The bytes of a resource at an RVA, only where they lie wholly inside a
    // section's raw data within the file, so the zero-filled tail of a
    // section is never read from beyond the file.
    std::optional<std::span<const std::uint8_t>> dataAt(std::uint32_t rva,
                                                        std::uint32_t size) const;

private:
    struct Section {
        std::uint32_t virtualAddress;
        std::uint32_t rawSize;
        std::uint32_t rawOffset;
    };

    PeResourceSection(std::span<const std::uint8_t> image, std::vector<Section> sections)
        : image_(image), sections_(std::move(sections)) {}

    std::optional<std::span<const std::uint8_t>> sectionTailAt(std::uint32_t rva) const;

    std::span<const std::uint8_t> image_;
    std::vector<Section> sections_;
    std::span<const std::uint8_t> directory_;
};

}  // namespace platform
