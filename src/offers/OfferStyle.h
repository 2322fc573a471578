#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QWidget;

namespace platform {
class Button;
class Label;
class View;
} // namespace platform

// What the offer screens share of their look: colours, the tall-screen test and the small views every
// one of them draws alike.
class OfferStyle
{
public:
    static QColor grey();
    static QColor orange();
    static QColor pageGrey();
    static QColor green();

    static qreal screenWidth();
    static qreal screenHeight();
    // 667 and 736 points high count as tall; the shorter screens get lower rows.
    static bool isTall();

    static platform::Label* label(const QRectF& frame, const QColor& color, int size, const QString& text,
                                  QWidget* superView, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    static platform::View* line(const QRectF& frame, QWidget* superView);
    // The bordered "接受报价" / "我要议价" buttons of the offer rows.
    static platform::Button* offerButton(const QRectF& frame, const QString& title, QWidget* superView);
    static void setOfferButtonEnabled(platform::Button* button, bool enabled);
    // A dealer's picture from the upload server, round, with the dealer placeholder meanwhile. Called
    // again on the same view, as a reused row does, it shows the new picture in the view made before.
    static void dealerPicture(const QRectF& frame, const QString& path, QWidget* superView);
    // The offer's time and dealer name right of the dealer's picture and its price at the row's right,
    // in the top 82 points of a row; called again, it draws into the labels it made before.
    static void offerSummary(const QString& time, const QString& businessName, const QString& price,
                             QWidget* superView);
    // The order's publication line: white, "发布时间：%@" in grey, a page-grey line along its foot.
    static QWidget* publishedHeader(const QString& time, qreal height);
    // A header of grey 14-point text at x 17 on a background.
    static QWidget* noteHeader(const QString& text, qreal height, const QColor& background);
};
