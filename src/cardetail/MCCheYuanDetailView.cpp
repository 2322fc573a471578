/*
 * Builds a car's detail page in one pass from a single dictionary. createUIwithDict() stacks the
 * photos, the price block and the titled sections, placing each from the lower edge of the one
 * before, and returns the height of the whole. A second call discards the old content and starts
 * again, stopping the sliding dealer line first. Taps are passed on to the delegate through
 * liveDelegate(), which gives null once a delegate that is a QObject has been destroyed.
 */
#include "cardetail/MCCheYuanDetailView.h"

#include "cardetail/InspectionReport.h"
#include "common/AttributedText.h"
#include "common/ComponentFactory.h"
#include "common/StringAdditions.h"
#include "net/ServerConfig.h"
#include "platform/Animation.h"
#include "platform/Button.h"
#include "platform/FocusImageFrame.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Screen.h"

#include <QFontMetricsF>
#include <QUrl>
#include <QVariantAnimation>

#include <cmath>

namespace {

const QColor kOrange(255, 123, 50);
const QColor kText(0, 0, 0, 204);
const QColor kLightGrey(170, 170, 170);
const QColor kFaintText(170, 170, 170, 204);
const QColor kDivider(234, 234, 233);
const QColor kGridLine(245, 245, 244);
const QColor kInstalmentGrey(135, 135, 135, 204);
const QColor kInspector(135, 156, 251);

constexpr qreal kPhotoHeight = 190;
constexpr qreal kCellHeight = 40;
constexpr int kScrollSeconds = 5;

QString textOf(const QVariantMap& dict, const char* key)
{
    // A missing key gives an empty text, so callers need no test of their own.
    return dict.value(QString::fromLatin1(key)).toString();
}

// The text, or the default when it is missing or empty.
QString orDefault(const QVariantMap& dict, const char* key, const QString& fallback)
{
    const QString value = textOf(dict, key);
    return value.isEmpty() ? fallback : value;
}

// The integer part of a price text; 0 for one that is missing, no number, negative or beyond any price
// (the integer must hold it, and the difference of two).
int wholePart(const QString& price)
{
    bool ok = false;
    const double value = price.trimmed().toDouble(&ok);
    constexpr double kBeyond = 1e9;
    // "12.8" gives 12 and "abc" gives 0. The range is tested before the cast, because converting a
    // double that an int cannot hold is undefined; NaN fails the first comparison.
    return ok && value >= 0 && value < kBeyond ? int(value) : 0;
}

platform::Label* label(const QRectF& frame, const QColor& colour, Qt::Alignment alignment, const QFont& font,
                       const QString& text, QWidget* superView)
{
    return ComponentFactory::labelWithFrame(frame, colour, alignment, font, text, superView);
}

platform::View* divider(const QRectF& frame, QWidget* superView)
{
    platform::View* line = ComponentFactory::viewWithFrame(frame, superView);
    line->setBackgroundColor(kDivider);
    return line;
}

platform::ImageView* centredImage(const QRectF& frame, const QString& name, QWidget* superView)
{
    platform::ImageView* view = ComponentFactory::imageViewWithFrame(frame, platform::Image::named(name), superView);
    view->setContentMode(platform::ImageView::ContentMode::Center);
    return view;
}

} // namespace

MCCheYuanDetailView::MCCheYuanDetailView(const QRectF& frame, QWidget* parent)
    : platform::View(parent)
{
    setGeometry(frame.toRect());
}

MCCheYuanDetailViewDelegate* MCCheYuanDetailView::delegate() const
{
    return liveDelegate();
}

void MCCheYuanDetailView::setDelegate(MCCheYuanDetailViewDelegate* delegate)
{
    m_delegate = delegate;
    // The delegate type is a plain interface, so the cast finds out whether the object behind it
    // is a QObject as well. The flag keeps that answer: a null m_delegateObject can then be told
    // apart from a delegate that never was a QObject.
    m_delegateObject = dynamic_cast<QObject*>(delegate);
    m_delegateIsObject = m_delegateObject != nullptr;
}

