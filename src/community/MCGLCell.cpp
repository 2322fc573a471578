/*
 * Fills a table row with a guide's date, summary, title, picture and short text. The caller gets a
 * recycled or new cell from cellWithTableView and hands it a laid-out frame through
 * setGlModelFrame, which empties the content view and builds the widgets anew from the frame's
 * rectangles and model. No widget is carried over from row to row, so a dequeued cell shows its
 * former guide until it is given the next frame.
 */
#include "community/MCGLCell.h"

#include "common/ComponentFactory.h"
#include "common/StringEncode.h"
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

// The constructor tags the cell with this text and cellWithTableView looks it up again; both must
// use the same one for cells to be reused.
const QString kIdentifier = QStringLiteral("FamilyGroupCell");

} // namespace

MCGLCell::MCGLCell(QWidget* parent)
    : platform::TableViewCell(Style::Default, kIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
}

MCGLCell* MCGLCell::cellWithTableView(platform::TableView* tableView)
{
    if (auto* cell = tableView->dequeueReusableCell<MCGLCell>(kIdentifier))
        return cell;
    return new MCGLCell;
}

void MCGLCell::setGlModelFrame(const MCGLModelFrame& frame)
{
    m_glModelFrame = frame;
    QWidget* content = contentView();
    // A recycled cell still holds the last row's widgets, and new ones would pile up on them. Only
    // direct children are listed: each deletes its own children, so a recursive list would end in
    // pointers already freed.
    qDeleteAll(content->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    const MCGLModel& model = frame.model();
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;

    // Ten characters keep the day of a stamp like "2016-05-01 12:30" and drop the time.
    ComponentFactory::labelWithFrame(frame.timeF, QColor(153, 153, 153, 204), left, platform::Font::system(17),
                                     model.createDate.toString().left(10), content);
    ComponentFactory::labelWithFrame(frame.btnF, QColor(255, 165, 93), Qt::AlignRight | Qt::AlignVCenter,
                                     platform::Font::system(17), StringEncode::decodedOrEmpty(model.summary.toString()),
                                     content);
    ComponentFactory::imageViewWithFrame(frame.assF, platform::Image::named(QStringLiteral("展开")), content)
        ->setContentMode(platform::ImageView::ContentMode::Center);
    platform::View::fillBackground(ComponentFactory::viewWithFrame(frame.lineF, content), QColor(215, 215, 213, 128));

    const QPixmap placeholder = platform::Image::named(QStringLiteral("发表图片缩略占位图"));
    auto* icon = ComponentFactory::imageViewWithFrame(frame.imagVF, placeholder, content);
    icon->setContentMode(platform::ImageView::ContentMode::ScaleAspectFill);
    if (model.image.typeId() == QMetaType::QString) {
        // Takes the first picture of a list: "[ok:a.jpg,b.jpg]" is cut at the comma to "[ok:a.jpg"
        // and then stripped to "a.jpg".
        QString first = model.image.toString().section(QLatin1Char(','), 0, 0);
        first.remove(QLatin1Char('[')).remove(QLatin1Char(']')).remove(QStringLiteral("ok:"));
        // An empty name would ask for the bare base address, so the placeholder stays instead.
        if (!first.isEmpty())
            platform::ImageLoader::shared().setImage(icon, QUrl(ServerConfig::imageBaseUrl() + first), placeholder);
    }
    ComponentFactory::labelWithFrame(frame.TitleF, Qt::black, left, platform::Font::system(18),
                                     StringEncode::decodedOrEmpty(model.title.toString()), content);
    platform::Label* text = ComponentFactory::labelWithFrame(
        frame.contentF, QColor(153, 153, 153), Qt::AlignLeft | Qt::AlignTop, platform::Font::system(16),
        StringEncode::decodedOrEmpty(model.reType.toString()), content);
    text->setNumberOfLines(2);
}
