#pragma once
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

// The amount slider as the user sees it, found in its picture: its scale's two ends (the long
// ticks at the minimum and the maximum) and the middle of its thumb, in pixel columns.
struct DrawnSlider {
    int lowEnd;
    int highEnd;
    int thumb;
};

namespace sliderPicture {

constexpr int faceY = 9;       // a row of the thumb's face, above the rail
constexpr int longTickY = 32;  // a row of the long ticks alone, below the short ones
constexpr int frameWidth = 3;  // the focus frame's columns at either side

// The columns of row y, within the focus frame, that differ from the row's background (its most
// common colour) and lie within [from, to].
inline std::vector<int> marksOf(const QImage& image, int y, int from, int to)
{
    std::map<QRgb, int> counts;
    for (int x = 0; x < image.width(); ++x)
        ++counts[image.pixel(x, y)];
    const QRgb background =
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        })->first;
    std::vector<int> xs;
    for (int x = std::max(from, frameWidth); x <= std::min(to, image.width() - 1 - frameWidth); ++x)
        if (image.pixel(x, y) != background)
            xs.push_back(x);
    return xs;
}

}  // namespace sliderPicture

// Nothing when the picture does not show two ends and a thumb between them (the thumb's edges
// stand out from the background in any palette, its face need not).
inline std::optional<DrawnSlider> readSlider(const QImage& image)
{
    using namespace sliderPicture;
    const std::vector<int> ends = marksOf(image, longTickY, 0, image.width() - 1);
    if (ends.size() != 2)
        return std::nullopt;
    // The thumb is 11 pixels wide: at either end it reaches five pixels beyond the tick.
    const std::vector<int> thumb = marksOf(image, faceY, ends.front() - 5, ends.back() + 5);
    if (thumb.empty())
        return std::nullopt;
    return DrawnSlider{ends.front(), ends.back(), (thumb.front() + thumb.back()) / 2};
}

inline std::optional<DrawnSlider> readSlider(QWidget& slider)
{
    return readSlider(slider.grab().toImage());
}
