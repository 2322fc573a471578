/*
 * Shows one picture filling the cell, in a view made on first use, with an optional button that
 * the cell owns lying above it.
 */
#include "app/TRQNewFeatureCell.h"

#include "platform/Button.h"
#include "platform/ImageView.h"

TRQNewFeatureCell::TRQNewFeatureCell(const QString& reuseIdentifier, QWidget* parent)
    : platform::CollectionViewCell(reuseIdentifier, parent)
{
}

void TRQNewFeatureCell::setImage(const QPixmap& image)
{
    m_image = image;
    imageV()->setImage(image);
}

void TRQNewFeatureCell::setStartButton(platform::Button* button)
{
    // Without this check, setting the same button again would delete it and then keep the dead
    // pointer.
    if (button == m_startButton)
        return;
    delete m_startButton;
    m_startButton = button;
    if (button) {
        button->setParent(contentView());
        button->raise();
        button->show();
    }
}

void TRQNewFeatureCell::layoutSubviews()
{
    platform::CollectionViewCell::layoutSubviews();
    if (m_imageV)
        m_imageV->setGeometry(contentView()->rect());
}

platform::ImageView* TRQNewFeatureCell::imageV()
{
    if (!m_imageV) {
        m_imageV = new platform::ImageView(contentView());
        m_imageV->setGeometry(contentView()->rect());
        // The view may be made after the button, so it goes to the bottom.
        m_imageV->lower();
        m_imageV->show();
    }
    return m_imageV;
}
