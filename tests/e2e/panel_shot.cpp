/*
 * Finds where a colour appears in a window or on the whole screen. Each query has ImageMagick's
 * import write a new pixmap to the session's temp directory, parses it, and either averages the
 * positions of the matching pixels or reads a single one. A failed capture gives nullopt; a pixmap
 * that cannot be parsed counts as a picture of size 0x0, in which nothing is found.
 */
#include "tests/e2e/panel_shot.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>

namespace e2e {
namespace {

// The pixels of a binary portable pixmap (P6, 8 bits), row by row; empty when it is not one.
struct Pixmap {
    int width = 0;
    int height = 0;
    std::string bytes;
    Colour at(int x, int y) const
    {
        // Three bytes per pixel: in a shot 100 wide, (2, 1) starts at byte 3 * (1 * 100 + 2) =
        // 306. Callers must keep x and y inside the shot.
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + 3 * (y * width + x);
        return {p[0], p[1], p[2]};
    }
};

Pixmap readPixmap(const std::string& file)
{
    std::istringstream in(file);
    std::string magic;
    int maxValue = 0;
    Pixmap pixmap;
    if (!(in >> magic >> pixmap.width >> pixmap.height >> maxValue) || magic != "P6"
        || maxValue != 255) {
        return {};
    }
    // Exactly one byte is skipped, since the first pixel byte may itself have the value of a
    // blank.
    in.get();  // the one blank after the header
    pixmap.bytes = file.substr(static_cast<std::size_t>(in.tellg()));
    if (pixmap.bytes.size() < static_cast<std::size_t>(3 * pixmap.width * pixmap.height))
        return {};
    return pixmap;
}

}  // namespace

bool near(Colour a, Colour b)
{
    // Applies to each channel on its own, inclusive: 200 matches 208 but not 209.
    constexpr int tolerance = 8;
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance
           && std::abs(a.blue - b.blue) <= tolerance;
}

namespace {

// The centre of the shot's pixels of that colour within `area` (the shot's coordinates).
std::optional<Point> centreOf(const Pixmap& shot, Colour colour, Geometry area)
{
    long sumX = 0;
    long sumY = 0;
    long count = 0;
    // Clamped to the shot, so an area may reach past its edges.
    for (int y = std::max(0, area.y); y < std::min(shot.height, area.y + area.height); ++y) {
        for (int x = std::max(0, area.x); x < std::min(shot.width, area.x + area.width); ++x) {
            if (near(shot.at(x, y), colour)) {
                sumX += x;
                sumY += y;
                ++count;
            }
        }
    }
    // A few stray pixels are not an icon.
    if (count < 20)
        return std::nullopt;
    return Point{static_cast<int>(sumX / count), static_cast<int>(sumY / count)};
}

std::optional<Pixmap> shotOf(const XSession& session, const std::string& window)
{
    // Every shot overwrites this file, so shots of one session must not overlap in time.
    const auto file = session.tempDir() / "shot.ppm";
    if (!session
             .run({"import", "-display", session.display(), "-window", window, "-depth", "8",
                   file.string()},
                  15s)
             .ok())
        return std::nullopt;
    return readPixmap(readFile(file));
}

}  // namespace

std::optional<Point> findColourIn(const XSession& session, WindowId window, Colour colour)
{
    const auto shot = shotOf(session, std::to_string(window));
    if (!shot)
        return std::nullopt;
    const auto centre = centreOf(*shot, colour, {0, 0, shot->width, shot->height});
    if (!centre)
        return std::nullopt;
    // The centre is relative to the window: with the window at (0, 700), a centre of (90, 24)
    // becomes (90, 724) on the screen.
    const Geometry panel = Desktop(session).geometry(window);
    return Point{panel.x + centre->x, panel.y + centre->y};
}

std::optional<Point> findColourOnScreen(const XSession& session, Geometry area, Colour colour)
{
    const auto shot = shotOf(session, "root");
    return shot ? centreOf(*shot, colour, area) : std::nullopt;
}

std::optional<Colour> colourOnScreen(const XSession& session, Point at)
{
    const auto shot = shotOf(session, "root");
    if (!shot || at.x < 0 || at.y < 0 || at.x >= shot->width || at.y >= shot->height)
        return std::nullopt;
    return shot->at(at.x, at.y);
}

}  // namespace e2e
