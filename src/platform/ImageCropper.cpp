/*
 * Shows an image behind a fixed frame, lets the user zoom and move it, and reports the part inside
 * the frame. The position is held in origin_, the image's top left in view coordinates, and zoom_,
 * a factor over the scale at which the image just covers the frame. eventFilter turns input into
 * moveBy and zoomAt, both of which end in keepCovering; paint and cropRect read the same state, so
 * the crop matches the screen. confirm and cancel meet in finish, and the first of them settles
 * the outcome.
 */
#include "platform/ImageCropper.h"

#include "platform/Button.h"
#include "platform/Font.h"
#include "platform/Screen.h"
#include "platform/View.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <cmath>
#include <utility>

namespace platform {

namespace {

constexpr int kBarHeight = 50;
constexpr qreal kZoomPerNotch = 1.15;
constexpr qreal kKeyStep = 10;
const QColor kMask(0, 0, 0, 128);

} // namespace

// The limit is raised to at least 1 because zoomAt clamps between 1 and it. image_ and frame_ must
// be set before baseScale() is used to centre the image: 400x200 in a 100x100 frame is shown at
// 200x100, so its origin lies 100 left of and 50 above the frame's centre.
ImageCropper::ImageCropper(const QImage& image, const QRectF& cropFrame, qreal limitScaleRatio, QObject* parent)
    : ViewController(parent)
    , image_(image)
    , frame_(cropFrame)
    , limit_(qMax(1.0, limitScaleRatio))
{
    const QSizeF shown = QSizeF(image_.size()) * baseScale();
    origin_ = frame_.center() - QPointF(shown.width() / 2, shown.height() / 2);
}

ImageCropper::~ImageCropper() = default;

// Spans the screen's width: at 320 wide a ratio of 1.6 gives a height of 200. A ratio of zero or
// less gives a square.
QRectF ImageCropper::frameWithAspectRatio(qreal widthOverHeight, qreal top)
{
    const qreal width = Screen::main().width();
    return QRectF(0, top, width, widthOverHeight > 0 ? width / widthOverHeight : width);
}

QImage ImageCropper::image() const
{
    return image_;
}

QRectF ImageCropper::cropFrame() const
{
    return frame_;
}

qreal ImageCropper::limitScaleRatio() const
{
    return limit_;
}

QSize ImageCropper::outputSize() const
{
    return outputSize_;
}

void ImageCropper::setOutputSize(const QSize& size)
{
    outputSize_ = size;
}

void ImageCropper::setFinishHandler(std::function<void(const QImage&)> handler)
{
    finishHandler_ = std::move(handler);
}

void ImageCropper::setCancelHandler(std::function<void()> handler)
{
    cancelHandler_ = std::move(handler);
}

qreal ImageCropper::zoom() const
{
    return zoom_;
}

qreal ImageCropper::baseScale() const
{
    if (image_.isNull())
        return 1;
    // The larger ratio makes both sides cover the frame; the smaller would leave a gap on one
    // axis. For 400x200 in 100x100 it picks 0.5 over 0.25.
    return qMax(frame_.width() / image_.width(), frame_.height() / image_.height());
}

qreal ImageCropper::scale() const
{
    return baseScale() * zoom_;
}

// Scales the distance from anchor to origin by the change in scale. With the origin at 0, the
// anchor at 100 and the scale going from 1 to 2, the origin moves to -100, and image pixel 100 is
// still under the anchor. The change is measured after clamping, so zooming on at the limit moves
// nothing.
void ImageCropper::zoomAt(qreal zoom, const QPointF& anchor)
{
    const qreal before = scale();
    zoom_ = qBound(1.0, zoom, limit_);
    // The image point under the anchor stays under it.
    origin_ = anchor - (anchor - origin_) * (scale() / before);
    keepCovering();
}

void ImageCropper::moveBy(const QPointF& delta)
{
    origin_ += delta;
    keepCovering();
}

// Keeps each image edge on or outside the matching frame edge. For a frame from 0 to 100 and an
// image shown 200 wide, the origin's x may run from -100 to 0. This relies on the zoom never
// dropping below 1, since a narrower image would leave no valid range.
void ImageCropper::keepCovering()
{
    const QSizeF shown = QSizeF(image_.size()) * scale();
    origin_.setX(qBound(frame_.right() - shown.width(), origin_.x(), frame_.left()));
    origin_.setY(qBound(frame_.bottom() - shown.height(), origin_.y(), frame_.top()));
    if (isViewLoaded())
        view()->update();
}

QRectF ImageCropper::imageRect() const
{
    return QRectF(origin_, QSizeF(image_.size()) * scale());
}

// Maps the frame back into image pixels, the reverse of imageRect(). With the origin at -50, the
// frame's left at 0 and a scale of 0.5, the crop starts at pixel 100, and a frame 100 wide takes
// 200 pixels. The intersection trims any rounding overshoot at the image's border.
QRectF ImageCropper::cropRect() const
{
    if (image_.isNull())
        return {};
    const qreal s = scale();
    const QRectF crop((frame_.left() - origin_.x()) / s, (frame_.top() - origin_.y()) / s, frame_.width() / s,
                      frame_.height() / s);
    return crop.intersected(QRectF(image_.rect()));
}

QImage ImageCropper::croppedImage() const
{
    const QRectF source = cropRect();
    if (source.isEmpty())
        return {};
    // With no output size set, the crop keeps the source's own pixels, at least 1x1 because a tiny
    // source could round to 0. A set size is filled completely, so its proportions should match
    // the frame's to avoid distortion.
    const QSize size = outputSize_.isEmpty() ? source.size().toSize().expandedTo(QSize(1, 1)) : outputSize_;
    QImage cropped(size, image_.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    cropped.fill(Qt::transparent);
    QPainter painter(&cropped);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(size)), image_, source);
    return cropped;
}

