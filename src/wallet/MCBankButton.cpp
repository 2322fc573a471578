/*
 * Builds the account button's icon, label and arrow, and fills them from an account model.
 * createSubViewsui() has to run before showAccount(), which writes to the parts it made, and the
 * button needs its final width by then because the parts are placed from it once.
 */
#include "wallet/MCBankButton.h"

#include "common/ComponentFactory.h"
#include "net/ServerConfig.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "wallet/DownSheetModel.h"

#include <QFontMetrics>
#include <QUrl>

MCBankButton::MCBankButton(QWidget* parent)
    : platform::Button(Type::Custom, parent)
{
    setBackgroundColor(Qt::white);
}

void MCBankButton::createSubViewsui()
{
    const qreal width = this->width();
    iconImageView = ComponentFactory::imageViewWithFrame(QRectF(0, 0, 55, 55), QPixmap(), this);
    iconImageView->setContentMode(platform::ImageView::ContentMode::Center);
    // The label runs from 60 to width - 40, where the arrow starts: on a 335 point button that is
    // 235 points of text.
    titleLbl = ComponentFactory::labelWithFrame(QRectF(60, 0, width - 100, 55), Qt::black,
                                                Qt::AlignLeft | Qt::AlignVCenter, platform::Font::system(16), QString(),
                                                this);
    assImaeView = ComponentFactory::imageViewWithFrame(
        QRectF(width - 40, 22, 20, 11.3), platform::Image::named(QStringLiteral("向下"), QSizeF(20, 11.3)), this);
    // The parts let mouse events through, so a tap on the icon or the words reaches the button
    // itself.
    for (QWidget* part :
         {static_cast<QWidget*>(iconImageView), static_cast<QWidget*>(titleLbl), static_cast<QWidget*>(assImaeView)})
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MCBankButton::showAccount(const DownSheetModel& account)
{
    // A long bank name on a narrow screen takes a smaller font rather than losing the last digits.
    const QString text = account.accountText();
    int size = 16;
    // Tries 16, 15, 14 and 13 points and settles for 12 even if the text is still too wide.
    while (size > 12 && QFontMetrics(platform::Font::system(size)).horizontalAdvance(text) > titleLbl->width())
        --size;
    titleLbl->setFont(platform::Font::system(size));
    titleLbl->setText(text);
    if (account.iconUrl.isEmpty()) {
        // A row without a bank icon (the fixed rows, cards the server gave none) shows the card sign.
        iconImageView->setImage(platform::Image::named(QStringLiteral("银行卡"), QSizeF(30, 30)));
        return;
    }
    // The previous account's icon is removed first, so it does not stand beside the new text while
    // the image loads.
    iconImageView->setImage(QPixmap());
    platform::ImageLoader::shared().setImage(iconImageView, QUrl(ServerConfig::imageBaseUrl() + account.iconUrl));
}
