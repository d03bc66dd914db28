#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/resources/mapped_file.h"
#include "platform/resources/module.h"
#include "platform/resources/resource_directory.h"
#include "platform/resources/resource_entry.h"

namespace platform {

// A resource-only PE library mapped read-only; its resources are views into
// the mapping. Opening reads the headers and the table of types and nothing
// else: a lookup reads the directory where it leads, so opening a library
// costs the same whatever it holds.
class ResourceLibrary : public Module {
public:
    // Null when the file is missing, unreadable or not a well-formed PE image.
    [[nodiscard]] static std::unique_ptr<ResourceLibrary> open(const std::filesystem::path& path);

    std::optional<std::span<const std::uint8_t>> find(const ResourceType& type,
                                                      std::uint16_t id) const override;
    std::optional<std::span<const std::uint8_t>> findImage(std::uint16_t id) const override;
    bool intact() const override { return file_->intact(); }
    void releasePages(std::span<const std::uint8_t> data) const override {
        file_->releasePages(data);
    }
    void willRead(std::span<const std::uint8_t> data) const override { file_->willRead(data); }

    // Every resource, in directory order, read from the whole directory now;
    // none where the directory is not a tree.
    std::vector<ResourceEntry> resources() const;

private:
    ResourceLibrary(std::unique_ptr<MappedFile> file, ResourceDirectory directory)
        : file_(std::move(file)), directory_(std::move(directory)) {}

    std::unique_ptr<MappedFile> file_;  // owns the bytes every resource points into
    ResourceDirectory directory_;
};

}  // namespace platform
