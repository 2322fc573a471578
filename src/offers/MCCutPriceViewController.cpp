/*
 * Lays out the counter-price form in three sections of one row each: the offer, the amount field
 * and the fee note. The inherited form supplies the amount row and the shared header height, while
 * this class supplies the texts, the highest price and the request that send() makes. The fee
 * row's height and its labels come from one layout calculation, so they agree at any screen width.
 * The car and offer models must be set before the table asks for rows.
 */
#include "offers/MCCutPriceViewController.h"

#include "common/ComponentFactory.h"
#include "common/StringAdditions.h"
#include "offers/MCInputPriceTableViewCell.h"
#include "offers/MCPriceForBusinessTableViewCell.h"
#include "offers/OfferStyle.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/TableView.h"
#include "platform/View.h"
#include "sell/MMSaleCarCellModel.h"

namespace {

const QString kFeeTitle = QStringLiteral("支付少额议价服务费");
const QString kFeeNote = QStringLiteral("发起议价需要支付9元议价服务费。支付后商家会在24小时内重新报价。");
constexpr qreal kFeeRowHeight = 100;

// Measured sizes of the two fee texts, from which both the row height and the label frames are
// derived.
struct FeeNoteLayout
{
    QSizeF title;
    QSizeF note;
    // The note starts below the title: a title 20 high puts it at 12 + 20 + 5 = 37. A note 60 high
    // then needs 37 + 60 + 10 = 107 and the row grows to that, while one 40 high needs 87 and the
    // row keeps its minimum of 100.
    qreal noteTop() const { return 12 + title.height() + 5; }
    // On a narrow screen the note wraps to more lines than the row's height holds: the row grows to
    // show its last line.
    qreal rowHeight() const { return qMax(kFeeRowHeight, noteTop() + note.height() + 10); }
};

FeeNoteLayout feeNoteLayout()
{
    const qreal W = OfferStyle::screenWidth();
    const QFont font = platform::Font::system(16);
    // The widths are what remains right of each label's left edge: the title starts at 134.5 and
    // keeps 3 free, the note starts at 136.5 and keeps 15 free. Moving a label in
    // cellForRowAtIndexPath means changing its width here.
    return {StringAdditions::measureTextSize(kFeeTitle, font, W - 137.5),
            StringAdditions::measureTextSize(kFeeNote, font, W - 151.5)};
}

} // namespace

MCCutPriceViewController::MCCutPriceViewController(QObject* parent)
    : MCPriceFormViewController(parent)
{
}

void MCCutPriceViewController::setButtonString()
{
    MCNavBaseViewController::setButtonString();
    titleString = QStringLiteral("我要议价");
}

QString MCCutPriceViewController::figuresPriceGUID() const
{
    // Read from the offer's model, whereas send() uses m_priceGUID. MCBusinessPriceViewController
    // sets both from the same offer, and they have to stay in step.
    return m_businessPriceModel.priceGUID();
}

QString MCCutPriceViewController::highestPrice() const
{
    // No figures yet, a missing key and an empty text all end as an empty string here, and the
    // caption then shows "0".
    const QString price = m_infoDict ? m_infoDict->value(QStringLiteral("highestPrice")).toString() : QString();
    return price.isEmpty() ? QStringLiteral("0") : price;
}

void MCCutPriceViewController::send(const QString& price, MCSaleCarViewModel::Completion complete)
{
    MMGivePriceModel model;
    // The same type that figuresType() returns for this form; the one-price form sends "1".
    model.setType(QStringLiteral("0"));
    model.setSaleGUID(m_cellCarModel->guid());
    model.setPrice(price);
    model.setPriceGUID(m_priceGUID);
    // The completion is moved into the request and must not be used here afterwards.
    viewModel()->givePriceRequest1112(model, std::move(complete));
}

int MCCutPriceViewController::numberOfSections(platform::TableView*)
{
    return 3;
}

int MCCutPriceViewController::numberOfRowsInSection(platform::TableView*, int)
{
    return 1;
}

qreal MCCutPriceViewController::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath)
{
    switch (indexPath.section) {
    case 0:
        return 82;
    case 1:
        return MCInputPriceTableViewCell::kHeight;
    default:
        // Measured on each call, so it follows the current screen width.
        return feeNoteLayout().rowHeight();
    }
}

qreal MCCutPriceViewController::heightForHeaderInSection(platform::TableView*, int)
{
    return headerHeight();
}

QWidget* MCCutPriceViewController::viewForHeaderInSection(platform::TableView*, int section)
{
    const qreal height = headerHeight();
    // Sections 1 and 2 return early; what follows builds the car header of section 0.
    if (section == 1)
        return countHeader(QStringLiteral("已有使用议价功能"), QStringLiteral("暂无人使用议价功能"), height, Qt::white);
    if (section == 2)
        return OfferStyle::noteHeader(QStringLiteral("议价须知"), height, Qt::white);
    const qreal W = OfferStyle::screenWidth();
    auto* header = new platform::View;
    header->resize(int(W), int(height));
    platform::View::fillBackground(header, Qt::white);
    OfferStyle::label(QRectF(17, 0, W - 17, height), Qt::black, 16, m_cellCarModel->vehicleString(), header);
    OfferStyle::line(QRectF(0, height - 1, W, 1), header);
    return header;
}

platform::TableViewCell* MCCutPriceViewController::cellForRowAtIndexPath(platform::TableView*,
                                                                         const platform::IndexPath& indexPath)
{
    if (indexPath.section == 0) {
        auto* cell = new MCPriceForBusinessTableViewCell;
        // Filled from the offer passed in by the previous screen, so this row does not depend on
        // the detail model.
        cell->creatUI1(m_businessPriceModel);
        return cell;
    }
    if (indexPath.section == 1)
        return priceRow();

    auto* cell = new platform::TableViewCell;
    cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
    QWidget* content = cell->contentView();
    platform::View::fillBackground(content, Qt::white);
    ComponentFactory::imageViewWithFrame(QRectF(17, 10, 103.5, 100.5),
                                         platform::Image::named(QStringLiteral("少额服务费"), QSizeF(103.5, 100.5)),
                                         content);
    // The same calculation as in heightForRowAtIndexPath, so the note's last line stays inside the
    // row.
    const FeeNoteLayout layout = feeNoteLayout();
    OfferStyle::label(QRectF(QPointF(134.5, 12), layout.title), Qt::black, 16, kFeeTitle, content)
        ->setNumberOfLines(0);
    // Top alignment makes the note begin exactly at noteTop(), whatever height its label has.
    OfferStyle::label(QRectF(QPointF(136.5, layout.noteTop()), layout.note), OfferStyle::grey(), 16, kFeeNote,
                      content, Qt::AlignLeft | Qt::AlignTop)
        ->setNumberOfLines(0);
    return cell;
}
