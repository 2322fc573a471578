#pragma once

#include "common/MCNavBaseViewController.h"

#include <QImage>
#include <QList>

namespace platform {
class ImageView;
}

// The topic composer ("发表"). Shows the pictures it was given, in order, as thumbnails; its back
// button leaves the screen, also when it was presented.
class MCPublishController : public MCNavBaseViewController
{
    Q_OBJECT

public:
    explicit MCPublishController(QObject* parent = nullptr);

    // The starting pictures; set before the screen shows.
    QList<QImage> imageArr() const { return m_imageArr; }
    void setImageArr(const QList<QImage>& imageArr);

    void viewDidLoad() override;
    void setButtonString() override;
    void backNavButton(platform::Button* sender) override;

    QList<platform::ImageView*> thumbnails() const { return m_thumbnails; }

private:
    void layoutThumbnails();

    QList<QImage> m_imageArr;
    QList<platform::ImageView*> m_thumbnails;
};
