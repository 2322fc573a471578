/*
 * Fills a table row with an event's picture, title, dates, coupon code, description, dealer and
 * creation day. cellWithTableView supplies a recycled or new cell, and setHdModelFrame then
 * replaces all of its content with widgets placed by the frame. The frame has already measured the
 * dates and the dealer's name, so texts and fonts used here must stay the same as those in
 * MCHDModelFrame::setModel, or the boxes no longer fit.
 */
#include "community/MCHDCell.h"

#include "common/ComponentFactory.h"
#include "common/StringEncode.h"
#include "community/ForumProtocol.h"
#include "net/ServerConfig.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/TableView.h"
#include "platform/View.h"

#include <QUrl>

namespace {

const QString kIdentifier = QStringLiteral("FamilyGroupCell");

} // namespace

MCHDCell::MCHDCell(QWidget* parent)
    : platform::TableViewCell(Style::Default, kIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
}

MCHDCell* MCHDCell::cellWithTableView(platform::TableView* tableView)
{
    if (auto* cell = tableView->dequeueReusableCell<MCHDCell>(kIdentifier))
        return cell;
    return new MCHDCell;
}

void MCHDCell::setHdModelFrame(const MCHDModelFrame& frame)
{
    m_hdModelFrame = frame;
    QWidget* content = contentView();
    // Clears what the previous row left in a recycled cell. Grandchildren are left out because
    // they go with their parents and would otherwise be deleted twice.
    qDeleteAll(content->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    const MCHDModel& model = frame.model();
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;

    const QPixmap placeholder = platform::Image::named(QStringLiteral("发表图片缩略占位图"));
    auto* picture = ComponentFactory::imageViewWithFrame(frame.leftImageF, placeholder, content);
    picture->setContentMode(platform::ImageView::ContentMode::ScaleAspectFill);
    // A null or non-text value is not parsed, and the row keeps the placeholder.
    if (model.image.typeId() == QMetaType::QString) {
        const QStringList pictures = ForumProtocol::readPictureList(model.image.toString());
        // first() needs a non-empty list, and an empty first entry would make an address without a
        // picture name.
        if (!pictures.isEmpty() && !pictures.first().isEmpty())
            platform::ImageLoader::shared().setImage(picture, QUrl(ServerConfig::imageBaseUrl() + pictures.first()),
                                                     placeholder);
    }
    ComponentFactory::labelWithFrame(frame.titleF, QColor(252, 102, 0), left, platform::Font::system(16),
                                     StringEncode::decodedOrEmpty(model.title.toString()), content);
    // The frame measured this same timeText in the same font, so a long date range wraps inside
    // the height reserved in timeF.
    ComponentFactory::labelWithFrame(frame.timeF, Qt::black, left, platform::Font::system(16),
                                     MCHDModelFrame::timeText(model), content)
        ->setNumberOfLines(0);
    // The code is shown as it came, without decoding; a missing one leaves "(优惠码: )".
    ComponentFactory::labelWithFrame(frame.yhmF, Qt::black, left, platform::Font::system(14),
                                     QStringLiteral("(优惠码: %1)").arg(model.couponCode.toString()), content);
    ComponentFactory::labelWithFrame(frame.detailF, QColor(153, 153, 153), left, platform::Font::system(16),
                                     StringEncode::decodedOrEmpty(model.desc.toString()), content);
    platform::View::fillBackground(ComponentFactory::viewWithFrame(frame.lineF, content), QColor(219, 219, 217));
    // carF is as wide as this decoded name at size 16, up to a limit that keeps it from running
    // left past the picture.
    ComponentFactory::labelWithFrame(frame.carF, Qt::black, left, platform::Font::system(16),
                                     StringEncode::decodedOrEmpty(model.business.toString()), content);
    // Only the day is kept: "2016-05-01 12:30" becomes "2016-05-01".
    ComponentFactory::labelWithFrame(frame.rightDownF, QColor(153, 153, 153), left, platform::Font::system(17),
                                     model.createDate.toString().left(10), content);
}
