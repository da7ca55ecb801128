#pragma once

#include <QRect>

namespace forms {

// Window layouts are given in twips; the screen has 96 dpi, so 15 twips make one pixel both ways.
inline constexpr int TwipsPerPixelX = 15;
inline constexpr int TwipsPerPixelY = 15;

// To the nearest pixel.
int TwipsToPixels(int twips);
int TwipsToPixels(double twips);
int PixelsToTwips(int pixels);
double PixelsToTwips(double pixels);

// A control's place given in twips (left, top, width, height) as a pixel rectangle.
QRect TwipsRect(int left, int top, int width, int height);

} // namespace forms
