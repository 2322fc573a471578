/*
 * Builds and fills a table row for one similar car. The constructor creates the labels and image
 * views without frames or content, tgViewWithTableView takes a queued row or makes a new one, and
 * setSameCarResorceModel then places and fills each view from the given layout. Since rows are
 * reused, each call has to overwrite whatever the previous car left.
 */
#include "cardetail/MCRecerveRecordesCell.h"

#include "common/AttributedText.h"
#include "common/CategoryBadge.h"
#include "common/ComponentFactory.h"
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

const QColor kLine(238, 239, 244);
const QColor kGrey(153, 153, 153, 204);
const QString kPlaceholder = QStringLiteral("车图片占位图");
const QString kSeparator = QStringLiteral(" | ");

platform::Label* label(const QColor& colour, int size, QWidget* superView)
{
    return ComponentFactory::labelWithFrame(QRectF(), colour, Qt::AlignLeft | Qt::AlignVCenter,
                                            platform::Font::system(size), QString(), superView);
}

} // namespace

const QString MCRecerveRecordesCell::kReuseIdentifier = QStringLiteral("FamilyGroupCell");

MCRecerveRecordesCell::MCRecerveRecordesCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : platform::TableViewCell(style, reuseIdentifier, parent)
{
    QWidget* content = contentView();
    bussinessName = label(Qt::black, 14, content);
    timeLbl = label(kGrey, 14, content);
    lineV = ComponentFactory::viewWithFrame(QRectF(), content);
    lineV->setBackgroundColor(kLine);
    title = label(Qt::black, 18, content);
    imageV = ComponentFactory::imageViewWithFrame(QRectF(), QPixmap(), content);
    imageV->setContentMode(platform::ImageView::ContentMode::ScaleAspectFill);
    shangpaiLbl = label(Qt::black, 14, content);
    mileLbl = label(Qt::black, 14, content);
    pricrL = label(Qt::black, 14, content);
    carTypeV = ComponentFactory::imageViewWithFrame(QRectF(), QPixmap(), content);
}

MCRecerveRecordesCell* MCRecerveRecordesCell::tgViewWithTableView(platform::TableView* tableView)
{
    if (auto* queued = tableView->dequeueReusableCell<MCRecerveRecordesCell>(kReuseIdentifier))
        return queued;
    return new MCRecerveRecordesCell;
}

void MCRecerveRecordesCell::setSameCarResorceModel(const MCSameCarResorceFrame& frame)
{
    m_frame = frame;
    const MCSameCarResorceModel& model = frame.model();
    // The layout's frames may be fractional while widgets take whole numbers, so toRect rounds
    // each one.
    bussinessName->setGeometry(frame.bussinessNameF().toRect());
    timeLbl->setGeometry(frame.timeF().toRect());
    lineV->setGeometry(frame.lineF().toRect());
    title->setGeometry(frame.TitleF().toRect());
    imageV->setGeometry(frame.imageF().toRect());
    shangpaiLbl->setGeometry(frame.upPaiF().toRect());
    mileLbl->setGeometry(frame.MileF().toRect());
    pricrL->setGeometry(frame.priceF().toRect());
    carTypeV->setGeometry(frame.CarTypeF().toRect());

    bussinessName->setText(model.businessname);
    // Keeps the first ten characters, the length of a yyyy-MM-dd day, and drops a time after it; a
    // shorter text stays whole.
    timeLbl->setText(model.date.left(10));
    title->setText(model.title);
    shangpaiLbl->setText(model.licensetime);
    pricrL->setText(model.nowprice);

    const QPixmap placeholder = platform::Image::named(kPlaceholder, frame.imageF().size());
    // The placeholder goes in first, so a reused row does not keep the last car's photo while the
    // new one loads or when this car has no path.
    imageV->setImage(placeholder);
    if (!model.imagepath.isEmpty())
        platform::ImageLoader::shared().setImage(imageV, QUrl(ServerConfig::imageBaseUrl() + model.imagepath),
                                                 placeholder);

    AttributedText mileage(model.driverange + kSeparator + model.city);
    // Colours just the separator: with a driverange of 3 characters it starts at 3 and is 3 long,
    // and the city follows from 6.
    mileage.addColor(int(model.driverange.size()), int(kSeparator.size()), kLine);
    mileage.applyTo(mileLbl);

    // Without a badge name the image is cleared, else a reused row would still show the previous
    // car's badge.
    const QString badge = CategoryBadge::imageName(model.cartype);
    carTypeV->setImage(badge.isEmpty() ? QPixmap() : platform::Image::named(badge, frame.CarTypeF().size()));
}
