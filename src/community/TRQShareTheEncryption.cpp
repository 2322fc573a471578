/*
 * Builds a share sheet for a fixed set of channels, gives each the same title and address, shows
 * it and hands it back to the caller.
 */
#include "community/TRQShareTheEncryption.h"

#include "platform/Image.h"
#include "platform/ShareSheet.h"
#include "platform/ViewController.h"

platform::ShareSheet* TRQShareTheEncryption::shareWithUrl(const QString& url, const QString& title,
                                                          const QString& detailText, platform::ViewController* target)
{
    using Channel = platform::ShareSheet::Channel;
    auto* sheet = new platform::ShareSheet(detailText, platform::Image::named(QStringLiteral("50X2")),
                                           {Channel::WechatSession, Channel::WechatTimeline, Channel::QQ,
                                            Channel::Qzone, Channel::Sina, Channel::Tencent, Channel::WechatFavorite});
    // These are the same seven channels the sheet was created with; one added above needs an entry
    // here too, or it gets no title and address.
    for (Channel channel : {Channel::WechatTimeline, Channel::WechatSession, Channel::WechatFavorite, Channel::QQ,
                            Channel::Qzone, Channel::Sina, Channel::Tencent}) {
        sheet->setTitle(channel, title);
        sheet->setUrl(channel, url);
    }
    // Shown only after the channels are filled in. A null target is allowed and gives the sheet no
    // host view.
    sheet->show(target ? target->view() : nullptr);
    return sheet;
}
