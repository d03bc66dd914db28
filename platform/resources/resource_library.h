#pragma once

#include <filesystem>
#include <memory>

#include "platform/resources/mapped_file.h"
#include "platform/resources/resource_list_module.h"

namespace platform {

// A resource-only PE library mapped read-only; its resources are views into the mapping.
class ResourceLibrary : public ResourceListModule {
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

private:
    ResourceLibrary(std::unique_ptr<MappedFile> file, std::vector<ResourceEntry> resources)
        : ResourceListModule(std::move(resources)), file_(std::move(file)) {}

    std::unique_ptr<MappedFile> file_;  // owns the bytes every entry points into
};

}  // namespace platform
