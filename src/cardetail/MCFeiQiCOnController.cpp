/*
 * Fetches a car's instalment figures and lays them out as a banner, a box for down payment and
 * loan, a three-column plan and three notes. viewWillAppear and retry both go through requestInfo,
 * whose success stores the reply in m_infoDict and then lets createContent rebuild the whole body
 * from it. A failure keeps the stored figures and earlier content and puts the retry button on
 * top. m_payGuid has to be set before the page appears, since the request carries it.
 */
#include "cardetail/MCFeiQiCOnController.h"

#include "cardetail/CarDetailRequest.h"
#include "common/AttributedText.h"
#include "common/ComponentFactory.h"
#include "net/TRQHttpApi.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "platform/View.h"

namespace {

const QColor kAmount(236, 117, 38);
const QColor kGrey(160, 160, 160);
const QColor kFigure(238, 136, 73);
const QColor kBoxLine(233, 232, 230);
const QColor kPlanLine(237, 237, 236);
const QString kDefaultRate = QStringLiteral("4.7");

platform::Label* label(const QRectF& frame, const QColor& colour, const QFont& font, const QString& text,
                       QWidget* superView, Qt::Alignment alignment = Qt::AlignCenter)
{
    return ComponentFactory::labelWithFrame(frame, colour, alignment, font, text, superView);
}

platform::View* box(const QRectF& frame, QWidget* superView)
{
    platform::View* view = ComponentFactory::viewWithFrame(frame, superView);
    view->setBackgroundColor(Qt::white);
    return view;
}

void rule(const QRectF& frame, const QColor& colour, QWidget* superView)
{
    ComponentFactory::viewWithFrame(frame, superView)->setBackgroundColor(colour);
}

// A note whose figures are coloured.
void note(const QRectF& frame, const QString& text, const QStringList& figures, QWidget* superView)
{
    platform::Label* view = label(frame, kGrey, platform::Font::system(16), QString(), superView,
                                  Qt::AlignLeft | Qt::AlignVCenter);
    AttributedText styled(text);
    // The search resumes after the last figure found, so with "--" given twice the second match is
    // the second occurrence, not the first again. The figures therefore have to be listed in the
    // order they appear in the text.
    qsizetype from = 0;
    for (const QString& figure : figures) {
        const qsizetype at = text.indexOf(figure, from);
        // indexOf finds an empty string right at the start position, so an empty figure needs its
        // own check.
        if (at < 0 || figure.isEmpty())
            continue;
        styled.addColor(int(at), int(figure.size()), kFigure);
        from = at + figure.size();
    }
    styled.applyTo(view);
}

} // namespace

MCFeiQiCOnController::MCFeiQiCOnController(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

// Defined here, where TRQHttpApi is complete, because unique_ptr needs the full type to delete it.
MCFeiQiCOnController::~MCFeiQiCOnController() = default;

void MCFeiQiCOnController::setButtonString()
{
    MCNavBaseViewController::setButtonString();
    titleString = QStringLiteral("分期付款");
}

void MCFeiQiCOnController::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    // The order matches values in createContent, which pairs titles and values by index.
    m_titleArr = {QStringLiteral("期数"), QStringLiteral("月供"), QStringLiteral("利息")};
}

void MCFeiQiCOnController::viewWillAppear(bool animated)
{
    MCNavBaseViewController::viewWillAppear(animated);
    requestInfo();
}

void MCFeiQiCOnController::retry()
{
    requestInfo();
}

void MCFeiQiCOnController::requestInfo()
{
    if (!m_httpApi)
        m_httpApi = std::make_unique<TRQHttpApi>();
    CarDetailRequest::post(
        *m_httpApi, {{QStringLiteral("service"), QStringLiteral("30325")}, {QStringLiteral("guid"), m_payGuid}}, this,
        [this](const QVariantMap& reply) {
            m_infoDict = reply;
            hideHUD(true, 0);
            failedButton->hide();
            createContent();
        },
        [this](const QString& text) {
            showErrorHUD(text);
            failedButton->show();
            failedButton->raise();
        });
}

