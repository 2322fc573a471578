/*
 * Builds a bottom panel with a grid of channels and a cancel button, and turns a tap into one
 * outcome. The look of a channel comes from one table, which the icon, the label and the notice
 * share. The constructor creates the widgets, and a local layout object places them again whenever
 * the body is resized. A choice, a cancel and a backdrop tap all pass the same reported_ gate, so
 * a sheet reports at most one of them. Titles and addresses are looked up per channel, and the
 * address is read only at the moment of choice.
 */
#include "platform/ShareSheet.h"

#include "platform/Button.h"
#include "platform/Font.h"
#include "platform/ProgressHUD.h"
#include "platform/View.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>

#include <utility>

namespace platform {

namespace {

constexpr int kTitleHeight = 44;
constexpr int kCellHeight = 92;
constexpr int kIconSide = 52;
constexpr int kColumns = 4;
constexpr int kCancelHeight = 50;
constexpr double kNoticeSeconds = 1.5;

struct ChannelLook
{
    const char* name;
    const char* display;
    const char* glyph;
    QColor colour;
};

// The single source for a channel's name, label, glyph and colour. The switch has no default,
// which lets a compiler warn when a new channel lacks its case; the last return covers values
// outside the enum.
ChannelLook lookOf(ShareSheet::Channel channel)
{
    switch (channel) {
    case ShareSheet::Channel::WechatSession:
        return {"wxsession", "微信好友", "微", QColor(7, 193, 96)};
    case ShareSheet::Channel::WechatTimeline:
        return {"wxtimeline", "微信朋友圈", "圈", QColor(46, 170, 90)};
    case ShareSheet::Channel::QQ:
        return {"qq", "QQ", "Q", QColor(18, 183, 245)};
    case ShareSheet::Channel::Qzone:
        return {"qzone", "QQ空间", "空", QColor(250, 190, 0)};
    case ShareSheet::Channel::Sina:
        return {"sina", "新浪微博", "微博", QColor(230, 22, 45)};
    case ShareSheet::Channel::Tencent:
        return {"tencent", "腾讯微博", "腾", QColor(0, 140, 214)};
    case ShareSheet::Channel::WechatFavorite:
        return {"wxfavorite", "微信收藏", "藏", QColor(255, 150, 0)};
    }
    return {"", "", "", Qt::gray};
}

QPixmap iconOf(ShareSheet::Channel channel)
{
    const ChannelLook look = lookOf(channel);
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1;
    QPixmap pixmap(QSize(kIconSide, kIconSide) * ratio);
    // Set before the painter opens, so that the drawing below can use logical units. At a ratio of
    // 2 the pixmap has 104 × 104 pixels, yet is still drawn as 52 × 52.
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(look.colour);
    // One unit is left free on each side so that the smoothed edge of the circle is not cut off.
    painter.drawEllipse(QRectF(1, 1, kIconSide - 2, kIconSide - 2));
    painter.setPen(Qt::white);
    const QString glyph = QString::fromUtf8(look.glyph);
    // A glyph of two characters, as for Sina, gets the smaller font to fit inside the circle.
    painter.setFont(Font::boldSystem(glyph.size() > 1 ? 15 : 22));
    painter.drawText(QRectF(0, 0, kIconSide, kIconSide), Qt::AlignCenter, glyph);
    return pixmap;
}

} // namespace

QString ShareSheet::channelName(Channel channel)
{
    return QString::fromLatin1(lookOf(channel).name);
}

std::optional<ShareSheet::Channel> ShareSheet::channelNamed(const QString& name)
{
    // Compares with each channel's name in turn, case included; an unknown name gives nullopt. A
    // new channel has to be added to this list as well as to lookOf, or its name is not found
    // here.
    for (Channel channel : {Channel::WechatSession, Channel::WechatTimeline, Channel::QQ, Channel::Qzone, Channel::Sina,
                            Channel::Tencent, Channel::WechatFavorite}) {
        if (channelName(channel) == name)
            return channel;
    }
    return std::nullopt;
}

QString ShareSheet::displayName(Channel channel)
{
    return QString::fromUtf8(lookOf(channel).display);
}

QString ShareSheet::copiedNotice(Channel channel, bool hadUrl)
{
    if (!hadUrl)
        return QStringLiteral("没有可分享的链接");
    return QStringLiteral("链接已复制，可粘贴到%1").arg(displayName(channel));
}

ShareSheet::ShareSheet(const QString& text, const QPixmap& image, const QList<Channel>& channels)
    : text_(text)
    , image_(image)
    , channels_(channels)
{
    auto* body = new QWidget;
    auto* heading = new QLabel(QStringLiteral("分享到"), body);
    heading->setTextFormat(Qt::PlainText);
    heading->setAlignment(Qt::AlignCenter);
    heading->setFont(Font::system(15));
    heading->setStyleSheet(QStringLiteral("color: rgb(102, 102, 102);"));
    heading->setObjectName(QStringLiteral("shareSheetHeading"));

    QList<Button*> cells;
    for (Channel channel : channels_) {
        auto* cell = new Button(Button::Type::Custom, body);
        cell->setImage(iconOf(channel));
        // The icon at the top of the cell, the name under it.
        cell->setContentAlignment(Qt::AlignHCenter | Qt::AlignTop);
        cell->setAccessibleName(displayName(channel));
        auto* name = new QLabel(displayName(channel), cell);
        name->setTextFormat(Qt::PlainText);
        name->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        name->setFont(Font::system(12));
        name->setStyleSheet(QStringLiteral("color: rgb(51, 51, 51);"));
        // The label lies on top of its button and would otherwise be the widget under the pointer;
        // this lets taps on the name reach the cell.
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
        name->setObjectName(QStringLiteral("shareChannelName"));
        QPointer<ShareSheet> self(this);
        cell->addTarget(this, [self, channel](Button*) {
            if (self)
                self->choose(channel);
        });
        cells.append(cell);
    }

    auto* cancelButton = new Button(Button::Type::Custom, body);
    cancelButton->setTitle(QStringLiteral("取消"));
    cancelButton->setTitleColor(QColor(51, 51, 51));
    cancelButton->setTitleFont(Font::system(17));
    View::fillBackground(cancelButton, QColor(245, 245, 245));
    cancelButton->addTarget(this, [this](Button*) { cancel(); });

    // Rounds up to full rows: 7 channels give (7 + 3) / 4 = 2 rows and a height of 44 + 184 + 50 =
    // 278, while 4 channels give one row and 186. With no channels just the heading and the cancel
    // button remain, at 94.
    const int rows = (int(channels_.size()) + kColumns - 1) / kColumns;
    const int height = kTitleHeight + rows * kCellHeight + kCancelHeight;
    setPanelHeight(height);

    // The grid follows the panel's width, which follows the host.
    class Layout : public QObject
    {
    public:
        // Parented to the body, so the layout object lives as long as the widgets it places and
        // needs no other owner.
        Layout(QWidget* body, QLabel* heading, QList<Button*> cells, Button* cancel)
            : QObject(body)
            , body_(body)
            , heading_(heading)
            , cells_(std::move(cells))
            , cancel_(cancel)
        {
            body->installEventFilter(this);
        }

        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (watched == body_ && event->type() == QEvent::Resize)
                place();
            // The event is only observed; the body still handles its own resize.
            return false;
        }

        void place()
        {
            const int width = body_->width();
            heading_->setGeometry(0, 0, width, kTitleHeight);
            // Whole pixels, so up to three stay unused at the right edge. In a width of 375 each
            // cell is 93 wide, and cell 5 sits in column 1 of row 1, at x = 93 and y = 136.
            const int cellWidth = width / kColumns;
            for (int i = 0; i < cells_.size(); ++i) {
                Button* cell = cells_[i];
                cell->setGeometry((i % kColumns) * cellWidth, kTitleHeight + (i / kColumns) * kCellHeight, cellWidth,
                                  kCellHeight);
                if (auto* name = cell->findChild<QLabel*>())
                    name->setGeometry(0, kIconSide + 8, cellWidth, 20);
            }
            cancel_->setGeometry(0, body_->height() - kCancelHeight, width, kCancelHeight);
        }

    private:
        QWidget* body_;
        QLabel* heading_;
        QList<Button*> cells_;
        Button* cancel_;
    };
    auto* layout = new Layout(body, heading, cells, cancelButton);
    setContentView(body);
    // The first placement is made by hand, so the grid does not depend on a resize event arriving
    // after the filter was installed.
    layout->place();
}

