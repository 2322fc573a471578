// A quick double click on a button that sends a create, a price or a payment sends it once. The
// clicks meet the app as a person's do: the screens they set moving move as for a person, the waits
// before a screen leaves are real, and a reply that comes between the two clicks is handled first.

#include "account/MCEditPasswordView.h"
#include "account/MCEditPasswordViewController.h"
#include "account/MCLoginView.h"
#include "account/MCLoginViewController.h"
#include "account/MCRegisterView.h"
#include "account/MCRegisterViewController.h"
#include "appraisal/MCEstimateIndexView.h"
#include "appraisal/MCEstimateIndexViewController.h"
#include "buy/MCBuyCarInfoView.h"
#include "buy/MCBuyCarInfoViewController.h"
#include "cardetail/MCCheliangGaikuangCon.h"
#include "cardetail/MCYuyueSeeCarCon.h"
#include "common/AppState.h"
#include "common/QWAlertView.h"
#include "community/ForumProtocol.h"
#include "community/MCFamilyGroupCell.h"
#include "community/MCFriendViewController.h"
#include "community/MCPostHDController.h"
#include "community/MCPostViewController.h"
#include "community/MCPublishController.h"
#include "community/MCReplyInputView.h"
#include "community/MCTCPostViewController.h"
#include "devserver/AppraisalServices.h"
#include "devserver/CarDetailServices.h"
#include "devserver/ForumServices.h"
#include "devserver/SampleMarket.h"
#include "devserver/VehicleCatalogue.h"
#include "offers/MCAcceptPriceViewController.h"
#include "offers/MCBusinessPriceViewController.h"
#include "offers/MCCutPriceViewController.h"
#include "offers/MCInputPriceTableViewCell.h"
#include "offers/MCMapView.h"
#include "offers/MCOnePriceViewController.h"
#include "offers/MCPriceDetailedViewController.h"
#include "offers/MCStarView.h"
#include "offers/OfferFixture.h"
#include "platform/Animation.h"
#include "platform/DatePickerSheet.h"
#include "platform/HttpClient.h"
#include "platform/MapView.h"
#include "platform/Delay.h"
#include "platform/PasscodeField.h"
#include "platform/PayPasswordSheet.h"
#include "platform/Screen.h"
#include "platform/SegmentedControl.h"
#include "platform/TextView.h"
#include "sell/MCCarMessageViewController.h"
#include "sell/MCCarUploadPhotoViewController.h"
#include "sell/MCSaleCarIndexViewController.h"
#include "sell/MCSaleCarInfoView.h"
#include "sell/MCSalePhotoView.h"
#include "sell/MMBusinessPriceModel.h"
#include "sell/MMPriceDetialedModel.h"
#include "support/MainServerForm.h"
#include "wallet/DownSheet.h"
#include "wallet/MCAddCardViewController.h"
#include "wallet/MCBandView.h"
#include "wallet/MCCashCouponCodeViewController.h"
#include "wallet/MCChangePayPAssWController.h"
#include "wallet/MCCreatYHMViewController.h"
#include "wallet/MCChangePWDView.h"
#include "wallet/MCFoePwdTwoViewController.h"
#include "wallet/MCForgetPWDController.h"
#include "wallet/MCPassWordVIew.h"
#include "wallet/MCYiXianController.h"

#include <QDate>
#include <QDeadlineTimer>
#include <QPointer>
#include <QPushButton>

#include <functional>
#include <type_traits>

