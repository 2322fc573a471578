/*
 * Sends the selling requests and keeps what their replies bring. Most methods fill a map that
 * starts from Session::signedIn with a service number, post it, store parts of the reply in
 * members and report through the completion, after which the caller reads those members. The sale
 * and appointment lists share m_dataArray, offers have m_priceArray, and several requests
 * overwrite m_orderGUID. Image upload works differently: it runs as a numbered batch of multipart
 * posts, and starting a new batch silences the old one.
 */
#include "sell/MCSaleCarViewModel.h"

#include "account/Session.h"
#include "net/MCNetMessageDictionary.h"
#include "net/ServerConfig.h"
#include "net/UploadReply.h"
#include "net/ViewModelRequest.h"
#include "platform/HttpClient.h"
#include "platform/ImageEncoder.h"
#include "sell/MMEditPriceModel.h"
#include "sell/MMGivePriceModel.h"
#include "sell/MMSaleCarInfoModel.h"

#include <QSettings>
#include <QUrl>

#include <memory>

namespace {

// This field goes out with each uploaded image. Its name is fixed, while the value can be replaced
// in the settings; see uploadFieldValue.
const QString kUploadFieldName = QStringLiteral("fdsfd");
const QString kDefaultUploadFieldValue = QStringLiteral("fdsfds");

// The stored path of an upload reply, or null when the image was not stored.
QString storedPath(const platform::HttpResponse& response)
{
    // Anything outside 200 to 299 gives a null text. Null and empty differ here: uploadImageArray
    // counts a null path as an image that was not stored.
    if (response.statusCode < 200 || response.statusCode > 299)
        return QString();
    return UploadReply::storedPath(response.body);
}

// The holder's whole offer: order, offer, kind and price.
QVariantMap wholeOffer(const QString& service, const MMGivePriceModel& model)
{
    // Shared by givePriceRequest111 and givePriceRequest, which send the same values under
    // different services, so a key added here reaches both.
    QVariantMap params = Session::signedIn(service);
    params.insert(QStringLiteral("saleGUID"), model.saleGUID());
    params.insert(QStringLiteral("priceGUID"), model.priceGUID());
    params.insert(QStringLiteral("type"), model.type());
    params.insert(QStringLiteral("price"), model.price());
    return params;
}

} // namespace

const QString MCSaleCarViewModel::kCancelledText = QStringLiteral("联接被取消");
// The upload's result when at least one image of a batch was not stored; a complete batch reports
// its number of images instead.
const QString MCSaleCarViewModel::kUploadFailed = QStringLiteral("NO");

MCSaleCarViewModel::MCSaleCarViewModel(QObject* parent)
    : QObject(parent)
{
}

QString MCSaleCarViewModel::uploadFieldValue()
{
    // Read from the settings at each call, so a changed value applies from the next batch on.
    return QSettings().value(QStringLiteral("server/saleUploadFieldValue"), kDefaultUploadFieldValue).toString();
}

void MCSaleCarViewModel::queryProcessRequest(Completion complete)
{
    ViewModelRequest::post(
        Session::signedIn(QStringLiteral("30101")),
        [this](const QVariantMap& reply) {
            // A reply without this key leaves the former process text in place, and the test below
            // then uses that older value.
            const auto process = reply.constFind(QStringLiteral("process"));
            if (process != reply.constEnd())
                m_processString = process.value().toString();
            // Process "0" gives an empty guid even if the reply carries one, so a guid from an
            // earlier answer does not survive either.
            m_orderGUID = m_processString == QLatin1String("0") ? QString(QLatin1String(""))
                                                                : reply.value(QStringLiteral("guid")).toString();
        },
        std::move(complete), this);
}

void MCSaleCarViewModel::getIndexMessage(Completion complete)
{
    // Unlike the other posts here, this one sends just its service number and takes nothing from
    // the session.
    ViewModelRequest::post(
        {{QStringLiteral("service"), QStringLiteral("30106")}},
        [this](const QVariantMap& reply) { m_saleCarIndexModel = MMSaleCarIndexModel::initModelWithDic(reply); },
        std::move(complete), this);
}

// The empty handler means nothing is kept from the reply: m_dataArray still holds the old state
// afterwards, and the caller must load the list again to see the change.
void MCSaleCarViewModel::editSaleOrderGUID(const QString& guid, const QString& state, Completion complete)
{
    QVariantMap params = Session::signedIn(QStringLiteral("30112"));
    params.insert(QStringLiteral("saleGUID"), guid);
    params.insert(QStringLiteral("state"), state);
    ViewModelRequest::post(params, {}, std::move(complete), this);
}

