#pragma once

#include "platform/PickedPhoto.h"

#include <QImage>
#include <QString>

namespace platform {

// The device's camera. A desktop has none, unless the settings name a picture for it to take
// (key "camera/picture" of the app's settings file): then the camera exists and every shot is
// that picture, which lets the camera path of the app be tried on a desktop.
class Camera
{
public:
    static bool isCameraAvailable();
    // The picture as shot; null without a camera.
    static QImage takePicture();
    // The shot as the camera's encoded bytes, not decoded; null without a camera.
    static PickedPhoto takePhoto();

    // The picture file a shot gives; empty when the settings name none.
    static QString pictureFile();
    // Overrides the settings (tests); empty goes back to them.
    static void setPictureFile(const QString& path);
};

} // namespace platform
