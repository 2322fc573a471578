#pragma once

#include <QColor>
#include <QLabel>
#include <QPixmap>

namespace platform {

// Shows one picture scaled to its bounds by the content mode, over an optional background colour,
// optionally with rounded corners that clip the picture.
class ImageView : public QLabel
{
    Q_OBJECT

public:
    enum class ContentMode { ScaleToFill, ScaleAspectFit, ScaleAspectFill, Center };

    explicit ImageView(QWidget* parent = nullptr);
    explicit ImageView(const QPixmap& image, QWidget* parent = nullptr);

    QPixmap image() const { return m_image; }
    void setImage(const QPixmap& image);

    ContentMode contentMode() const { return m_contentMode; }
    void setContentMode(ContentMode mode);

    // An invalid colour is clear.
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);

    qreal cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(qreal radius);

    // Where the picture lands inside the view's rectangle (may reach outside it for aspect fill).
    QRectF imageRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The picture at the device pixels it is drawn at, made once per picture and size: scaling it at
    // every paint is most of what a list's frame would cost.
    const QPixmap& shownImage(const QSize& pixels) const;

    QPixmap m_image;
    mutable QPixmap m_shown;
    mutable qint64 m_shownFrom = 0;
    ContentMode m_contentMode = ContentMode::ScaleToFill;
    QColor m_backgroundColor;
    qreal m_cornerRadius = 0;
};

} // namespace platform
