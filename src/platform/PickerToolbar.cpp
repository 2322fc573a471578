/*
 * Lays out two fixed-width buttons around a centred title and forwards their clicks as the
 * toolbar's own signals. Geometry is set by hand on each resize, and the background is painted
 * here beneath the transparent buttons.
 */
#include "platform/PickerToolbar.h"

#include "platform/Font.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace platform {

namespace {

constexpr int kButtonWidth = 64;
const char kButtonStyle[] = "QPushButton { border: none; background: transparent; color: rgb(0, 122, 255); }"
                            "QPushButton:pressed { color: rgba(0, 122, 255, 90); }"
                            "QPushButton:disabled { color: rgb(180, 180, 185); }";

QPushButton* makeButton(const QString& title, QWidget* parent)
{
    auto* button = new QPushButton(title, parent);
    button->setStyleSheet(QString::fromLatin1(kButtonStyle));
    button->setFont(Font::system(17));
    // Tapping a button leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

PickerToolbar::PickerToolbar(QWidget* parent)
    : QWidget(parent)
{
    // Qt no longer clears the background first, so paintEvent() has to cover the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    cancel_ = makeButton(QStringLiteral("取消"), this);
    done_ = makeButton(QStringLiteral("确定"), this);
    title_ = new QLabel(this);
    // A title containing markup is shown literally.
    title_->setTextFormat(Qt::PlainText);
    title_->setAlignment(Qt::AlignCenter);
    title_->setFont(Font::system(15));
    QPalette palette = title_->palette();
    palette.setColor(QPalette::WindowText, QColor(100, 100, 100));
    title_->setPalette(palette);
    connect(cancel_, &QPushButton::clicked, this, &PickerToolbar::cancelTapped);
    connect(done_, &QPushButton::clicked, this, &PickerToolbar::doneTapped);
}

void PickerToolbar::setTitle(const QString& title)
{
    title_->setText(title);
}

QString PickerToolbar::title() const
{
    return title_->text();
}

void PickerToolbar::resizeEvent(QResizeEvent*)
{
    cancel_->setGeometry(0, 0, kButtonWidth, height());
    done_->setGeometry(width() - kButtonWidth, 0, kButtonWidth, height());
    // At width 320 the title gets 192 pixels starting at 64; below 128 its width stops at 0
    // instead of turning negative.
    title_->setGeometry(kButtonWidth, 0, qMax(0, width() - 2 * kButtonWidth), height());
}

void PickerToolbar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // Drawn after the white fill, which covers this bottom row too.
    painter.fillRect(QRect(0, height() - 1, width(), 1), QColor(219, 219, 223));
}

} // namespace platform
