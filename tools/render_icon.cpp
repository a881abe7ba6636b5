// Build step: draws the program's vector icon at each size asked for, either as C++ arrays, so that
// the program shows its icon without reading or decoding a picture, or as PNG files in the layout
// of an icon theme, for the desktop to show. Both come from the same drawing.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Renders into the full square, so a picture that is not square is stretched to fit.
QImage draw(QSvgRenderer& renderer, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the drawing does not have to cover all of them.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, image.rect());
    return image;
}

// Builds the whole source text in memory and writes it once. The arrays go into `text` while
// `table` collects a line such as "{32, pixels32}" for each; the table is added last because it
// names the arrays. Those names come from the size, so the sizes must differ.
bool writeArrays(QSvgRenderer& renderer, const QString& picture, const QString& output,
                 const std::vector<int>& sizes)
{
    std::string text =
        "// Made by the build from " + QFileInfo(picture).fileName().toStdString()
        + "; not to be edited.\n#include \"ui/desktop/icon_pixels.h\"\n\nnamespace {\n\n";
    std::string table = "const IconPixels pictures[] = {\n";
    for (const int size : sizes) {
        const QImage image = draw(renderer, size);
        const std::string name = "pixels" + std::to_string(size);
        text += "const unsigned " + name + "[] = {";
        for (int y = 0; y < size; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < size; ++x) {
                char word[24];
                // A line breaks before every eighth pixel. The longest piece is 16 characters, 5
                // for break and indent, 10 for the number and 1 for the comma, so it fits with its
                // terminator.
                std::snprintf(word, sizeof word, "%s0x%08x,", x % 8 == 0 ? "\n    " : " ", line[x]);
                text += word;
            }
        }
        text += "\n};\n\n";
        table += "    {" + std::to_string(size) + ", " + name + "},\n";
    }
    text += table
            + "};\n\n}  // namespace\n\nstd::span<const IconPixels> iconPictures()\n{\n    return "
              "pictures;\n}\n";

    QFile out(output);
    // A write that stores only part of the text counts as a failure too.
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate)
           && out.write(text.data(), qint64(text.size())) == qint64(text.size());
}

// FOLDER/<size>x<size>/apps/<name>.png, as an icon theme lays them out.
bool writePngs(QSvgRenderer& renderer, const QString& picture, const QString& folder,
               const std::vector<int>& sizes)
{
    const QString name = QFileInfo(picture).completeBaseName() + QStringLiteral(".png");
    for (const int size : sizes) {
        // Both places marked %2 take the size: folder "out" and size 48 give "out/48x48/apps".
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
        // mkpath() also succeeds when the folder exists already. The first failure stops the work,
        // and files written before it stay.
        if (!QDir().mkpath(dir) || !draw(renderer, size).save(dir + u'/' + name, "PNG"))
            return false;
    }
    return true;
}

}  // namespace

// Returns 2 for wrong arguments, 1 when the picture cannot be read or the output cannot be
// written, and 0 otherwise.
int main(int argc, char* argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: render_icon PICTURE.svg OUTPUT.cpp|FOLDER SIZE...\n");
        return 2;
    }
    const QString picture = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[2]);
    QSvgRenderer renderer(picture);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "render_icon: cannot read %s\n", argv[1]);
        return 1;
    }
    std::vector<int> sizes;
    for (int i = 3; i < argc; ++i) {
        // Text that is no number gives 0, which the range check rejects along with negative sizes.
        const int size = std::atoi(argv[i]);
        if (size <= 0 || size > 1024) {
            std::fprintf(stderr, "render_icon: bad size %s\n", argv[i]);
            return 2;
        }
        sizes.push_back(size);
    }
    // Reached only when all sizes have passed, so a bad one leaves no output behind. The ending
    // ".cpp" alone chooses the arrays; anything else is taken as a folder.
    const bool written = output.endsWith(QStringLiteral(".cpp"))
                             ? writeArrays(renderer, picture, output, sizes)
                             : writePngs(renderer, picture, output, sizes);
    if (!written) {
        std::fprintf(stderr, "render_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
