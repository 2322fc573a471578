#pragma once

#include "cardetail/MCCheYuanDetailViewDelegate.h"
#include "platform/Button.h"
#include "platform/FocusImageFrameDelegate.h"
#include "platform/Label.h"
#include "platform/View.h"

#include <QPointer>
#include <QRectF>
#include <QVariantMap>

class QVariantAnimation;

// The long body of the car detail page, above its similar cars: the photo carousel, the price block
// with counts and the instalment line, the overview grid, the quality guarantee with the dealer's
// scrolling name, the usage grid, the inspection summary and the title bar "相似车源推荐". It is
// built from the car overview (service 30316) and reports taps through its delegate.
class MCCheYuanDetailView : public platform::View, public platform::FocusImageFrameDelegate
{
    Q_OBJECT

public:
    // initWithFrame:
    explicit MCCheYuanDetailView(const QRectF& frame, QWidget* parent = nullptr);

    // Not owned; a delegate that is also a QObject is forgotten when it is destroyed.
    MCCheYuanDetailViewDelegate* delegate() const;
    void setDelegate(MCCheYuanDetailViewDelegate* delegate);

    // Builds the body from the overview (an empty map gives the layout with its defaults) in place
    // of what an earlier call built, and returns the body's height: the bottom of its last band.
    double createUIwithDict(const QVariantMap& dict);

    // Restarts the guarantee line's back-and-forth scrolling when its text is wider than its room.
    void startAnimationIfNeeded();

    // The guarantee line; null before the first build.
    platform::Label* shangjiaGaishu() const { return m_shangjiaGaishu; }
    // The button over the instalment line and the report button of the latest build.
    platform::Button* instalmentButton() const { return m_instalmentButton; }
    platform::Button* guaranteeButton() const { return m_guaranteeButton; }
    platform::Button* reportButton() const { return m_reportButton; }

    // The photo list of an overview in carousel order: "otherImage", the eight single photos,
    // "carImage"; empty paths and lists that are not lists are left out.
    static QStringList photoPaths(const QVariantMap& dict);

    // Actions of the body's controls.
    void FenqiClick();
    void bussnessInfo();
    void seeReport();
    // No control of the body sends it.
    void PingGushiInfo();

private:
    // Section frames with their marker and title; the title's font is the label default when
    // defaultFont is set.
    QWidget* section(qreal y, qreal height, const QString& title, qreal markerY, qreal titleY, bool defaultFont);
    void buildPhotos(const QVariantMap& dict);
    qreal buildPriceBlock(const QVariantMap& dict, qreal top);
    // A grid of name and value cells, four to a row, 40 high, with its table lines.
    void buildGrid(QWidget* parent, qreal top, const QStringList& names, const QStringList& values);
    qreal buildInspection(const QVariantMap& dict, qreal top);
    MCCheYuanDetailViewDelegate* liveDelegate() const;

    MCCheYuanDetailViewDelegate* m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    bool m_delegateIsObject = false;

    QPointer<QWidget> m_content;
    QPointer<platform::Label> m_shangjiaGaishu;
    QPointer<platform::Button> m_instalmentButton;
    QPointer<platform::Button> m_guaranteeButton;
    QPointer<platform::Button> m_reportButton;
    QPointer<QVariantAnimation> m_scrolling;
    double viewHight = 0;
};
