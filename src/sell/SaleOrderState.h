#pragma once

#include <QColor>
#include <QFlags>
#include <QString>

#include <optional>

class MMSaleCarCellModel;

// The state code of a sale order, the texts "0" to "12", and how the sale order row shows each: its
// text, colour, buttons and cover. The code is the integer value of the leading digits of the text;
// a text without them reads as 0 (open). The server sets every code; the client only sends "8"
// (cancel) and "9" (delete), and turns an open order whose time ran out into "1" in its own record.
class SaleOrderState
{
public:
    enum Code : qint64 {
        Open = 0,
        Expired = 1,
        WaitingForAcceptance = 2,
        Bargaining = 3,
        AcceptanceExpired = 4,
        WaitingForInspection = 5,
        Inspected = 6,
        Sold = 7,
        Cancelled = 8,
        Deleted = 9,
        OnePrice = 10,
        OnePriceExpired = 11,
        BargainingExpired = 12,
    };

    enum class Button { Cancel = 0x1, HandOverCode = 0x2, InspectionCode = 0x4, Delete = 0x8 };
    Q_DECLARE_FLAGS(Buttons, Button)

    // A whitish layer over the upper card of a closed order.
    enum class Cover { None, Expired, Cancelled };

    struct Look
    {
        // The state line; for an open order the countdown takes its place.
        QString text;
        QColor color;
        Buttons buttons;
        Cover cover = Cover::None;
        bool countdown = false;
        // A sold order adds "成交价：%@万元" beside its state.
        bool dealPrice = false;
    };

    static qint64 codeOf(const QString& state);
    static Look look(qint64 code);

    // The period text the offer screens count an order's state against: the acceptance, bargaining
    // or one-price window, else the open period. Every countdown starts at the order's time.
    static QString deadlinePeriod(const MMSaleCarCellModel& order);

    // Time left of an open order's period; none once it ran out.
    static std::optional<qint64> secondsLeft(const MMSaleCarCellModel& order);
    // An open order whose period ran out becomes "1" in this record; true when it did.
    static bool expireIfDue(MMSaleCarCellModel& order);

    // What a cancel or delete button sends for the order's state, and the question it asks first.
    static QString changeFor(const QString& state);
    static QString questionFor(const QString& state);
};

Q_DECLARE_OPERATORS_FOR_FLAGS(SaleOrderState::Buttons)