MCCheYuanDetailViewDelegate* MCCheYuanDetailView::liveDelegate() const
{
    // A delegate that is no QObject cannot be followed and is returned as it stands, so its owner
    // has to reset it here before destroying it.
    return m_delegateIsObject && !m_delegateObject ? nullptr : m_delegate;
}

// The result's order is the order of the carousel: the otherImage list, the single photos in the
// fixed order below, then the carImage list. Empty paths are dropped, and a path that occurs twice
// stays twice.
QStringList MCCheYuanDetailView::photoPaths(const QVariantMap& dict)
{
    QStringList paths;
    auto addList = [&](const char* key) {
        const QVariant list = dict.value(QString::fromLatin1(key));
        // A missing key or a single text under it is not a list and adds nothing.
        if (list.typeId() != QMetaType::QVariantList)
            return;
        for (const QVariant& path : list.toList()) {
            if (!path.toString().isEmpty())
                paths.append(path.toString());
        }
    };
    addList("otherImage");
    for (const char* key : {"lic3", "left45", "lic2", "lic1", "center", "right45", "driverLic", "top"}) {
        const QString path = textOf(dict, key);
        if (!path.isEmpty())
            paths.append(path);
    }
    addList("carImage");
    return paths;
}

double MCCheYuanDetailView::createUIwithDict(const QVariantMap& dict)
{
    // A new build takes the place of the one before.
    if (m_scrolling)
        m_scrolling->stop();
    if (m_content) {
        m_content->hide();
        // The rebuild may be running inside the handler of a button in this content, so it must
        // not be deleted at once. Hiding it takes it off the screen until the deletion happens.
        m_content->deleteLater();
    }
    const qreal W = platform::Screen::main().width();
    // Starts without height, because the total is known only when the last section stands; it is
    // resized at the end.
    m_content = ComponentFactory::viewWithFrame(QRectF(0, 0, W, 0), this);

    buildPhotos(dict);
    const qreal priceBottom = buildPriceBlock(dict, kPhotoHeight);

    // These names and values fill two grids, the overview and the guarantee section.
    const QStringList names = {QStringLiteral("上牌时间"), QStringLiteral("行驶里程"), QStringLiteral("排放标准"),
                               QStringLiteral("归属地")};
    const QStringList values = {textOf(dict, "licencetime"),
                                QStringLiteral("%1万公里").arg(textOf(dict, "driverangeinfo")),
                                textOf(dict, "effluent"), textOf(dict, "address")};

    // 车辆概述
    viewHight = 10 + 20 + 10 + 2 * kCellHeight + 15;
    // The section is 10 + 20 + 10 + 2 * 40 + 15 = 135 high. Four names with their values make
    // eight cells, which is two grid rows.
    QWidget* overview = section(priceBottom + 15, viewHight, QStringLiteral("车辆概述"), 10, 6, false);
    buildGrid(overview, 36, names, values);

    // 质量保证
    viewHight = 82 + 2 * kCellHeight + 15;
    // QRect::bottom() is y + height - 1, hence the + 1 before the gap: a section at 300 that is
    // 135 high has bottom() 434, so the next starts at 435 + 20 = 455.
    QWidget* guarantee = section(overview->geometry().bottom() + 1 + 20, viewHight, QStringLiteral("质量保证"), 10, 6,
                                 false);
    divider(QRectF(0, 31, W, 1), guarantee);
    m_shangjiaGaishu = label(
        QRectF(50, 48, W - 100, 20), kText, Qt::AlignLeft | Qt::AlignVCenter, platform::Font::system(16),
        QStringLiteral("本产品由 \"%1\" 检测并提供质保").arg(textOf(dict, "businessname")), guarantee);
    m_guaranteeButton = ComponentFactory::buttonWithType(
        platform::Button::Type::Custom, QRectF(50, 48, W - 100, 20), this,
        [this](platform::Button*) { bussnessInfo(); }, guarantee);
    // Both white boxes are made after the dealer line and so lie over it, hiding its ends while it
    // slides.
    platform::View* leftBox = ComponentFactory::viewWithFrame(QRectF(0, 42, 40, 30), guarantee);
    leftBox->setBackgroundColor(Qt::white);
    ComponentFactory::imageViewWithFrame(QRectF(5, 0, 30, 30),
                                         platform::Image::named(QStringLiteral("质量保证"), QSizeF(30, 30)), leftBox);
    platform::View* rightBox = ComponentFactory::viewWithFrame(QRectF(W - 35, 42, 60, 30), guarantee);
    rightBox->setBackgroundColor(Qt::white);
    // The 60-point frame starts 15 outside the box on both axes, so the arrow's middle falls at
    // 15, 15 in the box, which is W - 20 on the screen.
    centredImage(QRectF(-15, -15, 60, 60), QStringLiteral("展开"), rightBox);
    // The tap lies under the boxes' ends but above the text.
    m_guaranteeButton->raise();
    buildGrid(guarantee, 82, names, values);
    // Must follow the creation of the dealer line, whose text and font decide whether it has to
    // slide.
    startAnimationIfNeeded();

    // 使用情况
    const QVariantMap use = dict.value(QStringLiteral("useInfo")).toMap();
    // These two treat a missing key differently from an empty value. For "useful" a value that is
    // present and either "0" or empty reads 非营运, and anything else, a missing key included, reads
    // 营运. For "maintenance" only "0" reads 非正规保养.
    const QVariant useful = use.value(QStringLiteral("useful"));
    const QVariant maintenance = use.value(QStringLiteral("maintenance"));
    // Six names make twelve cells and so three rows: 30 + 120 + 15 = 165.
    viewHight = 30 + 3 * kCellHeight + 15;
    QWidget* usage = section(guarantee->geometry().bottom() + 1 + 20, viewHight, QStringLiteral("使用情况"), 7, 4,
                             false);
    buildGrid(usage, 30,
              {QStringLiteral("年检到期"), QStringLiteral("交抢险"), QStringLiteral("商业险"),
               QStringLiteral("过户次数"), QStringLiteral("使用性质"), QStringLiteral("保养情况")},
              {textOf(use, "yearly"), textOf(use, "insurancetime"), textOf(use, "businessinsurancetime"),
               QStringLiteral("%1次").arg(textOf(use, "transfercount")),
               useful.isValid() && (useful.toString() == QLatin1String("0") || useful.toString().isEmpty())
                   ? QStringLiteral("非营运")
                   : QStringLiteral("营运"),
               maintenance.isValid() && maintenance.toString() == QLatin1String("0") ? QStringLiteral("非正规保养")
                                                                                     : QStringLiteral("正规保养")});

    // 检测情况, then the title bar of the similar cars.
    const qreal inspectionBottom = buildInspection(dict, usage->geometry().bottom() + 1 + 15);
    QWidget* similar = section(inspectionBottom + 15, 30, QStringLiteral("相似车源推荐"), 10, 6, true);
    // Nothing follows this bar in the content, so its lower edge is the height of the page.
    const qreal height = similar->geometry().bottom() + 1;
    m_content->resize(int(W), int(height));
    m_content->show();
    return height;
}

