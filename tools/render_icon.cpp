// Build step: draws the program's vector icon at each size the program offers and writes the
// pixels as C++ arrays, so that the program shows its icon without reading or decoding a picture.
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char* argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: render_icon PICTURE.svg OUTPUT.cpp SIZE...\n");
        return 2;
    }
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "render_icon: cannot read %s\n", argv[1]);
        return 1;
    }
    std::string text = "// Made by the build from " + QFile::decodeName(argv[1]).section(u'/', -1).toStdString()
                       + "; not to be edited.\n#include \"icon_pixels.h\"\n\nnamespace {\n\n";
    std::string table = "const IconPixels pictures[] = {\n";
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size <= 0 || size > 1024) {
            std::fprintf(stderr, "render_icon: bad size %s\n", argv[i]);
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, image.rect());
        painter.end();
        const std::string name = "pixels" + std::to_string(size);
        text += "const unsigned " + name + "[] = {";
        for (int y = 0; y < size; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < size; ++x) {
                char word[24];
                std::snprintf(word, sizeof word, "%s0x%08x,", x % 8 == 0 ? "\n    " : " ", line[x]);
                text += word;
            }
        }
        text += "\n};\n\n";
        table += "    {" + std::to_string(size) + ", " + name + "},\n";
    }
    text += table + "};\n\n}  // namespace\n\nstd::span<const IconPixels> iconPictures()\n{\n    return pictures;\n}\n";

    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || out.write(text.data(), qint64(text.size())) != qint64(text.size())) {
        std::fprintf(stderr, "render_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
