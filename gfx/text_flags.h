#pragma once

namespace gfx {

// The program's own text-format bits, shared by every text function. No
// bit set means left and top alignment without word wrapping; 0x010 and
// bits above 0x100 have no effect.
struct TextFlags {
    static constexpr int kCentre = 0x001;
    static constexpr int kRight = 0x002;
    static constexpr int kCentreVertically = 0x004;
    static constexpr int kBottom = 0x008;
    static constexpr int kWordWrap = 0x020;
    static constexpr int kNoClip = 0x040;
    static constexpr int kLiteralAmpersand = 0x080;
    static constexpr int kShortenToFit = 0x100;  // drawText only
};

}  // namespace gfx
