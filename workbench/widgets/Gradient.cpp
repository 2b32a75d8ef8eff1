/*
 * Per-channel colour interpolation for the gradient painters, and the stripping of accelerators
 * from captions. Both colour functions treat the three low bytes one at a time, so bits above the
 * 24th never reach a result.
 */
#include "workbench/widgets/Gradient.h"

namespace zandrel::workbench {
namespace {

int ColorByte(int32_t color, int shift)
{
    return (color >> shift) & 0xFF;
}

} // namespace

int32_t GradientFillColor(int32_t a, int32_t b, int left, int right, int x)
{
    const int width = right - left;
    if (width == 0)
        return a & 0xFFFFFF;
    int32_t color = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        // A mean weighted by distance to each end. With left 0, right 10 and x 5, bytes 200 and
        // 100 give (200·5 + 100·5)/10 = 150.
        const int byte = (ColorByte(a, shift) * (right - x) + ColorByte(b, shift) * (x - left)) / width;
        color |= (byte & 0xFF) << shift;
    }
    return color;
}

int32_t GradientStepColor(int32_t begin, int32_t end, int k, int n)
{
    if (n == 0)
        return begin & 0xFFFFFF;
    int32_t color = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int start = ColorByte(begin, shift);
        const int difference = ColorByte(end, shift) - start;
        // Integer steps from the start byte: start 0, end 255 and step 128 of 255 give 128.
        color |= ((start + k * difference / n) & 0xFF) << shift;
    }
    return color;
}

std::string StripAccelerators(std::string_view caption)
{
    std::string shown;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] != '&') {
            shown += caption[i];
            continue;
        }
        // "&&" adds one "&" and skips the second one. A lone "&", even the last character, adds
        // nothing.
        if (i + 1 < caption.size() && caption[i + 1] == '&') {
            shown += '&';
            ++i;
        }
    }
    return shown;
}

} // namespace zandrel::workbench
