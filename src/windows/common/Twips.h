#pragma once

#include <QtGlobal>

// The window sizes of the client are given in twips, 1/1440 inch: 15 twips make one pixel at
// 96 dots per inch.
namespace Twips {

inline constexpr int PerPixel = 15;

inline constexpr int toPixels(double twips)
{
    return qRound(twips / PerPixel);
}

} // namespace Twips