// The pass over the finished map also covers the values put in by the session, so any unset one
// among them becomes an empty text too. On success m_orderGUID holds the guid the reply gives, or
// a null text if it gives none.
void MCSaleCarViewModel::submitSaleCarInfo(const MMSaleCarInfoModel& info, Completion complete)
{
    QVariantMap params = Session::signedIn(QStringLiteral("30103"));
    params.insert(QStringLiteral("vehicle"), info.vehicleString());
    params.insert(QStringLiteral("vehicleGUID"), info.vehicleID());
    params.insert(QStringLiteral("city"), info.cityString());
    params.insert(QStringLiteral("licenseTime"), info.licTimeString());
    params.insert(QStringLiteral("mileage"), info.kilometerString());
    params.insert(QStringLiteral("transfer"), info.transferString());
    params.insert(QStringLiteral("effluent"), info.effluentString());
    params.insert(QStringLiteral("message"), info.messageText());
    params.insert(QStringLiteral("forceInsurance"), info.forceInsString());
    params.insert(QStringLiteral("insurance"), info.insuranceString());
    params.insert(QStringLiteral("check"), info.checkString());
    params.insert(QStringLiteral("color"), info.colorString());
    // Unset values go as empty texts, never as a missing key.
    for (auto it = params.begin(); it != params.end(); ++it)
        if (it.value().toString().isNull())
            it.value() = QString(QLatin1String(""));
    ViewModelRequest::post(
        params, [this](const QVariantMap& reply) { m_orderGUID = reply.value(QStringLiteral("guid")).toString(); },
        std::move(complete), this);
}

void MCSaleCarViewModel::uploadImageArray(const QList<QImage>& images, Completion complete)
{
    // Raising the number retires a batch still under way: its later callbacks see a different
    // m_batch and return. Its completion is then never called, so a caller must not wait for one
    // after starting another upload.
    const quint64 batch = ++m_batch;
    // The counter and m_nameArray are reset at once, but m_uploadedPaths keeps the former batch's
    // paths until this one has finished.
    m_imageCounter = 0;
    m_nameArray.clear();
    // With no images there would be no reply to finish the batch, so the completion is called
    // right here, before the method returns, with "0".
    if (images.isEmpty()) {
        m_uploadedPaths.clear();
        if (complete)
            complete(QStringLiteral("0"));
        return;
    }

    // Progress of one batch, held by a shared pointer in the encoder's and the replies' callbacks,
    // so it lives as long as any of them does. answered counts failures as well as stored images.
    struct Batch
    {
        QStringList paths;
        qsizetype answered = 0;
        Completion complete;
    };
    auto state = std::make_shared<Batch>();
    // One null slot per image. A reply fills the slot of its own index, so the paths keep the
    // order of the images even if the replies come as third, first, second.
    state->paths = QStringList(images.size(), QString());
    state->complete = std::move(complete);

    // Read once before encoding, so all images of the batch carry the same value even if the
    // setting changes meanwhile.
    const QList<platform::FormField> fields{{kUploadFieldName, uploadFieldValue()}};
    // Each image is encoded off the window's thread, so the progress overlay keeps moving, and goes as
    // soon as it is ready.
    platform::ImageEncoder::encode(
        platform::ImageEncoder::picturesOf(images), "PNG", -1, this, [=, this](qsizetype i, const QByteArray& png) {
            // Tested after encoding too, so that pictures of a replaced batch are not sent at all.
            if (batch != m_batch)
                return;
            // All images go under the same file name; what tells them apart afterwards is the path
            // in each reply.
            const platform::FilePart part{QStringLiteral("fileToUpload"), QStringLiteral("test.png"),
                                          QStringLiteral("image/png"), png};
            platform::HttpClient::postMultipart(
                QUrl(ServerConfig::uploadUrl()), fields, {part}, this,
                [this, batch, state, i](const platform::HttpResponse& response) {
                    // A reply may still arrive after a new batch has begun, and without this test
                    // it would raise the new batch's m_imageCounter.
                    if (batch != m_batch)
                        return;
                    const QString path = storedPath(response);
                    state->paths[i] = path;
                    if (!path.isNull())
                        ++m_imageCounter;
                    // The batch ends with its last answer, not at the first failure, so the images
                    // that were stored are still known.
                    if (++state->answered < state->paths.size())
                        return;
                    // Holds a text for every slot, empty where an image failed. With three images
                    // and the second failing, it becomes a path, an empty text and a path,
                    // m_imageCounter is 2, m_nameArray stays empty and the result is "NO"; with
                    // all three stored, m_nameArray is filled and the result is "3".
                    m_uploadedPaths = state->paths;
                    for (QString& each : m_uploadedPaths)
                        if (each.isNull())
                            each = QString(QLatin1String(""));
                    const bool whole = m_imageCounter == state->paths.size();
                    if (whole)
                        m_nameArray = state->paths;
                    // Called last, once the members above are set, because the caller reads the
                    // paths from them.
                    if (state->complete)
                        state->complete(whole ? QString::number(m_imageCounter) : kUploadFailed);
                },
                {}, ServerConfig::timeoutSeconds() * 1000);
        });
}

