/*
 * Fills one table row with a forum topic, taking positions from a precomputed layout model. The
 * constructor builds the fixed views with empty rectangles; nothing is placed until
 * setFamilyGroupFrame copies a layout in and settingtData applies it. Picture squares and comment
 * lines vary in number, so they are kept in lists that grow to the largest topic the row has
 * shown, with surplus views hidden. Taps on the two buttons go to the delegate with the cell
 * itself as the argument.
 */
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
#include "platform/TableView.h"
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

// Used both when a cell is constructed and when one is dequeued; the two must match for rows to be
// found for reuse.
const QString kIdentifier = QStringLiteral("FamilyGroupCell");

QPixmap placeholderIcon()
{
    return platform::Image::named(QStringLiteral("我的头像"));
}

} // namespace

MCFamilyGroupCell::MCFamilyGroupCell(QWidget* parent)
    : platform::TableViewCell(Style::Default, kIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    // The row's views are made once; a reused row lays them out again for its topic.
    QWidget* content = contentView();
    m_iconView = ComponentFactory::imageViewWithFrame(QRectF(), placeholderIcon(), content);
    // Half of the 40-point side the layout gives the icon, so the square is drawn as a circle.
    m_iconView->setCornerRadius(20);
    m_nameLabel = label(QRectF(), Qt::black, 16, QString(), content);
    m_shuoshuotextLabel = label(QRectF(), QColor(77, 77, 77), 16, QString(), content);
    m_timeLabel = label(QRectF(), QColor(152, 152, 152), 16, QString(), content);
    m_separator = ComponentFactory::viewWithFrame(QRectF(), content);
    platform::View::fillBackground(m_separator, QColor(215, 215, 213, 102));

    // The button callbacks hold this guarded pointer, which turns null if the row is destroyed,
    // and they also accept a row without a delegate.
    QPointer<MCFamilyGroupCell> self(this);
    m_numNum = label(QRectF(), Qt::black, 15, QString(), content);
    // The comment button reports through appCellClickDownloadBtn; the host opens its comment input
    // there.
    m_replyButton = ComponentFactory::buttonWithType(
        platform::Button::Type::Custom, QRectF(), this,
        [self](platform::Button*) {
            if (self && self->m_delegate)
                self->m_delegate->appCellClickDownloadBtn(self);
        },
        QStringLiteral("评论"), QString(), QString(), content);
    m_zanButton = ComponentFactory::buttonWithType(
        platform::Button::Type::Custom, QRectF(), this,
        [self](platform::Button*) {
            if (self && self->m_delegate)
                self->m_delegate->appCellClickZanBtn(self);
        },
        QStringLiteral("点赞"), QString(), QString(), content);
    // Created before any comment label exists: Qt stacks later siblings on top, so the lines added
    // in settingtData appear over this grey background.
    m_replyBox = ComponentFactory::viewWithFrame(QRectF(), content);
    platform::View::fillBackground(m_replyBox, QColor(247, 247, 247));
}

// A dequeued cell still carries its former topic, so the caller has to assign a layout before the
// row is shown.
MCFamilyGroupCell* MCFamilyGroupCell::cellWithTableView(platform::TableView* tableView)
{
    if (auto* cell = tableView->dequeueReusableCell<MCFamilyGroupCell>(kIdentifier))
        return cell;
    return new MCFamilyGroupCell;
}

void MCFamilyGroupCell::setFamilyGroupFrame(const MCFamilyGroupFrame& frame)
{
    m_familyGroupFrame = frame;
    settingtData();
}