// Makes the white box with its orange mark and title and returns it to be filled. The y is in the
// content's coordinates, while what the caller adds is placed in the section's own. The height may
// be 0 if the caller resizes the box once its contents are known, as buildInspection() does.
QWidget* MCCheYuanDetailView::section(qreal y, qreal height, const QString& title, qreal markerY, qreal titleY,
                                      bool defaultFont)
{
    const qreal W = platform::Screen::main().width();
    platform::View* view = ComponentFactory::viewWithFrame(QRectF(0, y, W, height), m_content);
    view->setBackgroundColor(Qt::white);
    ComponentFactory::viewWithFrame(QRectF(10, markerY, 5, 13), view)->setBackgroundColor(kOrange);
    label(QRectF(25, titleY, W - 35, 20), kLightGrey, Qt::AlignLeft | Qt::AlignVCenter,
          defaultFont ? platform::Font::system(17) : platform::Font::system(16), title, view);
    return view;
}

void MCCheYuanDetailView::buildPhotos(const QVariantMap& dict)
{
    const qreal W = platform::Screen::main().width();
    const QStringList paths = photoPaths(dict);
    if (paths.isEmpty()) {
        ComponentFactory::imageViewWithFrame(QRectF(0, 0, W, kPhotoHeight),
                                             platform::Image::named(QStringLiteral("占位图"), QSizeF(W, kPhotoHeight)),
                                             m_content);
        // The placeholder takes the same height as the carousel, so the price block starts at the
        // same place with or without photos.
        return;
    }
    const QPixmap placeholder = platform::Image::named(QStringLiteral("占位图"), QSizeF(W, kPhotoHeight));
    QList<platform::FocusImageItem> items;
    // Three photos get the captions "1/3", "2/3" and "3/3", while the last field counts from 0.
    // The paths are joined straight to the base address, so they must be relative to it.
    for (int i = 0; i < paths.size(); ++i)
        items.append({QStringLiteral("%1/%2").arg(i + 1).arg(paths.size()), placeholder,
                      QUrl(ServerConfig::imageBaseUrl() + paths.at(i)), i});
    auto* carousel = new platform::FocusImageFrame(QRect(-2, 0, int(W) + 4, int(kPhotoHeight)), this, items, m_content);
    carousel->show();
}

