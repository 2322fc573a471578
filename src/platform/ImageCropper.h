#pragma once

#include "platform/ViewController.h"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSize>

#include <functional>

namespace platform {

class Button;

// The image cropper: a black, screen-sized screen, presented modally, that shows an image behind a
// fixed crop frame (the rest dimmed) with "取消" and "选取" at the bottom. The user zooms with the
// mouse wheel about the pointer (or + and -), drags the image (or uses the arrow keys); the image
// always covers the frame and zooms from the least scale that covers it up to limitScaleRatio
// times that. Either button dismisses the cropper, then calls its handler: "选取" with the part of
// the image inside the frame, at the output size.
//
//     auto* cropper = new platform::ImageCropper(photo, QRectF(0, 100, w, w / 1.412), 3);
//     cropper->setFinishHandler([this](const QImage& cropped) { … });
//     presentViewController(cropper, true);
class ImageCropper : public ViewController
{
    Q_OBJECT
public:
    // cropFrame is in the view's points; limitScaleRatio below 1 counts as 1.
    ImageCropper(const QImage& image, const QRectF& cropFrame, qreal limitScaleRatio = 3, QObject* parent = nullptr);
    ~ImageCropper() override;

    // A frame of that aspect ratio (width / height) across the main screen's width, top points down.
    static QRectF frameWithAspectRatio(qreal widthOverHeight, qreal top = 100);

    QImage image() const;
    QRectF cropFrame() const;
    qreal limitScaleRatio() const;

    // The size of the reported image; empty (the default) for the image's own pixels in the frame.
    QSize outputSize() const;
    void setOutputSize(const QSize& size);

    void setFinishHandler(std::function<void(const QImage& cropped)> handler);
    void setCancelHandler(std::function<void()> handler);

    // The zoom over the least scale that covers the frame: 1 … limitScaleRatio.
    qreal zoom() const;
    // Zooms, keeping the point of the view under anchor in place as far as the frame allows.
    void zoomAt(qreal zoom, const QPointF& anchor);
    // Moves the image by delta points, as far as it keeps covering the frame.
    void moveBy(const QPointF& delta);
    // Where the image lies on the view, in points.
    QRectF imageRect() const;
    // The part of the image inside the frame, in image pixels.
    QRectF cropRect() const;
    // That part at the output size.
    QImage croppedImage() const;

    // As "选取" and "取消".
    void confirm();
    void cancel();

protected:
    void loadView() override;
    void viewDidAppear(bool animated) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    qreal baseScale() const;
    qreal scale() const;
    void keepCovering();
    void layoutBar();
    void paint(QWidget* view);
    void finish(std::function<void()> report);

    QImage image_;
    QRectF frame_;
    qreal limit_;
    QSize outputSize_;
    qreal zoom_ = 1;
    // The image's top-left corner on the view.
    QPointF origin_;
    bool dragging_ = false;
    QPointF lastDragPos_;
    bool finished_ = false;
    Button* cancelButton_ = nullptr;
    Button* confirmButton_ = nullptr;
    std::function<void(const QImage&)> finishHandler_;
    std::function<void()> cancelHandler_;
};

} // namespace platform
