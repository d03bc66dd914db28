#pragma once

namespace pack_tool {

struct QualityLimits {
    // A pixel counts as changed from this CIEDE2000 difference on.
    double changedDeltaE = 2.0;
    // The changed pixels must differ this much on average...
    double minimumMeanDeltaE = 8.0;
    // ...and make up at least this share of the rectangle.
    double minimumChangedFraction = 0.02;
    // This many pixels inside every rectangle edge that lies within the
    // picture must equal the base, so that no rectangle edge can show when a
    // patch is pasted.
    int borderWidth = 2;
    // Picture pixels kept free between rectangles, so that the grown hit
    // rectangles of two differences never overlap.
    int minimumGap = 8;
    // Composed-copy comparison: a channel difference above this is a change,
    // and changes closer than twice the radius belong to one place.
    int composeThreshold = 10;
    int composeDilation = 4;

    // A difference is judged as a player sees it: each copy this many
    // pixels wide (the default window), ...
    int playWidth = 480;
    // ...blurred about as much as the smallest detail a player makes out
    // there (Gaussian sigma in play pixels).
    double playBlurSigma = 2.0;
    // A play pixel has visibly changed from this blurred colour difference
    // (CIEDE2000), or for lightness alone from this difference of L*.
    double playVisibleDeltaE = 10.0;
    double playVisibleLightness = 8.0;
    // The largest visibly changed place must cover this many play pixels in
    // every vision and in lightness alone.
    int leastPlayVisibleArea = 100;
    // Changed colours may go this far (CIELAB chroma and lightness) beyond
    // what the photo holds, and only this share of them.
    double colourRangeMargin = 6.0;
    double mostBeyondColourRange = 0.2;
    // Two differences whose pasted pieces correlate this well are one stamp.
    double repeatedCopyCorrelation = 0.9;
};

}  // namespace pack_tool