// Positions inside are the block's own; the result is the block's lower edge in the content's
// coordinates, where the next section is placed.
qreal MCCheYuanDetailView::buildPriceBlock(const QVariantMap& dict, qreal top)
{
    const qreal W = platform::Screen::main().width();
    platform::View* block = ComponentFactory::viewWithFrame(QRectF(0, top, W, 0), m_content);
    block->setBackgroundColor(Qt::white);

    label(QRectF(13, 20, W - 13, 20), kText, Qt::AlignLeft | Qt::AlignVCenter, platform::Font::system(16),
          textOf(dict, "title"), block);

    // Both prices lose their decimals before the difference is taken: 12.8 now and 20.5 new show
    // as 12, 20 and a saving of 8.
    const int now = wholePart(textOf(dict, "nowprice"));
    const int fresh = wholePart(textOf(dict, "newprice"));
    const QFont priceFont = platform::Font::boldSystem(35);
    const QString price = QStringLiteral("%1 万").arg(now);
    // Rounded up so that the last glyph is not cut. The two lines beside the price are placed from
    // this width: a price 100 wide puts them at 130.
    const qreal priceWidth = std::ceil(QFontMetricsF(priceFont).horizontalAdvance(price));
    const qreal priceTop = 40 + 20;
    label(QRectF(10, priceTop, priceWidth, 35), kOrange, Qt::AlignCenter, priceFont, price, block);
    const qreal beside = 10 + priceWidth + 20;
    label(QRectF(beside, priceTop, 80, 15), kOrange, Qt::AlignLeft | Qt::AlignVCenter, platform::Font::system(14),
          QStringLiteral("省%1万").arg(fresh - now), block);
    label(QRectF(beside, priceTop + 20, 100, 15), kLightGrey, Qt::AlignLeft | Qt::AlignVCenter,
          platform::Font::system(14), QStringLiteral("新车售价%1万").arg(fresh), block);

    const QFont small = platform::Font::system(12);
    ComponentFactory::imageViewWithFrame(QRectF(W - 60, 40 + 17, 16, 14),
                                         platform::Image::named(QStringLiteral("关注"), QSizeF(16, 14)), block);
    // Only a missing or empty count takes the default; a count of 0 is shown as 0.
    label(QRectF(W - 73, 40 + 17 + 14 + 5, 50, 15), kText, Qt::AlignCenter, small,
          QStringLiteral("%1 次").arg(orDefault(dict, "attentioncount", QStringLiteral("30"))), block);
    ComponentFactory::imageViewWithFrame(QRectF(W - 110, 40 + 19, 18.5, 9),
                                         platform::Image::named(QStringLiteral("浏览"), QSizeF(18.5, 9)), block);
    const qreal viewsTop = 40 + 19 + 9 + 8;
    label(QRectF(W - 122, viewsTop, 50, 15), kText, Qt::AlignCenter, small,
          QStringLiteral("%1 次").arg(orDefault(dict, "browsecount", QStringLiteral("50"))), block);

    // The divider goes under whichever column reaches lower: views end at 76 + 15 = 91 and the
    // price at 60 + 35 = 95, so the line lies at 95 + 20 = 115.
    const qreal line = std::max(viewsTop + 15, priceTop + 35) + 20;
    divider(QRectF(0, line, W, 1), block);
    label(QRectF(10, line + 12, 50, 20), kText, Qt::AlignLeft | Qt::AlignVCenter, platform::Font::system(14),
          QStringLiteral("分期:"), block);
    const QString first = textOf(dict, "firstpayment");
    const QString monthly = orDefault(dict, "monthpayment", QStringLiteral("0.0"));
    // The line is 20 high at y + 10 under the divider; its 22-point figures need a taller box about
    // the same middle, and on a narrow screen smaller type, so that it shows whole.
    const QRectF instalmentFrame(60, line + 5, W - 110, 30);
    const QString head = QStringLiteral("首付 ");
    const QString middle = QStringLiteral(" 万 , 月供 ");
    const QString tail = QStringLiteral(" 元");
    // Measures the line at a given scale with the same pieces and the same whole font sizes that
    // are used below; a scale of 0.95 gives sizes 17 and 20.
    auto widthAt = [&](qreal scale) {
        const QFontMetricsF plain(platform::Font::system(int(18 * scale)));
        const QFontMetricsF figure(platform::Font::system(int(22 * scale)));
        return plain.horizontalAdvance(head + middle + tail) + figure.horizontalAdvance(first + monthly);
    };
    qreal scale = 1;
    // Shrinks in steps of 0.05 until the line fits, but stops at about 0.6, where the sizes are 10
    // and 13, even if it is still too wide.
    while (scale > 0.6 && widthAt(scale) > instalmentFrame.width())
        scale -= 0.05;
    platform::Label* instalment = label(instalmentFrame, kInstalmentGrey, Qt::AlignRight | Qt::AlignVCenter,
                                        platform::Font::system(int(18 * scale)), QString(), block);
    AttributedText line1(head + first + middle + monthly + tail);
    const QFont figures = platform::Font::system(int(22 * scale));
    line1.addColor(int(head.size()), int(first.size()), kText);
    line1.addFont(int(head.size()), int(first.size()), figures);
    // The ranges count characters of the joined text. With a first payment of "3.5" the head takes
    // 3 and the middle 8, so the monthly figure starts at 3 + 3 + 8 = 14. A change to the wording
    // keeps working because the lengths are taken from the pieces.
    const int monthlyAt = int(head.size() + first.size() + middle.size());
    line1.addColor(monthlyAt, int(monthly.size()), kText);
    line1.addFont(monthlyAt, int(monthly.size()), figures);
    line1.applyTo(instalment);
    centredImage(QRectF(W - 50, line + 1 - 10, 60, 60), QStringLiteral("展开"), block);
    // Made last, so it lies over the text and the arrow and takes taps across the whole width of
    // the line.
    m_instalmentButton = ComponentFactory::buttonWithType(
        platform::Button::Type::Custom, QRectF(0, line + 1, W, 40), this, [this](platform::Button*) { FenqiClick(); },
        block);

    // With the divider at 115 this gives 160, so a block that starts under the photos at 190 ends
    // at 350.
    const qreal height = line + 10 + 20 + 15;
    block->resize(int(W), int(height));
    return top + height;
}

