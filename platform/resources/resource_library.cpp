#include "platform/resources/resource_library.h"

#include "platform/resources/pe_resources.h"

namespace platform {

std::unique_ptr<ResourceLibrary> ResourceLibrary::open(const std::filesystem::path& path) {
    auto file = MappedFile::open(path);
    if (!file) {
        return nullptr;
    }
    auto resources = readResources(file->bytes());
    if (!resources) {
        return nullptr;
    }
    return std::unique_ptr<ResourceLibrary>(
        new ResourceLibrary(std::move(file), std::move(*resources)));
}

std::unique_ptr<Module> openModule(const std::filesystem::path& path) {
    return ResourceLibrary::open(path);
}

}  // namespace platform