void MCSaleCarViewModel::uploadImagePath(const MMImagePathModel& paths, const QString& guid, Completion complete)
{
    QVariantMap params = Session::signedIn(QStringLiteral("30104"));
    params.insert(QStringLiteral("saleGUID"), guid);
    // Maps a slot number written as text, such as "0", to the parameter name the service expects
    // for that picture.
    const QVariantMap slotKeys = MCNetMessageDictionary::imageDictionary();
    for (int slot = 0; slot < MMImagePathModel::kSlotCount; ++slot) {
        // Slots without a picture are sent as well, with an empty text, so the request names all
        // kSlotCount slots.
        const QString path = paths.pathOfSlot(slot);
        params.insert(slotKeys.value(QString::number(slot)).toString(),
                      path.isNull() ? QString(QLatin1String("")) : path);
    }
    // The guid is read under "GUID" here but under "guid" in the other replies. Map keys are
    // case-sensitive, so the two spellings cannot be exchanged.
    ViewModelRequest::post(
        params, [this](const QVariantMap& reply) { m_orderGUID = reply.value(QStringLiteral("GUID")).toString(); },
        std::move(complete), this);
}

// The rows land in m_dataArray, the same array listYuyueCarCount fills, so an object that serves
// one list should not be asked for the other while its rows are in use.
void MCSaleCarViewModel::listSaleCarCount(const QString& count, const QString& id, bool increment, Completion complete)
{
    QVariantMap params = Session::signedIn(QStringLiteral("30105"));
    params.insert(QStringLiteral("id"), id);
    params.insert(QStringLiteral("count"), count);
    params.insert(QStringLiteral("state"), QStringLiteral("2"));
    ViewModelRequest::post(
        params, [this, increment](const QVariantMap& reply) { saveToArray(reply, increment); }, std::move(complete),
        this);
}

// Works like listSaleCarCount with its own service and fixed state; the rows go through the same
// saveToArray.
void MCSaleCarViewModel::listYuyueCarCount(const QString& count, const QString& id, bool increment, Completion complete)
{
    QVariantMap params = Session::signedIn(QStringLiteral("30323"));
    params.insert(QStringLiteral("state"), QStringLiteral("3"));
    params.insert(QStringLiteral("id"), id);
    params.insert(QStringLiteral("count"), count);
    ViewModelRequest::post(
        params, [this, increment](const QVariantMap& reply) { saveToArray(reply, increment); }, std::move(complete),
        this);
}

// Not interchangeable with editSaleOrderGUID: it calls another service and names the record "guid"
// instead of "saleGUID". Here too nothing is kept from the reply.
void MCSaleCarViewModel::editSaleOrderGUID1(const QString& guid, const QString& state, Completion complete)
{
    QVariantMap params = Session::signedIn(QStringLiteral("30327"));
    params.insert(QStringLiteral("guid"), guid);
    params.insert(QStringLiteral("state"), state);
    ViewModelRequest::post(params, {}, std::move(complete), this);
}

// The single place where both lists store their rows, taken from the reply's "datas". A first page
// is asked for with increment false, as against one that continues the rows already held.
void MCSaleCarViewModel::saveToArray(const QVariantMap& reply, bool increment)
{
    ViewModelRequest::keepRows(m_dataArray, reply, QStringLiteral("datas"), increment);
}