// Lays names and values out in turn, four cells and so two pairs to a row, starting at top in the
// parent's coordinates. A missing value leaves its cell empty. The caller has to reserve the
// height of the rows, as the parent is not resized here.
void MCCheYuanDetailView::buildGrid(QWidget* parent, qreal top, const QStringList& names, const QStringList& values)
{
    const qreal W = platform::Screen::main().width();
    const qreal c = (W - 5) / 4;
    const int cells = int(names.size()) * 2;
    // Rounds up, so three names, which make six cells, get two rows.
    const int rows = (cells + 3) / 4;
    // Even cells hold names and odd ones values: cell 5 is the value of pair 2, in the second
    // column of the second row. Values take 5 points from the name on their left, so with c = 80 a
    // name is 75 wide and a value 85.
    for (int k = 0; k < cells; ++k) {
        const qreal x = (k % 4) * c;
        const qreal y = top + (k / 4) * kCellHeight;
        if (k % 2 == 0)
            label(QRectF(x, y, c - 5, kCellHeight), kFaintText, Qt::AlignCenter, platform::Font::system(16),
                  names.at(k / 2), parent);
        else
            label(QRectF(x - 5, y, c + 5, kCellHeight), kText, Qt::AlignCenter, platform::Font::system(15),
                  values.value(k / 2), parent);
    }
    auto line = [parent](const QRectF& frame) {
        ComponentFactory::viewWithFrame(frame, parent)->setBackgroundColor(kGridLine);
    };
    // One line more than there are rows, to close the grid at top and bottom. Each is 2 thick and
    // starts 1 above the row's edge, so it is centred on it.
    for (int r = 0; r <= rows; ++r)
        line(QRectF(0, top + r * kCellHeight - 1, W, 2));
    // The lines are centred on the real borders of the cells: at c - 5 and 3c - 5, where a widened
    // value begins, and at 2c between the pairs.
    for (const qreal x : {c - 6, 2 * c - 1, 3 * c - 6})
        line(QRectF(x, top, 2, rows * kCellHeight));
}