namespace {

using devserver::Endpoint;
using devserver::Reply;

// SetUp gives this password to the user on the server, and the withdrawal and password change
// cases type it, so all of them have to use the same one.
constexpr const char* kPayPassword = "135790";

// What a case leaves to be double-clicked: the button and the request it sends.
struct Sending
{
    QWidget* button = nullptr;
    // Endpoint and key together pick out the request, both for counting it and for setting its
    // reply. On Main the key is the service number, on Forum the name of the operation.
    Endpoint endpoint = Endpoint::Main;
    QString key;
    // The server's yes is made up, where the true one needs an SMS code.
    bool madeUpYes = false;
    // The button's tap counts only once the keyboard has closed, half a second on.
    bool sendsLater = false;
    // The first click's reply has been handled; by default, the servers owe nothing and the client
    // has no exchange left.
    std::function<bool()> answered = nullptr;
    // What lies under the button once its tap has closed what held it, read as a text that the second
    // click must leave as it was.
    std::function<QString()> beneath = nullptr;
};

// Run with replies as quick as the local server gives them, the second click coming once the first
// one's reply has been handled, and with replies that come after the second click.
class DoubleClicksTest : public OfferFixture, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        // The base class comes first: serverHas() below needs its server and a signed-in session,
        // and a delay scale set there must not replace the one set here.
        OfferFixture::SetUp();
        // Scale 1 lets the app's own waits last their real time, on which the pauses of 300 and
        // 700 ms in the test are based.
        platform::Delay::setScale(1);
        serverHas("30727", {{"password", QString::fromLatin1(kPayPassword)}});
    }

    // One request of the signed-in user straight to the server, for what a case needs in place.
    static void serverHas(const char* service, const QList<QPair<QString, QString>>& fields)
    {
        // The keys are read from Session at the time of the call, so a user must be signed in by
        // then. The case's own fields are added behind these.
        QList<QPair<QString, QString>> form = {{QStringLiteral("service"), QString::fromLatin1(service)},
                                               {QStringLiteral("userType"), QStringLiteral("0")},
                                               {QStringLiteral("checkCode"), Session::checkCode()},
                                               {QStringLiteral("clientGUID"), Session::userGUID()}};
        form.append(fields);
        // EXPECT reports a failed preparation under its service number and lets the case go on, so
        // the cause stands in the log ahead of what follows from it.
        EXPECT_EQ(MainServerForm::post(form).value(QStringLiteral("result")).toString(), QStringLiteral("100000"))
            << service;
    }

    // Pushes the screen and lets it load and settle in.
    template <class T>
    T* show(T* screen, const QString& screenClass = QStringLiteral("4.7"))
    {
        // By the time this returns the screen has loaded, so what it needs (an order, a car, an
        // amount) has to be set before the call. The cases therefore construct, set and then show.
        open(screen, screenClass);
        waitUntilSettled();
        pause(400);
        return screen;
    }

    // Time passes with the event loop running, as it does while a person looks.
    static void pause(int ms)
    {
        // The wait ends when the deadline passes; its own limit lies a second later so that it
        // does not give up first. pause(300) waits 300 ms under a limit of 1300.
        const QDeadlineTimer until(ms);
        TestDriver::waitUntil([&] { return until.hasExpired(); }, ms + 1000);
    }

    // Replaces what a field holds by typing, as a person does.
    void fill(platform::TextField* field, const QString& text) const
    {
        // The tap gives the field the focus, so that the keys after it land there. Without
        // selecting and deleting first, the new text would be added to the old.
        driver.tap(field);
        driver.key(Qt::Key_A, Qt::ControlModifier);
        driver.key(Qt::Key_Backspace);
        driver.type(field, text);
    }

    // Brings one of the three price screens to the point where its button sends. They share these
    // setters without a common base being needed, which is why this is a template.
    template <class Screen>
    Sending priceForm(Screen* screen, const char* service)
    {
        // Order, offer and priceGUID have to belong together, so all of them are taken from the
        // order added here.
        const QString order = addOrder(QStringLiteral("0"));
        screen->setCellCarModel(orderModel(order));
        const QVariantMap first = offer(order, 0);
        screen->setBusinessPriceModel(MMBusinessPriceModel::initModelWithDic(first));
        screen->setPriceGUID(first.value(QStringLiteral("priceGUID")).toString());
        // Keeps this call out of the other two instantiations, which then need no such setter.
        if constexpr (std::is_same_v<Screen, MCAcceptPriceViewController>)
            screen->setPriceDetailedModel(MMPriceDetialedModel::initModelWithDic(first));
        show(screen);
        // The price input lies in the second section; it is scrolled to the top and laid out
        // before fill() taps it.
        screen->tableView()->scrollToRowAtIndexPath(platform::IndexPath::indexPathForRow(0, 1),
                                                    platform::TableView::ScrollPosition::Top, false);
        TestDriver::processEvents();
        fill(screen->inputCell()->textFiled(), QStringLiteral("12.5"));
        return {driver.find<MCBottomButtonView>()->confirmButton(), Endpoint::Main, QString::fromLatin1(service)};
    }

    Sending composer(ForumComposer* screen, const char* operation)
    {
        // The forum account must be in place before the composer opens and sends.
        linkForum();
        show(screen);
        // Not all composers have a title; a null titleField() means that the text alone is filled
        // in.
        if (platform::TextField* title = screen->titleField())
            fill(title, QStringLiteral("周末试驾"));
        driver.type(screen->textview(), QStringLiteral("到店有礼"));
        return {screen->confireBtn(), Endpoint::Forum, QString::fromLatin1(operation)};
    }

    void linkForum()
    {
        // The forum service keeps accounts of its own, so the user is added there with the same
        // phone and password before the app stores its forum copy.
        devserver::ForumServices::of(server())->addAccount(phone(), password());
        ForumProtocol::storeForumCopy();
    }

    // Counts from the server's full list of received requests, including those made while a case
    // was being set up. The test therefore takes the count before the double click and looks at
    // the difference.
    int received(const Sending& sending)
    {
        int count = 0;
        for (const devserver::ReceivedRequest& request : server().receivedRequests(sending.endpoint))
            count += request.key == sending.key;
        return count;
    }

    // Where the map of an offer's detail shows: a second click landing on it would zoom it.
    static std::function<QString()> mapPlace(MCBusinessPriceViewController* detail)
    {
        // The returned function outlives this call and may outlive the screen, which a send can
        // close, so it holds a QPointer by value. A screen that is gone, or has no map, reads as
        // an empty text.
        const QPointer<MCBusinessPriceViewController> screen(detail);
        return [screen] {
            if (!screen || !screen->mapView())
                return QString();
            const platform::MapView* map = screen->mapView()->mapView();
            const platform::LocationCoordinate2D centre = map->centerCoordinate();
            return QStringLiteral("%1 %2 %3").arg(map->zoomLevel()).arg(centre.latitude).arg(centre.longitude);
        };
    }

    // The offer detail on a short screen, where the dealer's map can lie under a popup's buttons.
    MCBusinessPriceViewController* offerDetail(const QString& order)
    {
        auto* detail = new MCBusinessPriceViewController;
        detail->setCellCarModel(orderModel(order));
        detail->setBusinessPriceModel(MMBusinessPriceModel::initModelWithDic(offer(order, 0)));
        show(detail, QStringLiteral("3.5"));
        EXPECT_TRUE(TestDriver::waitUntil([detail] { return detail->mapView() != nullptr; }));
        // Zoomed out a little, so that a double click on it would zoom it in.
        for (int i = 0; i < 3; ++i)
            driver.tap(driver.findText(QStringLiteral("−")));
        // At the largest zoom level a stray double click could not zoom in further, and comparing
        // the map's place would prove nothing.
        EXPECT_LT(detail->mapView()->mapView()->zoomLevel(), platform::MapView::kMaximumZoomLevel);
        return detail;
    }

    // The detail scrolled as a person scrolls it first, so that the map's top edge lies just above the button.
    static void bringMapUnder(MCBusinessPriceViewController* detail, QWidget* button)
    {
        // Map and button lie in different parents, so both are measured in the coordinates of the
        // button's window.
        const QWidget* top = button->window();
        const int mapTop = detail->mapView()->mapView()->mapTo(top, QPoint()).y();
        const int below = button->mapTo(top, button->rect().center()).y() - 20;
        // A larger offset moves the content up. With the button's centre at 300 and the map's top
        // at 420, below is 280 and the offset grows by 140, which takes the map's top to 280, 20
        // above the centre.
        detail->tableView()->setContentOffset(detail->tableView()->contentOffset() + QPointF(0, mapTop - below), false);
        TestDriver::processEvents();
    }

    // Compares positions only: the button's centre must fall within the other widget's rectangle.
    // Which of the two is on top, or visible, is not looked at.
    static bool lies(QWidget* under, QWidget* button)
    {
        const QWidget* top = button->window();
        return QRect(under->mapTo(top, QPoint()), under->size()).contains(button->mapTo(top, button->rect().center()));
    }

    // The alert tip showing now, or empty.
    QString shownTip() const
    {
        auto* alert = driver.find<platform::AlertView>();
        return alert ? alert->message() : QString();
    }
};

