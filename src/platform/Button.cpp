/*
 * Keeps titles, colours and pictures in one hash per kind, keyed by state, and paints the whole
 * button itself. Presses, releases, selection and enabling lead to refresh(), which copies the
 * current title into text() and asks for a new layout and repaint; setters that cannot change the
 * size only repaint. Measuring and painting both pick their values through currentState() and
 * valueFor(), so the size hint matches the state being drawn.
 */
#include "platform/Button.h"

#include "platform/Font.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace platform {

namespace {

const QColor kTint(0, 122, 255);

// A picture 88 pixels wide with a device pixel ratio of 2 measures 44 points, the unit used for
// layout and drawing.
qreal pointWidth(const QPixmap& pixmap)
{
    return pixmap.isNull() ? 0 : pixmap.deviceIndependentSize().width();
}

} // namespace

Button::Button(Type type, QWidget* parent)
    : QAbstractButton(parent)
    , m_type(type)
    , m_titleFont(Font::system(15))
{
    // A tap on a phone button leaves the keyboard where it is.
    setFocusPolicy(Qt::NoFocus);
    // No state depends on hovering, so the pointer entering or leaving needs no repaint.
    setAttribute(Qt::WA_Hover, false);
    // Qt also emits these two when a held pointer leaves and re-enters the button, so the
    // highlight follows it.
    connect(this, &QAbstractButton::pressed, this, &Button::refresh);
    connect(this, &QAbstractButton::released, this, &Button::refresh);
}

void Button::addTarget(QObject* target, Action action)
{
    if (!action)
        return;
    // The target is the connection's context object: Qt drops the connection when it is destroyed.
    // Each call adds a connection, so adding an action twice runs it twice per tap.
    connect(this, &QAbstractButton::clicked, target ? target : this,
            [this, action = std::move(action)] { action(this); });
}

template <typename T>
T Button::valueFor(const QHash<State, T>& values, State state) const
{
    // With neither an own nor a normal value the result is a default one: a null string or pixmap,
    // or an invalid colour. Callers test for that.
    const auto it = values.constFind(state);
    if (it != values.constEnd())
        return *it;
    return values.value(State::Normal);
}

void Button::setTitle(const QString& title, State state)
{
    // Only a null title removes the entry. An empty, non-null one is stored and leaves that state
    // blank instead of falling back to the normal title.
    if (title.isNull())
        m_titles.remove(state);
    else
        m_titles.insert(state, title);
    refresh();
}

QString Button::title(State state) const
{
    return valueFor(m_titles, state);
}

QString Button::currentTitle() const
{
    return title(currentState());
}

void Button::setTitleColor(const QColor& color, State state)
{
    if (color.isValid())
        m_titleColors.insert(state, color);
    else
        m_titleColors.remove(state);
    update();
}

QColor Button::titleColor(State state) const
{
    // The lookup already falls back to the normal colour, so setting just that one also replaces
    // the grey and the dimmed tint below. The built-in colours apply only when neither is set.
    const QColor own = valueFor(m_titleColors, state);
    if (own.isValid())
        return own;
    if (m_type == Type::Custom)
        return Qt::white;
    switch (state) {
    case State::Disabled:
        return QColor(142, 142, 147);
    case State::Highlighted: {
        QColor dimmed = kTint;
        dimmed.setAlphaF(0.2f);
        return dimmed;
    }
    case State::Normal:
    case State::Selected:
        break;
    }
    return kTint;
}

QColor Button::currentTitleColor() const
{
    return titleColor(currentState());
}

void Button::setImage(const QPixmap& image, State state)
{
    if (image.isNull())
        m_images.remove(state);
    else
        m_images.insert(state, image);
    // The size hint includes the image, so layouts must ask for it again. Background images are
    // stretched to the bounds and need only a repaint.
    updateGeometry();
    update();
}

QPixmap Button::image(State state) const
{
    return valueFor(m_images, state);
}

QPixmap Button::currentImage() const
{
    return image(currentState());
}

void Button::setBackgroundImage(const QPixmap& image, State state)
{
    if (image.isNull())
        m_backgroundImages.remove(state);
    else
        m_backgroundImages.insert(state, image);
    update();
}

QPixmap Button::backgroundImage(State state) const
{
    return valueFor(m_backgroundImages, state);
}

QPixmap Button::currentBackgroundImage() const
{
    return backgroundImage(currentState());
}

void Button::setTitleFont(const QFont& font)
{
    m_titleFont = font;
    updateGeometry();
    update();
}

void Button::setSelected(bool selected)
{
    m_selected = selected;
    refresh();
}

Button::State Button::currentState() const
{
    // The order of the tests is the priority: a selected button shows Highlighted while pressed,
    // and a disabled one shows Disabled whatever else is set.
    if (!isEnabled())
        return State::Disabled;
    if (isDown())
        return State::Highlighted;
    if (m_selected)
        return State::Selected;
    return State::Normal;
}

void Button::setContentAlignment(Qt::Alignment alignment)
{
    m_contentAlignment = alignment;
    update();
}

void Button::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    update();
}