// The crop is computed before the screen closes, and the handler is moved out first because finish
// clears both handlers. An empty crop reports a null image.
void ImageCropper::confirm()
{
    if (finished_)
        return;
    const QImage cropped = croppedImage();
    auto handler = std::exchange(finishHandler_, nullptr);
    finish([handler = std::move(handler), cropped] {
        if (handler)
            handler(cropped);
    });
}

void ImageCropper::cancel()
{
    if (finished_)
        return;
    auto handler = std::exchange(cancelHandler_, nullptr);
    finish([handler = std::move(handler)] {
        if (handler)
            handler();
    });
}

// finished_ is set before anything is reported, so a second press, or a handler that calls back
// in, has no effect. Clearing both handlers also drops whatever the unused one captured. If
// nothing presents this controller the report runs at once, otherwise it is handed to the
// dismissal. No member is touched after the report.
void ImageCropper::finish(std::function<void()> report)
{
    finished_ = true;
    finishHandler_ = nullptr;
    cancelHandler_ = nullptr;
    if (!presentingViewController()) {
        report();
        return;
    }
    dismissViewControllerAnimated(true, std::move(report));
}

void ImageCropper::loadView()
{
    auto* view = new QWidget;
    view->resize(Screen::main().bounds().size().toSize());
    View::fillBackground(view, Qt::black);
    view->setFocusPolicy(Qt::StrongFocus);
    view->setCursor(Qt::OpenHandCursor);
    // The view is a plain QWidget; its painting and input are handled in eventFilter.
    view->installEventFilter(this);

    auto makeButton = [view](const QString& title) {
        auto* button = new Button(Button::Type::Custom, view);
        button->setTitle(title);
        button->setTitleColor(Qt::white);
        button->setTitleColor(QColor(255, 255, 255, 110), Button::State::Highlighted);
        button->setTitleFont(Font::system(18));
        button->setBackgroundColor(QColor(0, 0, 0, 150));
        // Clicking a button must not take the focus from the view, or the keyboard controls would
        // stop working.
        button->setFocusPolicy(Qt::NoFocus);
        button->setCursor(Qt::PointingHandCursor);
        return button;
    };
    cancelButton_ = makeButton(QStringLiteral("取消"));
    confirmButton_ = makeButton(QStringLiteral("选取"));
    cancelButton_->addTarget(this, [this](Button*) { cancel(); });
    confirmButton_->addTarget(this, [this](Button*) { confirm(); });
    // Comes after the buttons exist and before layoutBar, which needs both them and view().
    setView(view);
    layoutBar();
}