qreal MCCheYuanDetailView::buildInspection(const QVariantMap& dict, qreal top)
{
    const qreal W = platform::Screen::main().width();
    // The height depends on how long the description is, so the section starts at 0 and is resized
    // at the end.
    QWidget* view = section(top, 0, QStringLiteral("检测情况"), 7, 6, true);
    const QVariantMap checkinfo = dict.value(QStringLiteral("checkinfo")).toMap();

    ComponentFactory::imageViewWithFrame(QRectF(10, 26 + 5, 30, 30),
                                         platform::Image::named(QStringLiteral("检测"), QSizeF(30, 30)), view);
    const QString who = QStringLiteral("%1评估师-%2")
                            .arg(orDefault(checkinfo, "level", QStringLiteral("五级")), textOf(checkinfo, "checker"));
    const QString prefix = QStringLiteral("本车由: ");
    platform::Label* inspector = label(QRectF(50, 26 + 10, W - 50, 20), kText, Qt::AlignLeft | Qt::AlignVCenter,
                                       platform::Font::system(15), QString(), view);
    AttributedText line(prefix + who + QStringLiteral(" 检测"));
    line.addColor(int(prefix.size()), int(who.size()), kInspector);
    line.applyTo(inspector);

    const QFont descriptionFont = platform::Font::system(13);
    const QString description = textOf(dict, "description");
    // The measured height moves everything below it: a description 48 high puts the divider at 66
    // + 48 + 15 = 129 and the first summary row at 140.
    const QSizeF described = StringAdditions::measureTextSize(description, descriptionFont, W - 20);
    platform::Label* text = label(QRectF(QPointF(10, 56 + 10), described), kLightGrey, Qt::AlignLeft | Qt::AlignTop,
                                  descriptionFont, description, view);
    // The frame was measured for wrapped text, so the label must be free to use as many lines as
    // that takes.
    text->setNumberOfLines(0);
    const qreal line2 = 66 + described.height() + 15;
    divider(QRectF(0, line2, W, 1), view);

    qreal y = line2 + 1 + 10;
    // The same index picks the row's text and its count of failures, so both InspectionReport
    // calls have to agree on the order of the lines.
    for (int i = 0; i < InspectionReport::kSummaryLines; ++i) {
        platform::View* row = ComponentFactory::viewWithFrame(QRectF(0, y, W, 40), view);
        label(QRectF(20, 10, i == 1 ? 170 : 150, 30), kText, Qt::AlignLeft | Qt::AlignVCenter,
              platform::Font::system(15), InspectionReport::summaryLine(checkinfo, i), row);
        const bool passed = InspectionReport::failures(checkinfo, i) == 0;
        // The failure mark is narrow and tall, 4 by 15, against 15 by 9.6 for the passed one, so
        // each has its own place. In the first row the failure mark stands 6 points further left.
        // The picture is asked for at the size of this frame.
        const QRectF mark = passed ? QRectF(W - 32, 15, 15, 9.6) : QRectF(i == 0 ? W - 30 : W - 24, 12.5, 4, 15);
        ComponentFactory::imageViewWithFrame(
            mark,
            platform::Image::named(passed ? QStringLiteral("检测通过") : QStringLiteral("检测不通过"), mark.size()),
            row);
        y += 40;
    }
    divider(QRectF(0, y + 18, W, 1), view);
    m_reportButton = ComponentFactory::buttonWithType(
        platform::Button::Type::Custom, QRectF(0, y + 23, W, 40), this, 0, [this](platform::Button*) { seeReport(); },
        QStringLiteral("查看详细报告"), kText, platform::Font::system(16), view);
    // After the loop y is the lower edge of the last row; the button starts 23 below it and leaves
    // 5 under itself.
    const qreal height = y + 23 + 40 + 5;
    view->resize(int(W), int(height));
    return top + height;
}

