#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <cmath>

// Window layouts are given in twips (1440 to the inch). At 96 dots per inch a
// device-independent pixel is 15 twips; Qt's high-DPI scaling maps those
// pixels to the screen.
namespace zelbora {

constexpr int TwipsPerPixel = 15;

constexpr int Twips(double twips)
{
    const double pixels = twips / TwipsPerPixel;
    return static_cast<int>(pixels < 0 ? pixels - 0.5 : pixels + 0.5);
}

constexpr QSize TwipsSize(double width, double height)
{
    return {Twips(width), Twips(height)};
}

constexpr QPoint TwipsPoint(double left, double top)
{
    return {Twips(left), Twips(top)};
}

constexpr QRect TwipsRect(double left, double top, double width, double height)
{
    return {TwipsPoint(left, top), TwipsSize(width, height)};
}

} // namespace zelbora
