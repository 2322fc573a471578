/*
 * Lays out a dealer offer's row once, at positions measured from the screen width, and fills it
 * anew for each offer. The constructor makes the badge and the two buttons that later calls
 * change. creatUI updates picture, badge and summary but leaves the buttons' enabled state as it
 * was, so a reused row needs setButtonStateEnable as well.
 */
#include "offers/MCBusinessPriceTableViewCell.h"

#include "common/ComponentFactory.h"
#include "offers/OfferStyle.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/View.h"
#include "sell/MMBusinessPriceModel.h"

const QString MCBusinessPriceTableViewCell::kReuseIdentifier = QStringLiteral("BusinessPriceCell");

MCBusinessPriceTableViewCell::MCBusinessPriceTableViewCell(QWidget* parent)
    : platform::TableViewCell(Style::Default, kReuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    const qreal W = OfferStyle::screenWidth();
    QWidget* content = contentView();
    platform::View::fillBackground(content, Qt::white);

    OfferStyle::dealerPicture(QRectF(17, 17, 48, 48), QString(), content);
    m_newBadge = ComponentFactory::imageViewWithFrame(QRectF(17, 17, 22, 23),
                                                      platform::Image::named(QStringLiteral("新")), content);
    m_newBadge->hide();
    platform::ImageView* arrow = ComponentFactory::imageViewWithFrame(
        QRectF(W - 44, 19, 44, 44), platform::Image::named(QStringLiteral("展开")), content);
    arrow->setContentMode(platform::ImageView::ContentMode::Center);

    OfferStyle::line(QRectF(0, 81, W, 1), content);
    // At a width of 375 this button spans 278 to 348 and the next one 177 to 247, leaving 31
    // between them.
    m_acceptPriceButton = OfferStyle::offerButton(QRectF(W - 97, 91.5, 70, 26), QStringLiteral("接受报价"), content);
    m_cutPriceButton = OfferStyle::offerButton(QRectF(W - 198, 91.5, 70, 26), QStringLiteral("我要议价"), content);
    // Ends at 127 + 18 = 145, which is kHeight; change the two together.
    OfferStyle::line(QRectF(0, 127, W, 18), content);
}

void MCBusinessPriceTableViewCell::creatUI(const MMBusinessPriceModel& model)
{
    QWidget* content = contentView();
    OfferStyle::dealerPicture(QRectF(17, 17, 48, 48), model.imagePath(), content);
    // Set both ways, so a row reused for a read offer loses the badge.
    m_newBadge->setVisible(model.readState() == QLatin1String("1"));
    OfferStyle::offerSummary(model.time(), model.businessName(), model.price(), content);
}

platform::ImageView* MCBusinessPriceTableViewCell::newBadge() const
{
    // isHidden looks at the badge's own state; isVisible would also be false while the row itself
    // is not shown.
    return m_newBadge->isHidden() ? nullptr : m_newBadge;
}

void MCBusinessPriceTableViewCell::setButtonStateEnable(bool enabled)
{
    OfferStyle::setOfferButtonEnabled(m_acceptPriceButton, enabled);
    OfferStyle::setOfferButtonEnabled(m_cutPriceButton, enabled);
}