ShareSheet::~ShareSheet() = default;

void ShareSheet::setTitle(Channel channel, const QString& title)
{
    titles_.insert(int(channel), title);
}

QString ShareSheet::title(Channel channel) const
{
    return titles_.value(int(channel));
}

void ShareSheet::setUrl(Channel channel, const QString& url)
{
    urls_.insert(int(channel), url);
}

QString ShareSheet::url(Channel channel) const
{
    // A channel that was never set yields an empty string, which choose() treats the same as
    // having no address.
    return urls_.value(int(channel));
}

void ShareSheet::setShareHandler(std::function<void(Channel)> handler)
{
    shareHandler_ = std::move(handler);
}

void ShareSheet::setCancelHandler(std::function<void()> handler)
{
    cancelHandler_ = std::move(handler);
}

// Without an address the clipboard keeps what it had, the notice says there is no link, and the
// sheet closes without calling the share handler. The cancel handler is not called either, since
// the sheet counts as reported.
void ShareSheet::choose(Channel channel)
{
    if (reported_ || isClosing())
        return;
    reported_ = true;
    const QString address = url(channel);
    if (!address.isEmpty()) {
        if (QClipboard* clipboard = QGuiApplication::clipboard())
            clipboard->setText(address);
    }
    // The notice belongs to the host rather than to the sheet, so it can stay readable while the
    // sheet goes away.
    if (QWidget* over = host()) {
        ProgressHUD* notice = ProgressHUD::showHUDAddedTo(over, true);
        notice->setMode(ProgressHUD::Mode::Text);
        notice->setLabelText(copiedNotice(channel, !address.isEmpty()));
        notice->setRemoveFromSuperViewOnHide(true);
        notice->hide(true, kNoticeSeconds);
    }
    // Copied before closing, so the call afterwards uses a local and does not depend on the
    // sheet's members.
    auto handler = shareHandler_;
    close();
    if (handler && !address.isEmpty())
        handler(channel);
}

void ShareSheet::cancel()
{
    if (reported_ || isClosing())
        return;
    reported_ = true;
    auto handler = cancelHandler_;
    close();
    if (handler)
        handler();
}

void ShareSheet::backdropTapped()
{
    if (reported_ || isClosing())
        return;
    // Set before the base class handles the tap, so that a second tap or a cancel arriving
    // meanwhile finds the gate shut.
    reported_ = true;
    auto handler = cancelHandler_;
    BottomSheet::backdropTapped();
    if (handler)
        handler();
}

} // namespace platform
