/*
 * Makes a Module over a mapped PE file. open maps the file and checks its resource directory, and
 * lookups go through that directory only while the mapping stays intact.
 */
#include "platform/resources/resource_library.h"

#include "platform/resources/pe_resources.h"

namespace platform {

std::unique_ptr<ResourceLibrary> ResourceLibrary::open(const std::filesystem::path& path) {
    auto file = MappedFile::open(path);
    if (!file) {
        return nullptr;
    }
    auto directory = ResourceDirectory::read(file->bytes());
    if (!directory) {
        return nullptr;
    }
    return std::unique_ptr<ResourceLibrary>(
        new ResourceLibrary(std::move(file), std::move(*directory)));
}

std::optional<std::span<const std::uint8_t>> ResourceLibrary::find(const ResourceType& type,
                                                                   std::uint16_t id) const {
    // Once the file is found cut short, lookups find nothing instead of handing out views that may
    // read as zeros.
    if (!intact()) {
        return std::nullopt;
    }
    return directory_.find(type, id);
}

std::optional<std::span<const std::uint8_t>> ResourceLibrary::findImage(std::uint16_t id) const {
    if (!intact()) {
        return std::nullopt;
    }
    return directory_.findImage(id);
}

std::vector<ResourceEntry> ResourceLibrary::resources() const {
    // Re-reads the whole directory on each call; a directory that is not a tree gives an empty
    // list.
    return readResources(file_->bytes()).value_or(std::vector<ResourceEntry>{});
}

std::unique_ptr<Module> openModule(const std::filesystem::path& path) {
    return ResourceLibrary::open(path);
}

}  // namespace platform
