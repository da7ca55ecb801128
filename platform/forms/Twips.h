#pragma once

#include <QRect>

namespace forms {

// The one rule for twips and pixels. Window designs give positions and sizes in twips; every
// widget here, the grid included, takes and gives pixels. The screen counts as 96 dpi, so 15 twips
// make one pixel both ways: a twips figure is converted once, where it is used, to the nearest
// pixel, and a pixel figure given back as twips is a multiple of 15. Printing scales the same
// pixels by the device's dots per inch against PixelsPerInch.
inline constexpr int TwipsPerPixelX = 15;
inline constexpr int TwipsPerPixelY = 15;
inline constexpr int TwipsPerInch = 1440;
inline constexpr int PixelsPerInch = TwipsPerInch / TwipsPerPixelX;

// To the nearest pixel.
int TwipsToPixels(int twips);
int TwipsToPixels(double twips);
int PixelsToTwips(int pixels);
double PixelsToTwips(double pixels);

// A control's place given in twips (left, top, width, height) as a pixel rectangle.
QRect TwipsRect(int left, int top, int width, int height);

} // namespace forms
