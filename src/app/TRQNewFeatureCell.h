#pragma once

#include "platform/CollectionViewCell.h"

#include <QPixmap>

namespace platform {
class Button;
class ImageView;
} // namespace platform

// One full-screen picture of the first-run pages; the last page's cell also carries the start button.
class TRQNewFeatureCell : public platform::CollectionViewCell
{
    Q_OBJECT

public:
    explicit TRQNewFeatureCell(const QString& reuseIdentifier = {}, QWidget* parent = nullptr);

    QPixmap image() const { return m_image; }
    void setImage(const QPixmap& image);

    // The start button while this cell shows the last page; the cell owns it.
    platform::Button* startButton() const { return m_startButton; }
    void setStartButton(platform::Button* button);

    void layoutSubviews() override;

private:
    platform::ImageView* imageV();

    QPixmap m_image;
    platform::ImageView* m_imageV = nullptr;
    platform::Button* m_startButton = nullptr;
};