void MCSaleCarViewModel::listBusinessPrice(const QString& saleGUID, const QString& countNumber, const QString& id,
                                           bool increment, Completion complete)
{
    QVariantMap params = Session::signedIn(QStringLiteral("30107"));
    params.insert(QStringLiteral("id"), id);
    params.insert(QStringLiteral("count"), countNumber);
    params.insert(QStringLiteral("saleGUID"), saleGUID);
    ViewModelRequest::post(
        params,
        [this, increment](const QVariantMap& reply) {
            // Turns a missing count into an empty text, so the three count members are never null
            // after a reply.
            const auto text = [&reply](const QString& key) {
                const QString value = reply.value(key).toString();
                return value.isNull() ? QString(QLatin1String("")) : value;
            };
            // The counts are replaced with every page, not added up. m_NOReadCount takes
            // "totalCount" and m_WaitCOnt takes "readCount", so go by the reply's keys when using
            // them.
            m_businessCount = text(QStringLiteral("businessCount"));
            m_NOReadCount = text(QStringLiteral("totalCount"));
            m_WaitCOnt = text(QStringLiteral("readCount"));
            priceSaveToArray(reply, increment);
        },
        std::move(complete), this);
}

// Offers have their own array, so paging through them leaves the order rows in m_dataArray as they
// were.
void MCSaleCarViewModel::priceSaveToArray(const QVariantMap& reply, bool increment)
{
    ViewModelRequest::keepRows(m_priceArray, reply, QStringLiteral("datas"), increment);
}

void MCSaleCarViewModel::priceDetailedRequest(const QString& priceGUID, Completion complete)
{
    // Sends nothing but the offer's guid. givePriceRequest posts to the same service with the
    // order, type and price added.
    QVariantMap params = Session::signedIn(QStringLiteral("30108"));
    params.insert(QStringLiteral("priceGUID"), priceGUID);
    postPriceDetail(params, std::move(complete));
}

// The model's message() travels under the key "star". The reply is not kept, so m_priceDetialModel
// still shows the offer as last loaded.
void MCSaleCarViewModel::priceEditRequest1(const MMEditPriceModel& model, Completion complete)
{
    QVariantMap params = Session::signedIn(QStringLiteral("30116"));
    params.insert(QStringLiteral("priceGUID"), model.priceGUID());
    params.insert(QStringLiteral("star"), model.message());
    ViewModelRequest::post(params, {}, std::move(complete), this);
}

// Takes just the two guids from the model; its message is not sent. The result text is all the
// caller gets.
void MCSaleCarViewModel::priceEditRequest(const MMEditPriceModel& model, Completion complete)
{
    QVariantMap params = Session::signedIn(QStringLiteral("30119"));
    params.insert(QStringLiteral("priceGUID"), model.priceGUID());
    params.insert(QStringLiteral("saleGUID"), model.saleGUid());
    ViewModelRequest::post(params, {}, std::move(complete), this);
}

// Sends all four values of the offer and, unlike the two edit requests above, keeps the reply as
// the new price detail.
void MCSaleCarViewModel::givePriceRequest111(const MMGivePriceModel& model, Completion complete)
{
    postPriceDetail(wholeOffer(QStringLiteral("30111"), model), std::move(complete));
}

// Identifies the offer by its guid alone and sends the new price; the order's guid and the type in
// the model are left out.
void MCSaleCarViewModel::givePriceRequest1112(const MMGivePriceModel& model, Completion complete)
{
    QVariantMap params = Session::signedIn(QStringLiteral("30118"));
    params.insert(QStringLiteral("priceGUID"), model.priceGUID());
    params.insert(QStringLiteral("price"), model.price());
    postPriceDetail(params, std::move(complete));
}

void MCSaleCarViewModel::givePriceRequest(const MMGivePriceModel& model, Completion complete)
{
    postPriceDetail(wholeOffer(QStringLiteral("30108"), model), std::move(complete));
}

// Common end of the price detail request and the three givePrice requests. A reply that reaches
// the handler replaces m_priceDetialModel as a whole, so a value read from the earlier detail does
// not carry over.
void MCSaleCarViewModel::postPriceDetail(const QVariantMap& params, Completion complete)
{
    ViewModelRequest::post(
        params,
        [this](const QVariantMap& reply) { m_priceDetialModel = MMPriceDetialedModel::initModelWithDic(reply); },
        std::move(complete), this);
}
