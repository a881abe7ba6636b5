#include "ui/widgets/icon_request.h"

#include <QLibraryInfo>
#include <QVersionNumber>

QSize requestedDevicePixels(const QSize& size, qreal scale)
{
    // The Qt the program runs on decides, not the one it was built with (checked on 6.4.2, 6.8.2).
    static const bool logicalSizes = QLibraryInfo::version() >= QVersionNumber(6, 8);
    return logicalSizes ? size * scale : size;
}
