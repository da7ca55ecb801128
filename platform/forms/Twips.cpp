/*
 * Converts between twips and pixels at a fixed 15 twips per pixel, using the horizontal factor for
 * both axes.
 */
#include "platform/forms/Twips.h"

#include <cmath>

namespace forms {

int TwipsToPixels(int twips) {
    return TwipsToPixels(static_cast<double>(twips));
}

int TwipsToPixels(double twips) {
    // Halves round away from zero: 22 twips (1.47) gives 1, and 7.5 twips (0.5) gives 1.
    return static_cast<int>(std::lround(twips / TwipsPerPixelX));
}

int PixelsToTwips(int pixels) {
    return pixels * TwipsPerPixelX;
}

double PixelsToTwips(double pixels) {
    return pixels * TwipsPerPixelX;
}

QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

} // namespace forms
