/*
 * Builds a cover as wide as the screen and 200 high, with the head image in the middle, the
 * nickname beside it and the mood along the bottom. The constructor does all the work from the
 * info map; later changes go through the widgets the accessors return. Taps on the cover and the
 * head image leave as signals, while both text fields report to the one delegate passed in.
 */
#include "community/FriendProfileHeader.h"

#include "common/ComponentFactory.h"
#include "common/StringEncode.h"
#include "net/ServerConfig.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "platform/Screen.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/TextField.h"

#include <QUrl>

namespace {

const QString kNoNickName = QStringLiteral("未设置昵称");
const QString kNoMood = QStringLiteral("未发表心情");

} // namespace

FriendProfileHeader::FriendProfileHeader(const QVariantMap& info, platform::TextFieldDelegate* fieldDelegate,
                                         QWidget* parent)
    : QWidget(parent)
{
    const qreal W = platform::Screen::main().width();
    resize(int(W), 200);
    // Created first because later siblings are stacked above earlier ones; made after them, it
    // would hide the head image and the fields.
    auto* coverImage = new platform::ImageView(platform::Image::named(QStringLiteral("车友圈背景")), this);
    coverImage->setContentMode(platform::ImageView::ContentMode::ScaleAspectFill);
    coverImage->setGeometry(0, 0, int(W), 200);
    new platform::TapGestureRecognizer(coverImage, [this](platform::TapGestureRecognizer*) { emit coverTapped(); });

    // Centred on the cover: on a screen 375 wide it spans 147.5 to 227.5 across and 60 to 140
    // down. The corner radius of 40, half the side, makes it a circle.
    const QRectF head(W / 2 - 40, 100 - 40, 80, 80);
    m_head = ComponentFactory::imageViewWithFrame(head, platform::Image::named(QStringLiteral("我的头像")), this);
    m_head->setCornerRadius(40);
    const QString headImage = info.value(QStringLiteral("headImage")).toString();
    // The stored path is relative to the image server. Without one no load starts and the default
    // picture set above stays.
    if (!headImage.isEmpty())
        platform::ImageLoader::shared().setImage(m_head, QUrl(ServerConfig::imageBaseUrl() + headImage),
                                                 platform::Image::named(QStringLiteral("我的头像")));
    new platform::TapGestureRecognizer(m_head, [this](platform::TapGestureRecognizer*) { emit headImageTapped(); });

    // The defaults are placeholders: they show while a field is empty and are never sent.
    m_name = new platform::TextField(this);
    // QRectF's right() is the true edge, x plus width, so the field starts exactly 2 beyond the
    // head image before rounding.
    m_name->setGeometry(QRectF(head.right() + 2, head.top(), 120, 40).toRect());
    m_name->setReturnKeyType(platform::TextInputTraits::ReturnKeyType::Done);
    m_name->setDelegate(fieldDelegate);
    QFont nameFont = platform::Font::system(18);
    nameFont.setBold(true);
    m_name->setFont(nameFont);
    m_name->setTextColor(QColor(63, 37, 3, 102));
    m_name->setPlaceholderText(kNoNickName);
    m_name->setPlaceholderColor(QColor(63, 37, 3, 102));
    m_name->setFrame(false);
    // The nickname arrives encoded. An empty result leaves the field empty, which lets the
    // placeholder show.
    m_name->setText(StringEncode::decodedOrEmpty(info.value(QStringLiteral("nickName")).toString()));
    m_name->setProperty("tag", kNameTag);

    m_mood = new platform::TextField(this);
    // Takes the full width from 160 to 195, clear of the head image that ends at 140. Taps in this
    // band reach the field and do not emit coverTapped.
    m_mood->setGeometry(QRectF(0, 200 - 40, W, 35).toRect());
    m_mood->setReturnKeyType(platform::TextInputTraits::ReturnKeyType::Done);
    m_mood->setDelegate(fieldDelegate);
    m_mood->setAlignment(Qt::AlignCenter);
    m_mood->setFont(platform::Font::system(18));
    m_mood->setTextColor(Qt::white);
    m_mood->setPlaceholderText(kNoMood);
    m_mood->setPlaceholderColor(Qt::white);
    m_mood->setFrame(false);
    m_mood->setText(StringEncode::decodedOrEmpty(info.value(QStringLiteral("mood")).toString()));
    m_mood->setProperty("tag", kMoodTag);
}