// Runs the cases one after the other in a single test, each with an app of its own. The opener
// brings a screen to the point where one tap sends; the loop then sets the reply, double-clicks,
// waits long enough for a second request to turn up, and counts. Both clicks aim at the same
// button, even if the first has closed what held it.
TEST_P(DoubleClicksTest, EveryButtonThatSendsSendsOnceOnADoubleClick)
{
    const struct
    {
        const char* name;
        // Called when the case's turn comes and not while the table is built, so an app starts
        // after the previous case's app has gone.
        std::function<Sending()> open;
        // The tip the send ends with; none shows otherwise.
        const char* tip = "";
    } cases[] = {
        {"sell start 立即卖车",
         [this] {
             auto* start = show(new MCSaleCarIndexViewController);
             EXPECT_TRUE(TestDriver::waitUntil([start] { return start->bottomButtonView() != nullptr; }));
             // The default test for an answer waits until the whole client is idle, which would
             // include what the next form loads. This case replaces it with isNetting(), which
             // asks about the start screen alone.
             Sending sending{start->bottomButtonView()->confirmButton(), Endpoint::Main, QStringLiteral("30101")};
             // The form it opens slides in while the second click comes.
             sending.answered = [start] { return !start->isNetting(); };
             return sending;
         }},
        {"offer list 一口价",
         [this] {
             auto* list = new MCPriceDetailedViewController;
             list->setCellCarModel(orderModel(addOrder(QStringLiteral("0"))));
             show(list);
             EXPECT_TRUE(TestDriver::waitUntil([list] { return list->tableView() && list->tableView()->isVisible(); }));
             return Sending{driver.findText(QStringLiteral("一口价")), Endpoint::Main, QStringLiteral("30117")};
         }},
        {"rating popup over the map",
         [this] {
             MCBusinessPriceViewController* detail = offerDetail(addOrder(QStringLiteral("0")));
             detail->tableView()->scrollToRowAtIndexPath(platform::IndexPath::indexPathForRow(1, 0),
                                                         platform::TableView::ScrollPosition::Top, false);
             TestDriver::processEvents();
             driver.tap(detail->tableView()->cellForRowAtIndexPath(platform::IndexPath::indexPathForRow(1, 0)));
             MCStarView* stars = detail->starView();
             EXPECT_TRUE(stars && stars->isVisible());
             driver.tap(stars->stars().at(3));
             // Done after the popup has opened, since the button's position decides how far the
             // list has to scroll.
             bringMapUnder(detail, stars->confirmButton());
             // Confirms the arrangement. With the map elsewhere, a second click could not reach it
             // and an unchanged map would say nothing.
             EXPECT_TRUE(lies(detail->mapView()->mapView(), stars->confirmButton()));
             Sending sending{stars->confirmButton(), Endpoint::Main, QStringLiteral("30116")};
             sending.beneath = mapPlace(detail);
             return sending;
         }},
        {"sell form 立即卖车",
         [this] {
             auto* form = show(new MCCarMessageViewController);
             MCSaleCarInfoView* body = form->saleCarInfoView();
             // The assignment replaces the whole model through the reference, so the two typed
             // fields are filled after it.
             body->saleCarInfoModel() = filledForm();
             fill(body->textField(MCSaleCarInfoView::Mileage), QStringLiteral("3.2"));
             fill(body->textField(MCSaleCarInfoView::Transfer), QStringLiteral("1"));
             return Sending{form->bottomButtonView()->confirmButton(), Endpoint::Main, QStringLiteral("30103")};
         }},
        {"sell photos",
         [this] {
             auto* screen = new MCCarUploadPhotoViewController;
             // The photos go to an order that has been begun but not finished, which the screen
             // must know before it is shown.
             screen->setOrderGUID(unfinishedOrder());
             show(screen);
             QWidget* slot = screen->salePhotoView()->slotView(0);
             // The slots lie under the bar until scrolled above it.
             driver.find<platform::ScrollView>()->scrollRectToVisible(
                 QRectF(slot->mapTo(screen->salePhotoView(), QPoint()), slot->size()).adjusted(0, 0, 0, 80), false);
             takePhoto(slot, Qt::darkCyan);
             return Sending{screen->bottomButtonView()->confirmButton(), Endpoint::Main, QStringLiteral("30104")};
         }},
        {"appraisal 立即评估",
         [this] {
             auto* form = show(new MCEstimateIndexViewController);
             MCEstimateIndexView* body = form->estimateIndexView();
             // Has to be a reference: the values are written into the form's own model in place of
             // using its pickers, and a copy would leave the form empty.
             MMEstimateSubmitModel& request = body->estimateSubmitModel();
             request.carID =
                 devserver::VehicleCatalogue::shared().brands().first().series.first().models.first().number;
             request.licCity = QStringLiteral("陕西 西安");
             // Counted back from today, so the registration date stays in the past whenever the
             // test runs.
             request.licTime = QDate::currentDate().addYears(-2).toString(QStringLiteral("yyyy-MM-dd"));
             fill(body->textField(MCEstimateIndexView::Mileage), QStringLiteral("3.5"));
             return Sending{form->bottomButtonView()->confirmButton(), Endpoint::Main, QStringLiteral("30001")};
         }},
        {"buy form 确认提交",
         [this] {
             auto* form = show(new MCBuyCarInfoViewController);
             MCBuyCarInfoView* body = form->buyCarInfoView();
             MMBuyCarInfoModel& request = body->buyCarInfoModel();
             request.setCarID(QStringLiteral("M-15"));
             request.setCarName(QStringLiteral("大众 朗逸 2015款 1.6L"));
             request.setBuyCity(QStringLiteral("陕西 西安"));
             request.setBuyTime(QStringLiteral("7天之内"));
             fill(body->budgetField(), QStringLiteral("12"));
             return Sending{form->bottomButtonView()->confirmButton(), Endpoint::Main, QStringLiteral("30203")};
         },
         "信息提交成功"},
        {"viewing appointment",
         [this] {
             auto* form = new MCYuyueSeeCarCon;
             form->setCarGUID(devserver::SampleMarket::carsOfCity(QStringLiteral("西安"))
                                  .first()
                                  .value(QStringLiteral("guid"))
                                  .toString());
             show(form);
             driver.tap(form->dayLabel());
             // The date sheet exists only between this tap and its confirmation. The second wait,
             // for null, keeps the tap on the name field from meeting a sheet that is still open.
             TestDriver::waitUntil([form] { return form->dateSheet() != nullptr; });
             form->dateSheet()->setDate(QDate::currentDate().addDays(2));
             driver.tapText(QStringLiteral("确定"));
             TestDriver::waitUntil([form] { return form->dateSheet() == nullptr; });
             fill(form->nameField(), QStringLiteral("张三"));
             return Sending{form->submitButton(), Endpoint::Main, QStringLiteral("30322")};
         }},
        {"car page bargain alert",
         [this] {
             QString car;
             // Stops at the first car whose overview gives "0" under "bargain". If no car did, the
             // last one of the list would be used.
             for (const QVariantMap& row : devserver::SampleMarket::carsOfCity(QStringLiteral("西安"))) {
                 car = row.value(QStringLiteral("guid")).toString();
                 if (devserver::CarDetailServices::overviewOf(car).value(QStringLiteral("bargain")) == "0")
                     break;
             }
             auto* page = new MCCheliangGaikuangCon;
             page->setCarGUID(car);
             show(page);
             TestDriver::waitUntil([page] { return page->hasOverview(); });
             driver.tap(page->seeCar());
             TestDriver::waitUntil([this] { return driver.find<QWAlertView>() != nullptr; });
             auto* alert = driver.find<QWAlertView>();
             driver.type(alert->txtfiled(), QStringLiteral("9999"));
             // The second button of the alert is the one that sends.
             return Sending{alert->buttonArray().at(1), Endpoint::Main, QStringLiteral("30324")};
         }},
        {"bargain", [this] { return priceForm(new MCCutPriceViewController, "30118"); }},
        {"one price", [this] { return priceForm(new MCOnePriceViewController, "30111"); }},
        {"accept price", [this] { return priceForm(new MCAcceptPriceViewController, "30111"); }},
        {"offer acceptance",
         [this] {
             const QString order = addOrder(QStringLiteral("0"));
             MCBusinessPriceViewController* detail = offerDetail(order);
             driver.tapText(QStringLiteral("接受报价"));
             // The question appears some time after the tap. Its button is looked up once it is
             // there, and the map is then scrolled to lie behind it.
             TestDriver::waitUntil([this] { return driver.findText(QStringLiteral("是")) != nullptr; });
             Sending sending{driver.findText(QStringLiteral("是")), Endpoint::Main, QStringLiteral("30119")};
             bringMapUnder(detail, sending.button);
             EXPECT_TRUE(lies(detail->mapView()->mapView(), sending.button));
             sending.beneath = mapPlace(detail);
             return sending;
         }},
        {"comment bar 发表 over the segment bar",
         [this] {
             // The community tab shows to a signed-in user only.
             platform::Screen::setScreenClass(QStringLiteral("4.7"));
             // Does by hand what show() does elsewhere, because the login state and the forum copy
             // have to be set between the start of the app and the push of the screen.
             start();
             AppState::shared()->setLoginState(true);
             linkForum();
             auto* screen = new MCFriendViewController;
             homeNav()->pushViewController(screen, false);
             EXPECT_TRUE(TestDriver::waitUntil([screen] { return !screen->replyArr().isEmpty(); }));
             // The bar belongs to the first topic of the first list, whose cell exists once the
             // wait above has seen the topics arrive.
             auto* cell = qobject_cast<MCFamilyGroupCell*>(
                 screen->listAt(0)->cellForRowAtIndexPath(platform::IndexPath::indexPathForRow(0, 0)));
             driver.tap(cell->replyButton());
             MCReplyInputView* bar = screen->replyInputView();
             // A long comment grows the bar up to the segment bar under the screen's bar.
             driver.paste(static_cast<QTextEdit*>(bar->textView()), QStringLiteral("好车，周末去看看。\n").repeated(30));
             TestDriver::processEvents();
             const QPointer<platform::SegmentedControl> segments = screen->segment();
             EXPECT_TRUE(lies(segments, bar->sendButton()));
             Sending sending{bar->sendButton(), Endpoint::Forum, QStringLiteral("putTopicComment")};
             // A second click falling through the closed bar would switch the segment, so the
             // selected index is what must stay the same.
             sending.beneath = [segments] {
                 return segments ? QString::number(segments->selectedSegmentIndex()) : QString();
             };
             return sending;
         }},
        {"promo redemption",
         [this] {
             auto* screen = show(new MCCashCouponCodeViewController);
             fill(screen->codeField(), QStringLiteral("MC2026"));
             return Sending{driver.findText(QStringLiteral("兑换")), Endpoint::Main, QStringLiteral("30701")};
         },
         "兑换成功"},
        {"new bank card",
         [this] {
             auto* screen = show(new MCAddCardViewController);
             fill(screen->form()->field(MCBandView::CardNumber), QStringLiteral("6228120000005678"));
             fill(screen->form()->field(MCBandView::Holder), QStringLiteral("张三"));
             return Sending{screen->saveButton(), Endpoint::Main, QStringLiteral("30711")};
         }},
        {"promo code creation",
         [this] {
             using Row = MCCreatYHMViewController::Row;
             auto* form = show(new MCCreatYHMViewController);
             const std::pair<Row, QString> rows[] = {
                 {Row::Dealer, QStringLiteral("鸣骋二手车")}, {Row::Title, QStringLiteral("春季购车节")},
                 {Row::Code, QStringLiteral("HD2027")},       {Row::Price, QStringLiteral("50")},
                 {Row::PromoDays, QStringLiteral("30")},      {Row::CodeDays, QStringLiteral("60")},
                 {Row::Limit, QStringLiteral("10")}};
             for (const auto& [row, text] : rows) {
                 // A row further down has to be scrolled into view and laid out before its field
                 // can be tapped and typed into.
                 form->table()->scrollToRowAtIndexPath({0, row}, platform::TableView::ScrollPosition::Middle, false);
                 TestDriver::processEvents();
                 fill(form->field(row), text);
             }
             // The bar's "确定" lies on its right button.
             return Sending{driver.findText(QStringLiteral("确定"))->parentWidget(), Endpoint::Main,
                            QStringLiteral("30702")};
         }},
        {"withdrawal",
         [this] {
             // The card is put on the server before the screen opens, so that it can offer an
             // account to withdraw to. The wait for accountButton() below depends on it.
             serverHas("30711",
                       {{"cardNum", "6210960000000001234"},
                        {"cardType", "储蓄卡"},
                        {"cardHolder", "张三"},
                        {"cardIssuingBank", "西安分行"},
                        {"bankName", "中国邮政储蓄银行"}});
             auto* screen = new MCYiXianController;
             screen->setCurrentCrase(QStringLiteral("100"));
             show(screen);
             TestDriver::waitUntil([screen] { return screen->accountButton() != nullptr; });
             fill(screen->amountField(), QStringLiteral("10"));
             driver.tap(screen->confirmButton());
             // keys() names no field and types into whatever has the focus, so the password sheet
             // has to be open first.
             TestDriver::waitUntil([this] { return driver.find<platform::PayPasswordSheet>() != nullptr; });
             auto* sheet = driver.find<platform::PayPasswordSheet>();
             driver.keys(QString::fromLatin1(kPayPassword));
             return Sending{sheet->confirmButton(), Endpoint::Main, QStringLiteral("30713")};
         }},
        {"pay password change",
         [this] {
             auto* screen = show(new MCChangePayPAssWController);
             // The screen asks three times with the same button: for the old password, the new one
             // and the new one again. The loop answers the first two; the third entry is left
             // typed, so that the double click falls on the step that sends.
             for (const char* digits : {kPayPassword, "246810"}) {
                 driver.keys(QString::fromLatin1(digits));
                 driver.tap(screen->nextButton());
             }
             driver.keys(QStringLiteral("246810"));
             return Sending{screen->nextButton(), Endpoint::Main, QStringLiteral("30716")};
         }},
        {"pay password reset",
         [this] {
             auto* screen = new MCFoePwdTwoViewController;
             // The phone number and the code are handed over as a previous step would do it, and
             // must be there before the screen is shown.
             screen->phoneNum = phone();
             screen->codeMA = QStringLiteral("1234");
             show(screen);
             fill(screen->loginView()->userNameTextField(), QStringLiteral("246810"));
             fill(screen->loginView()->passWordTextField(), QStringLiteral("246810"));
             // The code above was not sent by the server, so its yes is made up. The keyboard is
             // still open from the last field, so the send waits for it to close.
             return Sending{screen->loginView()->loginButton(), Endpoint::Main, QStringLiteral("30718"), true, true};
         }},
        {"pay password reset 验证码",
         [this] {
             auto* screen = show(new MCForgetPWDController);
             EXPECT_EQ(screen->editPasswordView()->telNumber(), phone());
             // Asking for a code needs no code in the field, but typing leaves the keyboard open,
             // which puts the button's tap on the delayed path.
             fill(screen->editPasswordView()->pinCodeTextField(), QStringLiteral("12"));
             return Sending{screen->editPasswordView()->pinCodeButton(), Endpoint::Main, QStringLiteral("30717"), false,
                            true};
         }},
        {"login",
         [this] {
             // Signing in from a screen that asks for it: the form starts empty and logs in by hand only.
             auto* login = new MCLoginViewController;
             login->setIsAdd(true);
             auto* screen = show(login);
             fill(screen->loginView()->userNameTextField(), phone());
             fill(screen->loginView()->passWordTextField(), password());
             return Sending{screen->loginView()->loginButton(), Endpoint::Main, QStringLiteral("90001"), false, true};
         }},
        {"registration",
         [this] {
             auto* screen = show(new MCRegisterViewController);
             MCRegisterView* form = screen->registerView();
             fill(form->telephoneTextField(), QStringLiteral("13900000001"));
             fill(form->pinCodeTextField(), QStringLiteral("1234"));
             fill(form->passwordTextField(), password());
             return Sending{form->confirmButton(), Endpoint::Main, QStringLiteral("90003"), true, true};
         }},
        {"login password reset",
         [this] {
             auto* screen = show(new MCEditPasswordViewController);
             MCEditPasswordView* form = screen->editPasswordView();
             fill(form->telephoneTextField(), phone());
             fill(form->pinCodeTextField(), QStringLiteral("1234"));
             fill(form->passwordTextField(), QStringLiteral("new-pass"));
             return Sending{form->confirmButton(), Endpoint::Main, QStringLiteral("90004"), true, true};
         }},
        {"topic composer", [this] { return composer(new MCPublishController, "putFriendTopic"); }},
        {"guide composer", [this] { return composer(new MCPostViewController, "putNews"); }},
        {"event composer", [this] { return composer(new MCPostHDController, "putNotice"); }},
        {"complaint composer", [this] { return composer(new MCTCPostViewController, "putComplaint"); }},
        {"login on a locked account",
         [this] {
             // Five wrong passwords in a row lock the login; each later one is refused at once.
             for (int i = 0; i < 5; ++i)
                 MainServerForm::post({{"service", "90001"}, {"user", phone()}, {"password", "wrong-pass"}, {"type", "0"}});
             // The lock is in place before the screen opens, set by posts that go straight to the
             // server and not through the app.
             auto* login = new MCLoginViewController;
             login->setIsAdd(true);
             auto* screen = show(login);
             fill(screen->loginView()->userNameTextField(), phone());
             fill(screen->loginView()->passWordTextField(), password());
             // A touch beside the fields closes the keyboard: the button sends at its tap.
             driver.tap(screen->view(), QPoint(screen->view()->width() / 2, screen->view()->height() - 10));
             // Unlike the login case above, sendsLater stays false because the keyboard is closed
             // already. The refused request counts like an accepted one: it may go out once.
             return Sending{screen->loginView()->loginButton(), Endpoint::Main, QStringLiteral("90001")};
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Sending sending = c.open();
        ASSERT_NE(sending.button, nullptr);
        ASSERT_TRUE(sending.button->isEnabled());
        // With 0 the server answers at its own speed; with 600 the reply comes after the second
        // click. A made-up yes is set in both runs, a plain delay just in the slow one.
        const int replyMs = GetParam();
        if (sending.madeUpYes)
            server().setReply(sending.endpoint, sending.key, Reply::success().withDelay(replyMs));
        else if (replyMs > 0)
            server().setReply(sending.endpoint, sending.key, Reply::delay(replyMs));
        // Setting up may have used the same service already. The locked account case, for example,
        // has posted 90001 five times itself, so the count has to start here.
        const int before = received(sending);
        // Both halves are needed: a reply that has left the server may still be on its way through
        // the client, and the second click must come after it was handled.
        const std::function<bool()> answered = sending.answered ? sending.answered : [this] {
            return !server().hasPendingReplies() && platform::HttpClient::exchangesInFlight() == 0;
        };
        // The second click comes while the first one's tap still waits for the keyboard, or once its
        // request has reached the server and, when the server answers at once, its reply was handled.
        QString beneath;
        // Runs between the two clicks. For a delayed send, 300 ms is less than the half second the
        // keyboard takes, so the second click arrives before the first request leaves. Otherwise
        // it waits for the request, and in the quick run for its reply too.
        const auto between = [&] {
            if (sending.sendsLater)
                pause(300);
            else
                EXPECT_TRUE(TestDriver::waitUntil(
                    [&] { return received(sending) > before && (replyMs > 0 || answered()); }));
            // Read after the first click has done its work and before the second, so that a
            // difference later on can come from the second click alone.
            if (sending.beneath)
                beneath = sending.beneath();
        };
        // What follows the first click moves as it does for a person, while the second comes.
        platform::Animation::setEnabled(true);
        // The callback is handed to the driver, which runs it after the first click; the case is
        // over if either click cannot be made.
        ASSERT_TRUE(driver.doubleTap(sending.button, between));
        if (sending.beneath) {
            EXPECT_EQ(sending.beneath(), beneath);
        }
        // Where the tap waits for the keyboard, the callback did not wait for the request, so this
        // is the first point at which the send is certain.
        ASSERT_TRUE(TestDriver::waitUntil([&] { return received(sending) > before; }));
        // Long enough for what a second click would have set going, its screen's check delay included.
        ASSERT_TRUE(waitUntilSettled());
        // The first settling finishes the first request. The pause of 700 ms outlasts the half
        // second for which a second tap could be held back, and the settling after it lets such a
        // request arrive and be counted.
        pause(700);
        ASSERT_TRUE(waitUntilSettled());
        // A difference of 0 would mean that the double click was swallowed, and 2 that both clicks
        // sent.
        EXPECT_EQ(received(sending) - before, 1);
        // Also catches a second send that the count alone describes poorly: a tip other than the
        // expected one, or one where none is due, fails the case.
        EXPECT_EQ(shownTip(), QString::fromUtf8(c.tip));
        // Turned off again so that the next case opens its screen without waiting for animations.
        platform::Animation::setEnabled(false);
        // Some services serve two cases, such as 30111 and 90001; a reply left over from one would
        // be given to the other.
        server().clearReplies();
        // The delegate goes before the application it was set on, the same order as in the
        // fixtures' own teardown, and the events after it finish what the two leave queued.
        m_delegate.reset();
        m_app.reset();
        TestDriver::processEvents();
    }
}

// The two values are reply delays in milliseconds. 600 is twice the pause between the clicks of a
// delayed send, so there too the slow reply is still to come at the second click.
INSTANTIATE_TEST_SUITE_P(ReplyTimes, DoubleClicksTest, ::testing::Values(0, 600),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 0 ? std::string("QuickReplies") : std::string("SlowReplies");
                         });

} // namespace