// Has to overwrite or hide everything the previous topic left behind, because the row may be a
// reused one.
void MCFamilyGroupCell::settingtData()
{
    const MCFamilyGroupFrame& f = m_familyGroupFrame;
    const MCFamilyGroup& group = f.familyGroup();
    QWidget* content = contentView();
    const qreal W = platform::Screen::main().width();

    m_iconView->setGeometry(f.iconF.toRect());
    // Without an image the loader is still called, with an empty URL and the placeholder, since
    // the view may hold the former topic's icon.
    const bool hasIcon = group.image && !group.image->isEmpty();
    platform::ImageLoader::shared().setImage(
        m_iconView, hasIcon ? QUrl(ServerConfig::imageBaseUrl() + *group.image) : QUrl(), placeholderIcon());

    const QString user = StringEncode::decodedOrEmpty(group.user.value_or(QString()));
    m_nameLabel->setGeometry(f.nameF.toRect());
    m_nameLabel->setText(user);
    m_shuoshuotextLabel->setGeometry(f.shuoshuotextF.toRect());
    m_shuoshuotextLabel->setText(StringEncode::decodedOrEmpty(group.content.value_or(QString())));
    m_timeLabel->setGeometry(f.timeF.toRect());
    // Keeps the first ten characters, as the layout does when it measures the date: "2024-05-06
    // 10:20" becomes "2024-05-06". A shorter value stays whole.
    m_timeLabel->setText(group.createDate.value_or(QString()).left(10));

    const QStringList pictures = group.pictures();
    const int side = MCFamilyGroupFrame::cellPictureSide(W);
    // Empties just the list of pictures in use; the views stay in m_allPictureViews for the loop
    // below.
    m_pictureViews.clear();
    for (int i = 0; i < pictures.size(); ++i) {
        // Four squares to a line, 17 points apart across and 10 down. On a 375-point screen the
        // side is 72, so picture 5 is in column 1 of row 1, at x = 17 + 89 = 106 and y =
        // textBottom + 10 + 82.
        const QRectF rect(17 + (i % 4) * (side + 17), int(f.textBottom + 10 + (i / 4) * (side + 10)), side, side);
        // The index rises by one each pass, so it can reach the list's size but not skip past it;
        // one append makes it valid.
        if (i == m_allPictureViews.size()) {
            m_allPictureViews.append(ComponentFactory::imageViewWithFrame(rect, QPixmap(), content));
            m_allPictureViews.last()->setContentMode(platform::ImageView::ContentMode::ScaleAspectFill);
        }
        platform::ImageView* picture = m_allPictureViews[i];
        picture->setGeometry(rect.toRect());
        picture->show();
        platform::ImageLoader::shared().setImage(picture, QUrl(ServerConfig::imageBaseUrl() + pictures[i]));
        m_pictureViews.append(picture);
    }
    for (qsizetype i = pictures.size(); i < m_allPictureViews.size(); ++i) {
        platform::ImageLoader::shared().setImage(m_allPictureViews[i], QUrl());
        m_allPictureViews[i]->hide();
    }

    m_separator->setGeometry(f.fengeF.toRect());
    m_numNum->setGeometry(f.numNum.toRect());
    m_numNum->setText(group.agree.value_or(QString()));
    m_replyButton->setGeometry(f.replyF.toRect());
    m_zanButton->setGeometry(f.praiseF.toRect());
    // MCFamilyGroupFrame makes the same test to collapse the button frames and move the comments
    // up, so a change here has to be made there too.
    const bool hidden = group.charF == QLatin1String("1");
    m_numNum->setVisible(!hidden);
    m_replyButton->setVisible(!hidden);
    m_zanButton->setVisible(!hidden);

    m_replyBox->setGeometry(f.replyBackgroundF.toRect());
    // The layout leaves this rectangle empty for a topic without comments.
    m_replyBox->setVisible(!f.replyBackgroundF.isEmpty());
    m_replysView.clear();
    // Bounded by both lists, since each pass reads a comment and its measured frame.
    for (int i = 0; i < group.comments.size() && i < f.replysF.size(); ++i) {
        if (i == m_allReplyViews.size())
            m_allReplyViews.append(label(f.replysF[i], Qt::black, 13, QString(), content));
        platform::Label* lineLabel = m_allReplyViews[i];
        // Whole points around the measured line: Qt lays out the rich text itself and would wrap a line
        // rounded down, an emoji at its end going to a line the label does not show.
        lineLabel->setGeometry(f.replysF[i].toAlignedRect());
        lineLabel->show();
        const QVariantMap comment = group.comments[i].toMap();
        AttributedText text(MCFamilyGroupFrame::commentLine(comment));
        // The writer's part includes the colon: for "Ann: hi" the first four characters are
        // coloured. Without a writer the length is 0.
        text.addColor(0, int(MCFamilyGroupFrame::commentWriter(comment).size()), kWriter);
        text.applyTo(lineLabel);
        m_replysView.append(lineLabel);
    }
    for (qsizetype i = m_replysView.size(); i < m_allReplyViews.size(); ++i)
        m_allReplyViews[i]->hide();
}
