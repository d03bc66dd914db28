#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/resources/module.h"
#include "platform/resources/resource_library_writer.h"

// Packs put together resource by resource, for the damaged packs the pack
// tool would refuse to build.
namespace test_support {

using Resources = std::vector<platform::ResourceToWrite>;

std::vector<std::uint8_t> headerBytes(int levelCount, int pictureWidth, int pictureHeight);
// A record of `count` differences; difference i is at (x0 + 30 i, 10), 20 x 12.
std::vector<std::uint8_t> recordBytes(int count, int x0 = 5);
std::vector<std::uint8_t> pngBytes(int width, int height);
// A small JPEG whose frame header claims to be width x height.
std::vector<std::uint8_t> jpegClaiming(int width, int height);

// A sound pack: the header, and per level a record of five differences, a
// PNG base picture and five PNG patches.
Resources craftedPack(int levelCount, int pictureWidth = 240, int pictureHeight = 155);

// Replaces (or with empty data: removes) the resource of that type and id.
void replaceResource(Resources& resources, const platform::ResourceType& type, std::uint16_t id,
                     std::vector<std::uint8_t> data);

void writeLibrary(const std::filesystem::path& path, const Resources& resources);

}  // namespace test_support
