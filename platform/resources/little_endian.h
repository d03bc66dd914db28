/*
 * Small helpers for little-endian integers, low byte first: the readers check bounds, the writers
 * do not.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Bounds-checked little-endian reads from bytes that came from outside the
// program: every read either lies wholly inside the span or gives nothing.
namespace platform::little_endian {

// Comparing offset with the size first keeps size() - offset from wrapping around: with 3 bytes,
// offset 2 and size 2 give 2 <= 1, false, and offset 10 fails before the subtraction.
inline bool fits(std::span<const std::uint8_t> bytes, std::uint64_t offset, std::uint64_t size) {
    return offset <= bytes.size() && size <= bytes.size() - offset;
}

inline std::optional<std::uint16_t> u16(std::span<const std::uint8_t> bytes, std::uint64_t offset) {
    if (!fits(bytes, offset, 2)) {
        return std::nullopt;
    }
    // Bytes 0x34 then 0x12 give 0x1234.
    return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

inline std::optional<std::uint32_t> u32(std::span<const std::uint8_t> bytes, std::uint64_t offset) {
    if (!fits(bytes, offset, 4)) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(bytes[offset]) |
           (static_cast<std::uint32_t>(bytes[offset + 1]) << 8) |
           (static_cast<std::uint32_t>(bytes[offset + 2]) << 16) |
           (static_cast<std::uint32_t>(bytes[offset + 3]) << 24);
}

// The vector must already hold offset + 2 bytes; the put functions overwrite in place, while the
// append functions grow the vector.
inline void put16(std::vector<std::uint8_t>& out, std::size_t offset, std::uint32_t value) {
    out[offset] = static_cast<std::uint8_t>(value);
    out[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

inline void put32(std::vector<std::uint8_t>& out, std::size_t offset, std::uint32_t value) {
    // Low half first, so the four bytes land in little-endian order.
    put16(out, offset, value & 0xFFFF);
    put16(out, offset + 2, value >> 16);
}

inline void put64(std::vector<std::uint8_t>& out, std::size_t offset, std::uint64_t value) {
    // The low 32 bits go at offset and the high 32 bits at offset + 4.
    put32(out, offset, static_cast<std::uint32_t>(value));
    put32(out, offset + 4, static_cast<std::uint32_t>(value >> 32));
}

inline void append16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

inline void append32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    append16(out, value & 0xFFFF);
    append16(out, value >> 16);
}

}  // namespace platform::little_endian