void ImageCropper::viewDidAppear(bool)
{
    view()->setFocus(Qt::OtherFocusReason);
}

void ImageCropper::layoutBar()
{
    QWidget* root = view();
    const int half = root->width() / 2;
    cancelButton_->setGeometry(0, root->height() - kBarHeight, half, kBarHeight);
    // Takes the remainder, so an odd width leaves no gap: 375 splits into 187 and 188.
    confirmButton_->setGeometry(half, root->height() - kBarHeight, root->width() - half, kBarHeight);
}

void ImageCropper::paint(QWidget* view)
{
    QPainter painter(view);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(imageRect(), image_, QRectF(image_.rect()));
    // Two rectangles in one path under the default odd-even rule: the frame lies inside both,
    // counts as outside, and stays unmasked.
    QPainterPath outside;
    outside.addRect(QRectF(view->rect()));
    outside.addRect(frame_);
    painter.fillPath(outside, kMask);
    painter.setPen(QPen(Qt::white, 1));
    // The half-unit inset keeps the one-unit line within the frame instead of straddling its edge.
    painter.drawRect(frame_.adjusted(0.5, 0.5, -0.5, -0.5));
}

bool ImageCropper::eventFilter(QObject* watched, QEvent* event)
{
    if (!isViewLoaded() || watched != view())
        return ViewController::eventFilter(watched, event);
    QWidget* root = view();
    switch (event->type()) {
    case QEvent::Paint:
        paint(root);
        return true;
    case QEvent::Resize:
        layoutBar();
        // Not consumed, so the widget still handles its own resize.
        return false;
    case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        // Qt reports 120 for one usual wheel notch. One notch up multiplies the zoom by 1.15, one
        // down divides it, and a finer device sending 60 gives about 1.07.
        const qreal notches = wheel->angleDelta().y() / 120.0;
        zoomAt(zoom_ * std::pow(kZoomPerNotch, notches), wheel->position());
        return true;
    }
    case QEvent::MouseButtonPress: {
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::LeftButton) {
            dragging_ = true;
            lastDragPos_ = press->position();
            root->setCursor(Qt::ClosedHandCursor);
        }
        return true;
    }
    case QEvent::MouseMove: {
        auto* move = static_cast<QMouseEvent*>(event);
        if (dragging_) {
            moveBy(move->position() - lastDragPos_);
            // Follows the pointer even when keepCovering held the image back, so reversing the
            // drag moves it at once.
            lastDragPos_ = move->position();
        }
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (dragging_) {
            dragging_ = false;
            root->setCursor(Qt::OpenHandCursor);
        }
        return true;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        const QPointF centre = frame_.center();
        switch (key->key()) {
        case Qt::Key_Left:
            moveBy(QPointF(-kKeyStep, 0));
            break;
        case Qt::Key_Right:
            moveBy(QPointF(kKeyStep, 0));
            break;
        case Qt::Key_Up:
            moveBy(QPointF(0, -kKeyStep));
            break;
        case Qt::Key_Down:
            moveBy(QPointF(0, kKeyStep));
            break;
        case Qt::Key_Plus:
        // Lets the key zoom in without Shift on layouts where plus shares it with the equals sign.
        case Qt::Key_Equal:
            zoomAt(zoom_ * kZoomPerNotch, centre);
            break;
        case Qt::Key_Minus:
            zoomAt(zoom_ / kZoomPerNotch, centre);
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            confirm();
            break;
        case Qt::Key_Escape:
            cancel();
            break;
        default:
            // Keys not used here go on to the view's normal handling.
            return false;
        }
        return true;
    }
    default:
        return ViewController::eventFilter(watched, event);
    }
}

} // namespace platform
