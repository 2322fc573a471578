#pragma once

#include "cardetail/InspectionReportList.h"
#include "cardetail/MCCheYuanDetailViewDelegate.h"
#include "cardetail/MCSameCarResorceFrame.h"
#include "common/MCNavBaseViewController.h"
#include "platform/ImageView.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>
#include <optional>

class BargainOffer;
class CarParametersList;
class MCCheYuanDetailView;
class MCReportCell;
class QWAlertView;
class SimilarCarsList;
class TRQHttpApi;

namespace platform {
class ScrollView;
class TableView;
class View;
} // namespace platform

// The car-source detail page ("车源详情"), opened from a market row, a recommended car or a similar
// car. Three tabs: "车辆概况" (the body built from the car overview, 30316, with up to ten similar
// cars, 30317, under it), "参数配置" (answers that it is being built) and "检测报告" (the inspection
// report, 30321, in foldable sections). The bottom bar offers "我要砍价" (an offer through the price
// alert, 30324) while the overview says the car takes offers, and "预约看车". Opened from a
// recommendation it reports the recommendation read (30208) after each overview.
//
// Every appearance asks for the overview again and rebuilds the body in place; similar cars only
// accumulate, each car once and never the page's own. Until a first overview has come, a failure
// leaves only the retry button, which asks again.
//
// The similar cars, the parameters, the report and the offer each have a class of their own
// (SimilarCarsList, CarParametersList, InspectionReportList, BargainOffer); the page lays out the
// tabs, the overview and the bottom bar and asks for what they show.
class MCCheliangGaikuangCon : public MCNavBaseViewController, public MCCheYuanDetailViewDelegate
{
    Q_OBJECT

public:
    explicit MCCheliangGaikuangCon(QObject* parent = nullptr);
    ~MCCheliangGaikuangCon() override;

    // The car source the page is for.
    QString carGUID() const { return m_carGUID; }
    void setCarGUID(const QString& carGUID) { m_carGUID = carGUID; }
    // "1" when opened from a recommended car, whose recommendation sugees names.
    QString readStr() const { return m_readStr; }
    void setReadStr(const QString& readStr) { m_readStr = readStr; }
    QString sugees() const { return m_sugees; }
    void setSugees(const QString& sugees) { m_sugees = sugees; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void setButtonString() override;
    // After a recommendation back goes one screen back, else to the first screen of the stack.
    void backNavButton(platform::Button* sender) override;
    // Asks for the overview again after it failed.
    void retry() override;

    // --- Requests.
    void requestCarGaiKuang();
    void requestSameCarResorce();
    void requestrede();
    void requestJianceReport();
    void requestSayMoneyWithAlertView(QWAlertView* alertView);

    // --- Actions.
    void changeBtnClick(platform::Button* sender);
    void downYourPrice();
    void yuyueSeeCar();
    // Folds or unfolds a report section (the button's tag), or a parameter section.
    void fengeCell(platform::Button* sender);
    void fengeCell1(platform::Button* sender);

    // The offer an alert's price field may send: a positive amount of at most four whole digits
    // and two decimals, not below the minimum. Empty when it may be sent, else the hint to show.
    static QString offerHint(const QString& offer, const QString& minPrice);
    // The offer as it is sent: a point with nothing after it goes ("12." is 12).
    static QString offerText(const QString& typed);

    // --- The body's calls.
    void bussnessInfomation() override;
    void seeJianCeReport() override;
    void PinggushiInfo() override;
    void FenQiInfoClick() override;

    // The report's two pictures, built into a report cell from the codes of "appearance" or
    // "interior" (entry n the code of part or seat n).
    void createWanguaiWithCell(MCReportCell* cell, const QStringList& arr);
    void createNeishiWithCell(MCReportCell* cell, const QStringList& arr);

    // --- What the page holds and shows.
    const QVariantMap& cheDicr() const { return m_cheDicr; }
    bool hasOverview() const { return m_hasOverview; }
    const QList<MCSameCarResorceFrame>& receiveArr() const;
    const std::optional<QVariantMap>& jianceReportDict() const { return m_report->report(); }
    const QStringList& CellArr() const { return m_report->rowCounts(); }
    MCCheYuanDetailView* cheyuanView() const { return m_cheyuanView; }
    platform::ScrollView* overviewScrollView() const { return m_scrollView; }
    platform::TableView* overviewTable() const;
    platform::TableView* parametersTable() const;
    platform::TableView* reportTable() const { return m_report->table(); }
    platform::Button* tabButton(int tag) const { return m_tabButtons.value(tag); }
    platform::Button* tempbtn() const { return m_tempbtn; }
    platform::View* underline() const { return m_line; }
    platform::Button* seeCar() const { return m_seeCar; }
    platform::Button* seeCarAppointment() const { return m_appointment; }
    QWidget* bottomBar() const { return m_bottomBar; }
    // The arrow of a report section's title bar as last built.
    platform::ImageView* sectionArrow(int section) const { return m_report->sectionArrow(section); }
    // The part and seat views and codes of the latest picture builds.
    QList<platform::ImageView*> bodyPartViews() const { return m_report->pictures().bodyPartViews(); }
    const QStringList& bodyPartCodes() const { return m_report->pictures().bodyPartCodes(); }
    QList<platform::ImageView*> seatViews() const { return m_report->pictures().seatViews(); }
    const QStringList& seatCodes() const { return m_report->pictures().seatCodes(); }
    platform::ImageView* interiorView() const { return m_report->pictures().interiorView(); }

private:
    void createThreeButton();
    void createOverview();
    void createBottomBar();
    void createReportTable();
    // The overview table gets 236 points a similar car under the body; the scroll area's content is
    // the screen class's fixed body height and the table.
    void layoutOverview();
    static qreal overviewBaseHeight();
    void showFailure(const QString& text);
    // The tabs, their bodies and the bottom bar, or in their place the retry button.
    void showPage(bool shown);
    TRQHttpApi& httpApi();
    BargainOffer& bargain();
    void setSeeCarEnabled(bool enabled);

    QString m_carGUID;
    QString m_readStr;
    QString m_sugees;

    std::unique_ptr<TRQHttpApi> m_httpApi;
    QVariantMap m_cheDicr;
    bool m_hasOverview = false;
    double m_hight = 0;
    std::unique_ptr<InspectionReportList> m_report;
    std::unique_ptr<SimilarCarsList> m_similarCars;
    std::unique_ptr<CarParametersList> m_parameters;
    BargainOffer* m_bargain = nullptr; // a child, made on the first offer

    QList<platform::Button*> m_tabButtons;
    QPointer<platform::Button> m_tempbtn;
    platform::View* m_containerView = nullptr;
    platform::View* m_line = nullptr;
    platform::ScrollView* m_scrollView = nullptr;
    MCCheYuanDetailView* m_cheyuanView = nullptr;
    platform::View* m_bottomBar = nullptr;
    platform::Button* m_seeCar = nullptr;
    platform::Button* m_appointment = nullptr;
};
