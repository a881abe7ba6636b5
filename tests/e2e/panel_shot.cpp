#include "tests/e2e/panel_shot.h"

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
    in.get();  // the one blank after the header
    pixmap.bytes = file.substr(static_cast<std::size_t>(in.tellg()));
    if (pixmap.bytes.size() < static_cast<std::size_t>(3 * pixmap.width * pixmap.height))
        return {};
    return pixmap;
}

}  // namespace

bool near(Colour a, Colour b)
{
    constexpr int tolerance = 8;
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance
           && std::abs(a.blue - b.blue) <= tolerance;
}

std::optional<Colour> colourOnScreen(const XSession& session, Point at)
{
    const auto file = session.tempDir() / "screen.ppm";
    if (!session
             .run({"import", "-display", session.display(), "-window", "root", "-depth", "8",
                   file.string()},
                  15s)
             .ok())
        return std::nullopt;
    const Pixmap shot = readPixmap(readFile(file));
    if (at.x < 0 || at.y < 0 || at.x >= shot.width || at.y >= shot.height)
        return std::nullopt;
    return shot.at(at.x, at.y);
}

std::optional<Point> findColourIn(const XSession& session, WindowId window, Colour colour)
{
    const auto file = session.tempDir() / "panel.ppm";
    if (!session
             .run({"import", "-display", session.display(), "-window", std::to_string(window),
                   "-depth", "8", file.string()},
                  15s)
             .ok())
        return std::nullopt;
    const Pixmap shot = readPixmap(readFile(file));
    long sumX = 0;
    long sumY = 0;
    long count = 0;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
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
    const Geometry panel = Desktop(session).geometry(window);
    return Point{panel.x + static_cast<int>(sumX / count),
                 panel.y + static_cast<int>(sumY / count)};
}

}  // namespace e2e