MCFeiQiCOnController::Split MCFeiQiCOnController::downPaymentSplit(const QString& firstpayment, const QString& loan,
                                                                   const QString& interest)
{
    // Figures are read at single precision, as the server's texts were meant to be read.
    const double first = double(firstpayment.toFloat());
    // The loan comes in 万元 and the interest in 元, so the loan is multiplied by 10000 to put both
    // in 元.
    const double principal = double(loan.toFloat()) * 10000;
    const double charged = double(interest.toFloat());
    // Text that is not a number reads as 0, so a reply without loan and interest also ends here
    // instead of dividing by zero.
    if (principal + charged == 0)
        return {QStringLiteral("--"), QStringLiteral("--")};
    // The down payment is divided in the ratio of loan to interest. With 3, 7 and 5000, 70000 /
    // 75000 * 3 * 10000 gives "28000.000" 元, so the car gets "2.800" and the interest the
    // remaining "0.200". The rounded text is read back at single precision, and leaving out that
    // step can change the last digit shown.
    const QString whole = QString::asprintf("%.03f", principal / (principal + charged) * first * 10000);
    const double carPrice = double(whole.toFloat()) / 10000;
    return {QString::asprintf("%.03f", carPrice), QString::asprintf("%.03f", first - carPrice)};
}

void MCFeiQiCOnController::createContent()
{
    const qreal W = platform::Screen::main().width();
    const auto text = [this](const char* key) { return m_infoDict.value(QString::fromLatin1(key)).toString(); };
    // The old body is hidden at once because deleteLater frees it only after control returns to
    // the event loop.
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = ComponentFactory::viewWithFrame(QRectF(0, 64, W, platform::Screen::main().height() - 64), view());

    // The banner keeps a ratio of 640 to 253: on a 320 wide screen it is 126.5 high, and
    // everything below is placed from that height.
    const qreal bannerHeight = W / 640 * 253;
    ComponentFactory::imageViewWithFrame(QRectF(0, 0, W, bannerHeight),
                                         platform::Image::named(QStringLiteral("广告图"), QSizeF(W, bannerHeight)),
                                         m_content);

    platform::View* figures = box(QRectF(0, bannerHeight, W, 90), m_content);
    // At a width of 320 k is 79.5, so the columns start at 40 and 199.5 with the line between them
    // at 159.5.
    const qreal k = (W - 161) / 2;
    const QFont amount = platform::Font::boldSystem(28);
    const QFont caption = platform::Font::system(14);
    label(QRectF(40, 20, k, 30), kAmount, amount, text("firstpayment"), figures);
    label(QRectF(40, 60, k, 20), kGrey, caption, QStringLiteral("首付  (万元)"), figures);
    rule(QRectF(40 + k + 40, 20, 1, 50), kBoxLine, figures);
    label(QRectF(40 + k + 80, 20, k, 30), kAmount, amount, text("loan"), figures);
    label(QRectF(40 + k + 80, 60, k, 20), kGrey, caption, QStringLiteral("贷款  (万元)"), figures);

    const qreal planTop = bannerHeight + 90 + 20;
    platform::View* plan = box(QRectF(0, planTop, W, 150), m_content);
    label(QRectF(0, 0, W, 40), Qt::black, platform::Font::system(16), QStringLiteral("贷款方案"), plan);
    const qreal c = (W - 2) / 3;
    const QStringList values = {QStringLiteral("%1期").arg(text("times")),
                                QStringLiteral("%1元").arg(text("monthpayment")),
                                QStringLiteral("%1元").arg(text("interest"))};
    for (int i = 0; i < 3; ++i) {
        label(QRectF(i * c, 40, c, 55), kGrey, platform::Font::system(15), m_titleArr.value(i), plan);
        label(QRectF(i * c, 95, c, 55), Qt::black, platform::Font::system(16), values.at(i), plan);
    }
    rule(QRectF(c, 40, 1, 110), kPlanLine, plan);
    rule(QRectF(2 * c, 40, 1, 110), kPlanLine, plan);
    rule(QRectF(0, 39, W, 1), kPlanLine, plan);
    rule(QRectF(0, 94, W, 1), kPlanLine, plan);

    const Split split = downPaymentSplit(text("firstpayment"), text("loan"), text("interest"));
    QString rate = text("interestRate");
    // The percent sign is added after the default is chosen, so interestRate is expected without
    // one: "4.7" becomes "4.7%".
    if (rate.isEmpty())
        rate = kDefaultRate;
    rate += QLatin1Char('%');
    const qreal noteTop = planTop + 150 + 20;
    note(QRectF(30, noteTop, W - 60, 20),
         QStringLiteral("1.首付款已含车款%1万元,利息%2万元;").arg(split.carPrice, split.interest),
         {split.carPrice, split.interest}, m_content);
    note(QRectF(30, noteTop + 25, W - 60, 20), QStringLiteral("2.超低费率年化仅%1;").arg(rate), {rate}, m_content);
    note(QRectF(30, noteTop + 50, W - 60, 20), QStringLiteral("3.申请流程及提供资料请到店内咨询;"), {}, m_content);
    // Qt leaves a child added to an already visible parent hidden until it is shown explicitly.
    m_content->show();
    failedButton->raise();
}
