// One save of a settings file, for the tests that kill a save at each of its system calls:
//   settings_save_once <file> <value>
// gives the 60 keys of section Tarvix the value followed by their number. Exit 0 once saved.
#include "settings/profile_file.h"

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <file> <value>\n", argv[0]);
        return 2;
    }
    ProfileFile file(QString::fromLocal8Bit(argv[1]));
    const QString value = QString::fromLocal8Bit(argv[2]);
    for (int key = 1; key <= 60; ++key)
        file.setValue(u"Tarvix", QStringLiteral("Key%1").arg(key, 2, 10, QLatin1Char('0')),
                      value + QString::number(key));
    const WriteResult result = file.commit();
    if (!result.ok) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(result.path), qPrintable(result.reason));
        return 1;
    }
    return 0;
}
