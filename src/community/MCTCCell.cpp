/*
 * Builds a complaint row from a precomputed MCTCModelFrame: name, date, like button, like count,
 * divider, text and a grid of pictures. cellWithTableView finds or creates the cell, then
 * setTcModelFrame throws away the old content and builds it anew. A press on the like button goes
 * to the delegate together with the cell.
 */
#include "community/MCTCCell.h"

#include "common/ComponentFactory.h"
#include "common/StringEncode.h"
#include "community/MCTCCellDelegate.h"
#include "net/ServerConfig.h"
#include "platform/Button.h"
#include "platform/Font.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/View.h"

#include <QPointer>
#include <QUrl>

// The identifier must stay equal to the one cellWithTableView dequeues by, or reuse would find no
// cells.
MCTCCell::MCTCCell(QWidget* parent)
    : platform::TableViewCell(Style::Default, QStringLiteral("FamilyGroupCell"), parent)
{
    setSelectionStyle(SelectionStyle::None);
}

MCTCCell* MCTCCell::cellWithTableView(platform::TableView* tableView, const platform::IndexPath& indexPath)
{
    // A cell already standing at this row is preferred, then one from the reuse queue, and only
    // then a new one.
    if (auto* cell = qobject_cast<MCTCCell*>(tableView->cellForRowAtIndexPath(indexPath)))
        return cell;
    if (auto* cell = tableView->dequeueReusableCell<MCTCCell>(QStringLiteral("FamilyGroupCell")))
        return cell;
    return new MCTCCell;
}

void MCTCCell::setTcModelFrame(const MCTCModelFrame& frame)
{
    m_tcModelFrame = frame;
    QWidget* content = contentView();
    // The former button and count label are deleted here too, so pointers obtained earlier from
    // zanBtn() or numNum() are dead after this call; both members are set again below.
    qDeleteAll(content->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    const MCTCModel& model = frame.model();
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;

    ComponentFactory::labelWithFrame(frame.nameF, QColor(51, 101, 216), left, platform::Font::system(17),
                                     StringEncode::decodedOrEmpty(model.user.toString()), content);
    // Only the first ten characters are shown, which cuts a text such as "2020-01-02 03:04:05"
    // down to its date.
    ComponentFactory::labelWithFrame(frame.timeF, QColor(209, 209, 209), left, platform::Font::system(15),
                                     model.createDate.toString().left(10), content);
    // The callback holds a guarded pointer, so a press that outlives the cell finds null and
    // stops.
    QPointer<MCTCCell> self(this);
    m_zanBtn = ComponentFactory::buttonWithType(
        platform::Button::Type::Custom, frame.zanBtnF, this,
        [self](platform::Button*) {
            if (self && self->m_delegate)
                self->m_delegate->ZanBtnTc(self);
        },
        QStringLiteral("点赞"), QString(), QString(), content);
    m_numNum = ComponentFactory::labelWithFrame(frame.numF, Qt::black, left, platform::Font::system(15),
                                                model.agree.toString(), content);
    platform::View::fillBackground(ComponentFactory::viewWithFrame(frame.lineF, content), QColor(216, 216, 213));
    platform::Label* text = ComponentFactory::labelWithFrame(
        frame.contentF, QColor(0, 0, 0, 204), Qt::AlignLeft | Qt::AlignTop, platform::Font::system(17),
        StringEncode::decodedOrEmpty(model.comment.toString()), content);
    text->setWordWrap(true);
    const QStringList pictures = frame.pictures();
    // The same side length that setModel used for the row height; the two must agree or the
    // pictures would not fit the row.
    const int side = MCTCModelFrame::pictureSide(platform::Screen::main().width());
    for (int i = 0; i < pictures.size(); ++i) {
        const QRectF rect(20 + (i % 4) * (side + 20), int(frame.textBottom + 10 + (i / 4) * (side + 10)), side, side);
        // Starts with an empty pixmap; the loader is handed the view to fill.
        auto* picture = ComponentFactory::imageViewWithFrame(rect, QPixmap(), content);
        picture->setContentMode(platform::ImageView::ContentMode::ScaleAspectFill);
        platform::ImageLoader::shared().setImage(picture, QUrl(ServerConfig::imageBaseUrl() + pictures[i]));
    }
}
