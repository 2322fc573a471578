#pragma once

#include "platform/BottomSheet.h"

#include <QHash>
#include <QList>
#include <QPixmap>
#include <QString>

#include <functional>
#include <optional>

namespace platform {

// The share sheet of the social kits: a grid of channels under "分享到" with "取消" at the bottom,
// sliding up over a dimmed backdrop. Each channel carries its own title and address. A desktop
// has none of the channels' apps, so choosing one copies that channel's address to the clipboard
// and says so in a short notice over the host; the user pastes it where they like. "取消" or a tap
// on the backdrop closes the sheet without sharing.
//
//     auto* sheet = new platform::ShareSheet(text, image, {ShareSheet::Channel::WechatSession, …});
//     sheet->setUrl(ShareSheet::Channel::WechatSession, address);
//     sheet->show(screen->view());
class ShareSheet : public BottomSheet
{
    Q_OBJECT
public:
    enum class Channel { WechatSession, WechatTimeline, QQ, Qzone, Sina, Tencent, WechatFavorite };

    // The kits' names ("wxsession", "wxtimeline", "qq", "qzone", "sina", "tencent", "wxfavorite").
    static QString channelName(Channel channel);
    static std::optional<Channel> channelNamed(const QString& name);
    // What the sheet shows under the channel's icon.
    static QString displayName(Channel channel);

    ShareSheet(const QString& text, const QPixmap& image, const QList<Channel>& channels);
    ~ShareSheet() override;

    QString text() const { return text_; }
    QPixmap image() const { return image_; }
    QList<Channel> channels() const { return channels_; }

    // A channel without its own title or address has none.
    void setTitle(Channel channel, const QString& title);
    QString title(Channel channel) const;
    void setUrl(Channel channel, const QString& url);
    QString url(Channel channel) const;

    // Called after a channel was chosen and its address copied.
    void setShareHandler(std::function<void(Channel channel)> handler);
    void setCancelHandler(std::function<void()> handler);

    // As a tap on the channel's icon: copies its address, says so, closes the sheet.
    void choose(Channel channel);
    // As "取消".
    void cancel();

    // The words of the notice after a choice.
    static QString copiedNotice(Channel channel, bool hadUrl);

protected:
    void backdropTapped() override;

private:
    QString text_;
    QPixmap image_;
    QList<Channel> channels_;
    QHash<int, QString> titles_;
    QHash<int, QString> urls_;
    std::function<void(Channel)> shareHandler_;
    std::function<void()> cancelHandler_;
    bool reported_ = false;
};

} // namespace platform
