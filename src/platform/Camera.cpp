/*
 * Serves a picture file as the camera's shot: its path comes from the override or else the
 * settings, and both ways of shooting first check that Qt can read it as an image.
 */
#include "platform/Camera.h"

#include <QFile>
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

PickedPhoto Camera::takePhoto()
{
    if (!isCameraAvailable())
        return {};
    QFile shot(pictureFile());
    // The file can vanish after the check above, so opening it may still fail.
    if (!shot.open(QIODevice::ReadOnly))
        return {};
    return PickedPhoto::fromData(shot.readAll());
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
