#pragma once

#include "sell/MMImagePathModel.h"
#include "sell/MMPriceDetialedModel.h"
#include "sell/MMSaleCarIndexModel.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

class MMEditPriceModel;
class MMGivePriceModel;
class MMSaleCarInfoModel;

// The selling flow's requests, and the viewing appointments' list and delete: one instance per
// screen, kept while the screen lives. Each operation completes once with "YES" after storing what
// the reply carries, else with the text to show (the reply code's message, "联接被取消", or the
// network text); a failure stores nothing. Completions stop once the view model is gone.
class MCSaleCarViewModel : public QObject
{
    Q_OBJECT

public:
    using Completion = std::function<void(const QString& result)>;

    static const QString kCancelledText;
    // What an image's upload completion reports when the batch has a failed image.
    static const QString kUploadFailed;

    explicit MCSaleCarViewModel(QObject* parent = nullptr);

    // 30101: how far the seller's last sale got; process "1" names an unfinished order.
    void queryProcessRequest(Completion complete);
    // 30106: the start page's content.
    void getIndexMessage(Completion complete);
    // 30112: "8" cancels an order, "9" deletes it.
    void editSaleOrderGUID(const QString& guid, const QString& state, Completion complete);
    // 30103: a new order from the form's answers.
    void submitSaleCarInfo(const MMSaleCarInfoModel& info, Completion complete);
    // Each image to the upload server as PNG, encoded off the window's thread one after another and
    // sent as soon as it is ready; this returns at once. The completion comes once, when every image
    // has an answer: the number of images as text when all were stored, else kUploadFailed. A reply
    // counts only when it starts with "ok:"; that prefix taken off, the rest is the image's path. A
    // new batch drops the answers of the one before. An empty list completes with "0".
    void uploadImageArray(const QList<QImage>& images, Completion complete);
    // 30104: the stored paths of the order's photos.
    void uploadImagePath(const MMImagePathModel& paths, const QString& guid, Completion complete);
    // 30105: a page of the seller's orders; increment appends it to dataArray, else replaces.
    void listSaleCarCount(const QString& count, const QString& id, bool increment, Completion complete);
    // 30323: a page of the user's viewing appointments, stored like the orders.
    void listYuyueCarCount(const QString& count, const QString& id, bool increment, Completion complete);
    // 30327: "2" deletes an appointment.
    void editSaleOrderGUID1(const QString& guid, const QString& state, Completion complete);

    // The reply's "datas" replace the rows, or follow them with increment.
    void saveToArray(const QVariantMap& reply, bool increment);

    // --- Dealer offers on a sale order.
    // 30107: a page of the order's offers into priceArray (increment appends), with its counts.
    void listBusinessPrice(const QString& saleGUID, const QString& countNumber, const QString& id, bool increment,
                           Completion complete);
    void priceSaveToArray(const QVariantMap& reply, bool increment);
    // 30108: one offer into priceDetialModel.
    void priceDetailedRequest(const QString& priceGUID, Completion complete);
    // 30116: rates the offer with the holder's star count (message).
    void priceEditRequest1(const MMEditPriceModel& model, Completion complete);
    // 30119: accepts the offer for the order.
    void priceEditRequest(const MMEditPriceModel& model, Completion complete);
    // 30111: a one-price order, or the acceptance of an offer at the seller's own price.
    void givePriceRequest111(const MMGivePriceModel& model, Completion complete);
    // 30118: a counter price to the offer.
    void givePriceRequest1112(const MMGivePriceModel& model, Completion complete);
    // 30108 with the holder's fields.
    void givePriceRequest(const MMGivePriceModel& model, Completion complete);

    QVariantList priceArray() const { return m_priceArray; }
    QString businessCount() const { return m_businessCount; }
    // The order's offers and, of those, the ones read (the reply's "totalCount" and "readCount").
    QString NOReadCount() const { return m_NOReadCount; }
    QString WaitCOnt() const { return m_WaitCOnt; }
    MMPriceDetialedModel priceDetialModel() const { return m_priceDetialModel; }

    QString orderGUID() const { return m_orderGUID; }
    // Null until a 30101 reply carried "process".
    QString processString() const { return m_processString; }
    MMSaleCarIndexModel saleCarIndexModel() const { return m_saleCarIndexModel; }
    qint64 imageCounter() const { return m_imageCounter; }
    // The paths of the last batch that was stored whole, in the order of its images.
    QStringList nameArray() const { return m_nameArray; }
    // One entry per image of the last finished batch: its path, or "" when it failed.
    QStringList uploadedPaths() const { return m_uploadedPaths; }
    QVariantList dataArray() const { return m_dataArray; }

    // The value of the upload form's fixed field "fdsfd": the settings file's
    // "server/saleUploadFieldValue", "fdsfds" when unset.
    static QString uploadFieldValue();

private:
    // Posts a request whose reply is an offer, kept in priceDetialModel.
    void postPriceDetail(const QVariantMap& params, Completion complete);

    QString m_orderGUID;
    QString m_processString;
    MMSaleCarIndexModel m_saleCarIndexModel;
    qint64 m_imageCounter = 0;
    QStringList m_nameArray;
    QStringList m_uploadedPaths;
    QVariantList m_dataArray;
    quint64 m_batch = 0;
    QVariantList m_priceArray;
    QString m_businessCount;
    QString m_NOReadCount;
    QString m_WaitCOnt;
    MMPriceDetialedModel m_priceDetialModel;
};
