#include "platform/Camera.h"

#include <QImageReader>
#include <QSettings>

namespace platform {

namespace {

QString g_pictureOverride;

} // namespace

bool Camera::isCameraAvailable()
{
    const QString file = pictureFile();
    return !file.isEmpty() && QImageReader(file).canRead();
}

QImage Camera::takePicture()
{
    if (!isCameraAvailable())
        return {};
    return QImage(pictureFile());
}

QString Camera::pictureFile()
{
    if (!g_pictureOverride.isEmpty())
        return g_pictureOverride;
    return QSettings().value(QStringLiteral("camera/picture")).toString();
}

void Camera::setPictureFile(const QString& path)
{
    g_pictureOverride = path;
}

} // namespace platform
