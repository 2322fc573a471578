/*
 * Fills a table row with one message: its picture twice, the title, the text and the time.
 * cellWithTableView supplies a recycled or new cell, and setMeModelFrame discards the old widgets
 * and builds new ones in the rectangles that MCMeModelFrame worked out. Title and message are
 * decoded here, while the time is shown as received.
 */
#include "community/MCMeCell.h"

#include "common/ComponentFactory.h"
#include "common/StringEncode.h"
#include "net/ServerConfig.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/TableView.h"

#include <QUrl>

namespace {

const QString kIdentifier = QStringLiteral("MCMeCell");

} // namespace

MCMeCell::MCMeCell(QWidget* parent)
    : platform::TableViewCell(Style::Default, kIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
}

MCMeCell* MCMeCell::cellWithTableView(platform::TableView* tableView)
{
    if (auto* cell = tableView->dequeueReusableCell<MCMeCell>(kIdentifier))
        return cell;
    return new MCMeCell;
}

void MCMeCell::setMeModelFrame(const MCMeModelFrame& frame)
{
    m_frame = frame;
    QWidget* content = contentView();
    // Without this a recycled cell would show the old message under the new one. Deleting direct
    // children is enough, as each takes its own children with it.
    qDeleteAll(content->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    const MCMeModel& model = frame.model();
    const QUrl picture(ServerConfig::imageBaseUrl() + model.image);
    // The small and the large picture differ only in their rectangle; both load the same address.
    for (const QRectF& rect : {frame.imageViewF, frame.pictureF}) {
        auto* image = ComponentFactory::imageViewWithFrame(rect, platform::Image::named(QStringLiteral("我的头像")),
                                                           content);
        image->setContentMode(platform::ImageView::ContentMode::ScaleAspectFill);
        // Without a picture name the address is just the base, so nothing is requested and the
        // stock portrait remains.
        if (!model.image.isEmpty())
            platform::ImageLoader::shared().setImage(image, picture,
                                                     platform::Image::named(QStringLiteral("我的头像")));
        // Qt keeps a child hidden when it is added to a parent already on screen, until it is
        // shown.
        image->show();
    }
    ComponentFactory::labelWithFrame(frame.nameF, QColor(51, 101, 216), Qt::AlignLeft | Qt::AlignVCenter,
                                     platform::Font::system(16), StringEncode::decodedOrEmpty(model.title), content)
        ->show();
    auto* message = ComponentFactory::labelWithFrame(frame.contentF, QColor(77, 77, 77), Qt::AlignLeft | Qt::AlignTop,
                                                     platform::Font::system(14),
                                                     StringEncode::decodedOrEmpty(model.message), content);
    // The frame measured the message wrapped at this width and font; on one line it would be cut
    // off and leave the reserved height blank.
    message->setWordWrap(true);
    message->show();
    ComponentFactory::labelWithFrame(frame.timeF, QColor(152, 152, 152), Qt::AlignLeft | Qt::AlignVCenter,
                                     platform::Font::system(10), model.createDate, content)
        ->show();
}
