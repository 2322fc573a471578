/*
 * Fills in what the one-price screen needs for accepting an offer: title, figures, request and
 * rules row.
 */
#include "offers/MCAcceptPriceViewController.h"

#include "offers/MCDontKnowCellTableViewCell.h"
#include "sell/MMSaleCarCellModel.h"

MCAcceptPriceViewController::MCAcceptPriceViewController(QObject* parent)
    : MCOnePriceViewController(parent)
{
}

void MCAcceptPriceViewController::setButtonString()
{
    MCNavBaseViewController::setButtonString();
    titleString = QStringLiteral("接受报价");
}

QString MCAcceptPriceViewController::figuresPriceGUID() const
{
    return m_businessPriceModel.priceGUID();
}

void MCAcceptPriceViewController::send(const QString& price, MCSaleCarViewModel::Completion complete)
{
    // m_cellCarModel is dereferenced, so the order must be set first. The price GUID comes from
    // the offer's detail, not from m_businessPriceModel as in figuresPriceGUID, so both models
    // must be filled.
    MMGivePriceModel model;
    model.setType(QStringLiteral("0"));
    model.setSaleGUID(m_cellCarModel->guid());
    model.setPrice(price);
    model.setPriceGUID(m_priceDetailedModel.priceGUID());
    viewModel()->givePriceRequest111(model, std::move(complete));
}

platform::TableViewCell* MCAcceptPriceViewController::rulesRow(qreal* height) const
{
    // Made without a parent, so the caller takes it over; `height` may be null.
    auto* cell = new MCDontKnowCellTableViewCell;
    const qreal needed = cell->creatUI();
    if (height)
        *height = needed;
    return cell;
}
