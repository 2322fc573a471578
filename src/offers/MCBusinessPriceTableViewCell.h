#pragma once

#include "platform/TableViewCell.h"

#include <QString>

class MMBusinessPriceModel;

namespace platform {
class Button;
class ImageView;
} // namespace platform

// One dealer offer in the offer list: the dealer's picture (with the badge "新" while unread), the
// offer's time, the dealer, the price, and the buttons "接受报价" and "我要议价", whose taps the screen
// binds once, when it makes the row. Built once; creatUI draws each offer the list hands it.
class MCBusinessPriceTableViewCell : public platform::TableViewCell
{
    Q_OBJECT

public:
    static constexpr qreal kHeight = 145;
    static const QString kReuseIdentifier;

    explicit MCBusinessPriceTableViewCell(QWidget* parent = nullptr);

    void creatUI(const MMBusinessPriceModel& model);
    // Both buttons at once: black borders when usable, page grey when not.
    void setButtonStateEnable(bool enabled);

    platform::Button* acceptPriceButton() const { return m_acceptPriceButton; }
    platform::Button* cutPriceButton() const { return m_cutPriceButton; }
    // The badge "新"; null when the offer has been read.
    platform::ImageView* newBadge() const;

private:
    platform::Button* m_acceptPriceButton = nullptr;
    platform::Button* m_cutPriceButton = nullptr;
    platform::ImageView* m_newBadge = nullptr;
};
