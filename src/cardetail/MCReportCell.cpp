/*
 * Creates the fixed parts of a report row, sized once from the screen width and left without text
 * or image for the caller to fill.
 */
#include "cardetail/MCReportCell.h"

#include "common/ComponentFactory.h"
#include "platform/Font.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Screen.h"

namespace {

const QColor kText(0, 0, 0, 204);
const QColor kLightGrey(170, 170, 170, 204);

} // namespace

MCReportCell::MCReportCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : platform::TableViewCell(style, reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    const qreal W = platform::Screen::main().width();
    const QFont font = platform::Font::system(16);
    // On a 320 wide screen the number takes 0 to 70, the name 70 to 220, the result 220 to 290 and
    // the mark 290 to 305.
    lable1 = ComponentFactory::labelWithFrame(QRectF(0, 0, 70, 44), kText, Qt::AlignCenter, font, QString(), this);
    lable2 = ComponentFactory::labelWithFrame(QRectF(70, 0, W - 170, 44), kText, Qt::AlignCenter, font, QString(),
                                              this);
    lable3 = ComponentFactory::labelWithFrame(QRectF(W - 100, 0, 70, 44), kLightGrey, Qt::AlignCenter, font, QString(),
                                              this);
    lable3->setNumberOfLines(2);
    // Lies over the same strip as the three columns, so text in both would overlap.
    lable4 = ComponentFactory::labelWithFrame(QRectF(20, 0, W - 40, 44), kText, Qt::AlignLeft | Qt::AlignVCenter, font,
                                              QString(), this);
    imageV = ComponentFactory::imageViewWithFrame(QRectF(W - 30, 15, 15, 15), QPixmap(), this);
}