void Button::setCornerRadius(qreal radius)
{
    m_cornerRadius = radius;
    update();
}

void Button::setBorder(qreal width, const QColor& color)
{
    m_borderWidth = width;
    m_borderColor = color;
    update();
}

QSize Button::sizeHint() const
{
    const QPixmap picture = currentImage();
    const QString shown = currentTitle();
    const QFontMetrics metrics(m_titleFont);
    const qreal width = pointWidth(picture) + (shown.isEmpty() ? 0 : metrics.horizontalAdvance(shown));
    const qreal height = qMax(picture.isNull() ? 0 : picture.deviceIndependentSize().height(),
                              shown.isEmpty() ? 0 : qreal(metrics.height()));
    // Neither padding nor the background image counts: a 20-point image beside a 50-point title
    // asks for 70. A button with no content still asks for 1 by 1.
    return QSizeF(width, height).toSize().expandedTo(QSize(1, 1));
}

void Button::refresh()
{
    const QString shown = currentTitle();
    // Compared first, so that a state change with the same title does not set the text again.
    if (text() != shown)
        setText(shown);
    updateGeometry();
    update();
}

void Button::changeEvent(QEvent* event)
{
    QAbstractButton::changeEvent(event);
    // Enabling emits neither pressed nor released, so the title for the new state has to be
    // fetched here.
    if (event->type() == QEvent::EnabledChange)
        refresh();
}

void Button::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRectF bounds = rect();

    QPainterPath shape;
    if (m_cornerRadius > 0)
        shape.addRoundedRect(bounds, m_cornerRadius, m_cornerRadius);
    else
        shape.addRect(bounds);

    if (m_backgroundColor.isValid() && m_backgroundColor.alpha() > 0)
        painter.fillPath(shape, m_backgroundColor);

    const QPixmap background = currentBackgroundImage();
    if (!background.isNull()) {
        // The clip rounds the picture's corners; restoring drops it again before the content and
        // border are drawn.
        painter.save();
        painter.setClipPath(shape);
        painter.drawPixmap(bounds, background, QRectF(background.rect()));
        painter.restore();
    }

    // Image and title side by side, placed together by the content alignment.
    const QPixmap picture = currentImage();
    const QString shown = currentTitle();
    const QSizeF imageSize = picture.isNull() ? QSizeF() : picture.deviceIndependentSize();
    const QFontMetricsF metrics(m_titleFont);
    // The image keeps its full width and the title gives way: in a button 100 wide, a 20-point
    // image leaves 80, and a longer title loses its middle.
    const qreal room = qMax<qreal>(0, bounds.width() - imageSize.width());
    const QString elided = shown.isEmpty() ? shown : metrics.elidedText(shown, Qt::ElideMiddle, room);
    const qreal titleWidth = elided.isEmpty() ? 0 : metrics.horizontalAdvance(elided);
    const qreal contentWidth = imageSize.width() + titleWidth;
    const qreal contentHeight = qMax(imageSize.height(), elided.isEmpty() ? 0 : metrics.height());

    // Image and title move as one block. With 100 of width, a 20-point image and a 60-point title,
    // x is 10 when centred, 0 at the left and 20 at the right.
    qreal x = (bounds.width() - contentWidth) / 2;
    if (m_contentAlignment & Qt::AlignLeft)
        x = 0;
    else if (m_contentAlignment & Qt::AlignRight)
        x = bounds.width() - contentWidth;
    qreal y = (bounds.height() - contentHeight) / 2;
    if (m_contentAlignment & Qt::AlignTop)
        y = 0;
    else if (m_contentAlignment & Qt::AlignBottom)
        y = bounds.height() - contentHeight;

    if (!picture.isNull()) {
        // The lower of image and title is centred against the taller one, whatever the vertical
        // alignment of the block.
        const QRectF target(x, y + (contentHeight - imageSize.height()) / 2, imageSize.width(), imageSize.height());
        painter.drawPixmap(target, picture, QRectF(picture.rect()));
    }
    if (!elided.isEmpty()) {
        painter.setFont(m_titleFont);
        painter.setPen(currentTitleColor());
        const QRectF titleRect(x + imageSize.width(), y, titleWidth, contentHeight);
        painter.drawText(titleRect, Qt::AlignCenter | Qt::TextSingleLine, elided);
    }

    if (m_borderWidth > 0 && m_borderColor.isValid()) {
        // A pen is centred on its path, so half its width would fall outside the button. A border
        // of 2 moves the path in by 1 and turns a corner radius of 8 into 7, which keeps the outer
        // edge on the background's curve.
        const qreal inset = m_borderWidth / 2;
        const QRectF edge = bounds.adjusted(inset, inset, -inset, -inset);
        const qreal radius = qMax<qreal>(0, m_cornerRadius - inset);
        painter.setPen(QPen(m_borderColor, m_borderWidth));
        painter.setBrush(Qt::NoBrush);
        if (radius > 0)
            painter.drawRoundedRect(edge, radius, radius);
        else
            painter.drawRect(edge);
    }
}

} // namespace platform
