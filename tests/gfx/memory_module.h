/*
 * Test resource module that encodes each bitmap given to addImage as PNG and keeps the bytes keyed
 * by id, so image lookups return spans into those stored bytes. Adding an id a second time
 * replaces its earlier image.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "platform/image/image_codec.h"
#include "platform/raster/bitmap.h"
#include "platform/resources/module.h"

namespace gfx::testing {

// A module whose image resources are bitmaps handed to it, stored as PNG.
class MemoryModule : public platform::Module {
public:
    void addImage(std::uint16_t id, const platform::Bitmap& bitmap) {
        images_[id] = platform::encodePng(bitmap);
    }
    std::optional<std::span<const std::uint8_t>> find(const platform::ResourceType&,
                                                      std::uint16_t id) const override {
        // The resource type is ignored: every lookup is made among the images, by id alone.
        return findImage(id);
    }
    std::optional<std::span<const std::uint8_t>> findImage(std::uint16_t id) const override {
        auto found = images_.find(id);
        if (found == images_.end()) {
            return std::nullopt;
        }
        return std::span<const std::uint8_t>(found->second);
    }

private:
    std::map<std::uint16_t, std::vector<std::uint8_t>> images_;
};

}  // namespace gfx::testing