// Measures the dealer line against the space between the two white boxes. A line that fits is set
// still at x = 50; a longer one gets its full width and slides left until its end shows, then
// back.
void MCCheYuanDetailView::startAnimationIfNeeded()
{
    // An animation left from an earlier run has to stop first, or two would move the line at once.
    if (m_scrolling) {
        m_scrolling->stop();
        m_scrolling->deleteLater();
    }
    platform::Label* line = m_shangjiaGaishu;
    if (!line)
        return;
    const qreal W = platform::Screen::main().width();
    const qreal textWidth = std::ceil(QFontMetricsF(line->font()).horizontalAdvance(line->text()));
    // From x = 50 to W - 40, which stays 5 clear of the right box. With W = 375 the room is 285,
    // so a text 345 wide has an excess of 60 and slides from 50 to -10, where its end stands at
    // 335.
    const qreal room = W - 90;
    const qreal excess = textWidth - room;
    if (excess <= 0 || !platform::Animation::enabled()) {
        // A line that stays still ends in "…" before the box on its right, not cut under it.
        line->setGeometry(50, line->y(), int(std::min(textWidth, room)), line->height());
        return;
    }
    line->setGeometry(50, line->y(), int(textWidth), line->height());
    // There and back again, linear, for as long as the line lives.
    auto* scrolling = new QVariantAnimation(line);
    // Ten seconds for the whole way, five in each direction.
    scrolling->setDuration(2 * kScrollSeconds * 1000);
    scrolling->setStartValue(50.0);
    scrolling->setKeyValueAt(0.5, 50.0 - excess);
    // Ends where it started, so the endless loop goes round without a jump.
    scrolling->setEndValue(50.0);
    scrolling->setLoopCount(-1);
    QPointer<platform::Label> target = line;
    connect(scrolling, &QVariantAnimation::valueChanged, line, [target](const QVariant& x) {
        // Only x follows the animation, rounded because move() takes whole pixels; y is read back
        // from the label each time.
        if (target)
            target->move(int(std::round(x.toDouble())), target->y());
    });
    scrolling->start();
    m_scrolling = scrolling;
}

// The delegate is looked up at the moment of the tap, so a tap after it has been destroyed does
// nothing.
void MCCheYuanDetailView::FenqiClick()
{
    if (MCCheYuanDetailViewDelegate* d = liveDelegate())
        d->FenQiInfoClick();
}

void MCCheYuanDetailView::bussnessInfo()
{
    if (MCCheYuanDetailViewDelegate* d = liveDelegate())
        d->bussnessInfomation();
}

// Called by the button at the end of the inspection section; showing the report is left to the
// delegate.
void MCCheYuanDetailView::seeReport()
{
    if (MCCheYuanDetailViewDelegate* d = liveDelegate())
        d->seeJianCeReport();
}

void MCCheYuanDetailView::PingGushiInfo()
{
    if (MCCheYuanDetailViewDelegate* d = liveDelegate())
        d->PinggushiInfo();
}
