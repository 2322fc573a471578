#pragma once

#include "buy/MMBuyCarListModel.h"
#include "platform/View.h"

#include <QRectF>
#include <QStringList>

#include <optional>

namespace platform {
class ImageView;
class Label;
} // namespace platform

// The summary of one buy request: submit time, picture, car, budget, city, buy time and a state text
// that counts the request's remaining validity down while it runs. It takes the height its texts need
// (heightFor), at least kHeight. The list of requests shows one per
// row, the recommendations screen one on top.
class MCBuyCarListView : public platform::View
{
    Q_OBJECT

public:
    static constexpr qreal kHeight = 132.5;
    // The summary's height for the request: more than kHeight where its buy time takes a line of its own.
    static qreal heightFor(const MMBuyCarListModel& model);

    explicit MCBuyCarListView(QWidget* parent = nullptr);

    // Lays the summary out from the request and sets its state text; called again, it draws another
    // request into the views it made the first time.
    void creatUI(MMBuyCarListModel& model);
    // Sets the state text anew; a running request whose time is up takes its final state in the model.
    void refeshView(MMBuyCarListModel& model);
    // True while the request's validity runs, the remaining time then written into the state text.
    bool dateFaild();

    // The validity in days of a "period": 1, 3, 7, 10 or 30 by index, above the table the last entry,
    // a text that is no number the first; none for a negative period, which the table does not hold.
    static std::optional<qint64> periodDays(const QString& period);
    // "剩余时间：…" for a request made at addTime (Shanghai time) with that period, at now (seconds
    // since 1970); none once its validity has passed or when the period has no validity.
    static std::optional<QString> remainingText(const QString& addTime, const QString& period, qint64 now);

    platform::Label* stateLabel() const { return m_stateLabel; }
    platform::ImageView* nextImageView() const { return m_nextImageView; }

private:
    // Where the budget, its unit, the city and the buy time go, and how far the state goes down for them.
    struct DetailLine
    {
        QRectF price;
        QRectF unit;
        QRectF cityLine;
        QRectF city;
        QRectF buyTimeLine; // empty when the buy time starts a line of its own
        QRectF buyTime;
        qreal extra = 0;
        qreal stateTop = 0;
    };
    static DetailLine detailLine(const MMBuyCarListModel& model);

    void build();
    void placeStateLabel();

    QString m_dateString;
    QString m_period;
    QString m_imagePath;
    platform::Label* m_timeLabel = nullptr;
    platform::ImageView* m_picture = nullptr;
    platform::Label* m_modelLabel = nullptr;
    platform::Label* m_priceLabel = nullptr;
    platform::Label* m_unitLabel = nullptr;
    platform::View* m_cityLine = nullptr;
    platform::Label* m_cityLabel = nullptr;
    platform::View* m_buyTimeLine = nullptr;
    platform::Label* m_buyTimeLabel = nullptr;
    platform::Label* m_stateLabel = nullptr;
    platform::ImageView* m_nextImageView = nullptr;
};
