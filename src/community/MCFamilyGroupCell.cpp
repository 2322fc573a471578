#include "community/MCFamilyGroupCell.h"

#include "common/AttributedText.h"
#include "common/ComponentFactory.h"
#include "common/StringEncode.h"
#include "community/MCFamilyGroupCellDelegate.h"
#include "net/ServerConfig.h"
#include "platform/Button.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "platform/View.h"

#include <QPointer>
#include <QUrl>

namespace {

const QColor kWriter(104, 109, 248);

platform::Label* label(const QRectF& frame, const QColor& colour, int size, const QString& text, QWidget* parent)
{
    platform::Label* result = ComponentFactory::labelWithFrame(frame, colour, Qt::AlignLeft | Qt::AlignTop,
                                                               platform::Font::system(size), text, parent);
    result->setWordWrap(true);
    return result;
}

} // namespace

MCFamilyGroupCell::MCFamilyGroupCell(QWidget* parent)
    : platform::TableViewCell(Style::Default, QStringLiteral("FamilyGroupCell"), parent)
{
    setSelectionStyle(SelectionStyle::None);
}

MCFamilyGroupCell* MCFamilyGroupCell::cellWithTableView(platform::TableView*)
{
    return new MCFamilyGroupCell;
}

void MCFamilyGroupCell::setFamilyGroupFrame(const MCFamilyGroupFrame& frame)
{
    m_familyGroupFrame = frame;
    QWidget* content = contentView();
    qDeleteAll(content->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    m_pictureViews.clear();
    m_replysView.clear();
    settingtData();
}

void MCFamilyGroupCell::settingtData()
{
    const MCFamilyGroupFrame& f = m_familyGroupFrame;
    const MCFamilyGroup& group = f.familyGroup();
    QWidget* content = contentView();
    const qreal W = platform::Screen::main().width();

    m_iconView = ComponentFactory::imageViewWithFrame(f.iconF, platform::Image::named(QStringLiteral("我的头像")),
                                                      content);
    m_iconView->setCornerRadius(20);
    if (group.image && !group.image->isEmpty())
        platform::ImageLoader::shared().setImage(m_iconView, QUrl(ServerConfig::imageBaseUrl() + *group.image),
                                                 platform::Image::named(QStringLiteral("我的头像")));

    const QString user = StringEncode::decodedOrEmpty(group.user.value_or(QString()));
    m_nameLabel = label(f.nameF, Qt::black, 16, user, content);
    m_shuoshuotextLabel = label(f.shuoshuotextF, QColor(77, 77, 77), 16,
                                StringEncode::decodedOrEmpty(group.content.value_or(QString())), content);
    m_timeLabel = label(f.timeF, QColor(152, 152, 152), 16, group.createDate.value_or(QString()).left(10), content);

    const QStringList pictures = group.pictures();
    const int side = MCFamilyGroupFrame::cellPictureSide(W);
    for (int i = 0; i < pictures.size(); ++i) {
        const QRectF rect(17 + (i % 4) * (side + 17), int(f.textBottom + 10 + (i / 4) * (side + 10)), side, side);
        auto* picture = ComponentFactory::imageViewWithFrame(rect, QPixmap(), content);
        picture->setContentMode(platform::ImageView::ContentMode::ScaleAspectFill);
        platform::ImageLoader::shared().setImage(picture, QUrl(ServerConfig::imageBaseUrl() + pictures[i]));
        m_pictureViews.append(picture);
    }

    auto* separator = ComponentFactory::viewWithFrame(f.fengeF, content);
    platform::View::fillBackground(separator, QColor(215, 215, 213, 102));

    QPointer<MCFamilyGroupCell> self(this);
    m_numNum = label(f.numNum, Qt::black, 15, group.agree.value_or(QString()), content);
    m_replyButton = ComponentFactory::buttonWithType(
        platform::Button::Type::Custom, f.replyF, this,
        [self](platform::Button*) {
            if (self && self->m_delegate)
                self->m_delegate->appCellClickDownloadBtn(self);
        },
        QStringLiteral("评论"), QString(), QString(), content);
    m_zanButton = ComponentFactory::buttonWithType(
        platform::Button::Type::Custom, f.praiseF, this,
        [self](platform::Button*) {
            if (self && self->m_delegate)
                self->m_delegate->appCellClickZanBtn(self);
        },
        QStringLiteral("点赞"), QString(), QString(), content);
    const bool hidden = group.charF == QLatin1String("1");
    m_numNum->setVisible(!hidden);
    m_replyButton->setVisible(!hidden);
    m_zanButton->setVisible(!hidden);

    if (!f.replyBackgroundF.isEmpty()) {
        auto* box = ComponentFactory::viewWithFrame(f.replyBackgroundF, content);
        platform::View::fillBackground(box, QColor(247, 247, 247));
    }
    for (int i = 0; i < group.comments.size() && i < f.replysF.size(); ++i) {
        const QVariantMap comment = group.comments[i].toMap();
        const QString line = MCFamilyGroupFrame::commentLine(comment);
        platform::Label* lineLabel = label(f.replysF[i], Qt::black, 13, QString(), content);
        AttributedText text(line);
        text.addColor(0, int(MCFamilyGroupFrame::commentWriter(comment).size()), kWriter);
        text.applyTo(lineLabel);
        m_replysView.append(lineLabel);
    }
}
