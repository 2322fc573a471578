/*
 * Feeds row dictionaries through MMMarketListModel into a market table cell and inspects the views
 * that creatUI makes. show() builds the cell, and the helpers then find its parts by text, frame
 * or tag, with null meaning that the part is not there. The photo arrives later from the
 * development server, so a test first sees the placeholder and then waits. The badge is a child of
 * the cell itself, not of its content view.
 */
#include "home/MCMarketTableViewCell.h"
#include "home/MMMarketListModel.h"
#include "platform/Image.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "platform/UserDefaults.h"
#include "platform/ViewTag.h"
#include "support/DevServerFixture.h"
#include "support/TestDriver.h"
#include "support/SamplePhoto.h"

#include <QTemporaryDir>

#include <memory>

namespace {

// The complete row that tests copy and alter. Its category and the badge image for it have
// different names, so a lookup by plain category name would not pass.
const QVariantMap kRow{{"guid", "car-1"},
                       {"businessname", "曲江名车汇"},
                       {"title", "大众 朗逸 2015款 1.6L 自动舒适版"},
                       {"nowprice", "8.6"},
                       {"licensetime", "2015-03"},
                       {"driverange", "6.5"},
                       {"city", "西安"},
                       {"imagepath", "sample/car-2.png"},
                       {"date", "2016-04-02 09:00:00"},
                       {"state", "0"},
                       {"cartype", "萌宝专区"}};

// Compares pixels, because equal pictures may come from separate pixmaps. A null first image never
// matches, so two images that both failed to load do not count as equal.
bool sameImage(const QPixmap& a, const QPixmap& b)
{
    return !a.isNull() && a.toImage() == b.toImage();
}

class MarketRowTest : public DevServerFixture
{
protected:
    void SetUp() override
    {
        DevServerFixture::SetUp();
        TestDriver::resetPlatform();
        ASSERT_TRUE(settings.isValid());
        platform::UserDefaults::setStoragePathForTesting(settings.filePath(QStringLiteral("defaults.ini")));
        // Both caches are emptied, as a photo kept from an earlier test could appear at once and
        // the placeholder would never be seen.
        platform::ImageLoader::shared().clearMemoryCache();
        platform::ImageLoader::shared().clearDiskCache();
    }

    // Each call destroys the cell before it, so pointers got from the helpers must not be used
    // past the next call. The model is a temporary that dies at the end of its statement; a
    // reference kept to it would dangle.
    MCMarketTableViewCell* show(const QVariantMap& row)
    {
        const qreal W = platform::Screen::main().bounds().width();
        cell = std::make_unique<MCMarketTableViewCell>(platform::TableViewCell::Style::Default, QStringLiteral("Cell"));
        cell->resize(int(W), 120);
        cell->creatUI(MMMarketListModel(row));
        cell->layoutSubviews();
        cell->show();
        return cell.get();
    }

    // Matches the whole text, so a label with a prefix or unit must be asked for with it.
    platform::Label* label(const QString& text) const
    {
        for (auto* l : cell->findChildren<platform::Label*>()) {
            if (l->text() == text)
                return l;
        }
        return nullptr;
    }

    // The photo is known by its frame alone; if the layout moves it, this rectangle has to change
    // too.
    platform::ImageView* photo() const
    {
        for (auto* view : cell->contentView()->findChildren<platform::ImageView*>()) {
            if (view->geometry() == QRect(17, 35, 95, 70))
                return view;
        }
        return nullptr;
    }

    platform::ImageView* badge() const
    {
        return qobject_cast<platform::ImageView*>(platform::viewWithTag(cell.get(), MCMarketTableViewCell::kBadgeTag));
    }

    QTemporaryDir settings;
    std::unique_ptr<MCMarketTableViewCell> cell;
};

TEST_F(MarketRowTest, TheRowShowsTheCarsFactsWithThePhotoFromTheUploadServer)
{
    show(kRow);
    for (const char* text : {"大众 朗逸 2015款 1.6L 自动舒适版", "上牌时间：2015-03", "6.5万公里", "西安", "8.6", "万"})
        EXPECT_NE(label(QString::fromUtf8(text)), nullptr) << text;

    // The city follows the mileage text, whatever its length; the unit follows the price.
    platform::Label* mileage = label(QStringLiteral("6.5万公里"));
    // Measured from the text and not from the label's frame, which may be wider than what it
    // shows.
    const int mileageRight = mileage->x() + mileage->fontMetrics().horizontalAdvance(mileage->text());
    EXPECT_GT(label(QStringLiteral("西安"))->x(), mileageRight);
    EXPECT_GE(label(QStringLiteral("万"))->x(), label(QStringLiteral("8.6"))->geometry().right());
    EXPECT_EQ(label(QStringLiteral("8.6"))->palette().color(QPalette::WindowText), QColor(255, 123, 50));

    ASSERT_NE(photo(), nullptr);
    const QPixmap placeholder = platform::Image::named(QStringLiteral("图片占位图"));
    EXPECT_TRUE(sameImage(photo()->image(), placeholder)) << "until the photo arrives";
    // The photo is looked up anew on each poll. Any picture other than the placeholder ends the
    // wait, and the next line checks that it is the right one.
    ASSERT_TRUE(waitUntil([&] { return !sameImage(photo()->image(), placeholder); }));
    EXPECT_TRUE(isSamplePhoto(photo()->image()));
    EXPECT_EQ(photo()->contentMode(), platform::ImageView::ContentMode::ScaleAspectFit);

    const qreal W = platform::Screen::main().bounds().width();
    ASSERT_NE(badge(), nullptr);
    EXPECT_EQ(badge()->parentWidget(), cell.get()) << "the badge lies on the cell, over the content";
    // The badge ends 17 from the right edge, since 59.5 less its width of 42.5 is 17, the same
    // margin the photo has on the left.
    EXPECT_EQ(badge()->geometry(), QRectF(W - 59.5, 83.5, 42.5, 25).toRect());
    EXPECT_TRUE(sameImage(badge()->image(), platform::Image::named(QStringLiteral("萌宝专车"))));
}

// Thirteen categories have a badge, and four of those use an image whose name differs from the
// category. "默认", an empty text, a missing key, a list and a number all give none.
TEST_F(MarketRowTest, EachCategoryHasItsBadgeAndAnythingElseNone)
{
    struct Case
    {
        QVariant cartype; // invalid: no "cartype" in the row
        QString badge; // empty: none
    };
    const QList<Case> cases = {
        {"默认类型", "默认类型"},
        {"准新车", "准新车"},
        {"全新车", "全新车"},
        {"练手车", "练手车"},
        {"女性专享", "女性专享-1"},
        {"运动系列", "运动系列"},
        {"萌宝专区", "萌宝专车"},
        {"珍藏精品", "珍藏精品"},
        {"折扣专区", "折扣专区"},
        {"急售专区", "急售专区"},
        {"可迁全国", "可迁全国"},
        {"高性价比", "高性价比-1"},
        {"改装车", "改装车-1"},
        {"默认", ""},
        {"", ""},
        {QVariant(), ""},
        {QVariantList{"准新车"}, ""},
        {42, ""},
    };
    for (const Case& c : cases) {
        QVariantMap row = kRow;
        // With no path in the row, the badge checks need no photo.
        row.remove(QStringLiteral("imagepath"));
        if (c.cartype.isValid())
            row.insert(QStringLiteral("cartype"), c.cartype);
        else
            row.remove(QStringLiteral("cartype"));
        show(row);
        const std::string name = c.cartype.toString().toStdString();
        if (c.badge.isEmpty()) {
            EXPECT_EQ(badge(), nullptr) << name;
        } else {
            ASSERT_NE(badge(), nullptr) << name;
            EXPECT_TRUE(sameImage(badge()->image(), platform::Image::named(c.badge))) << name;
        }
        // nState() is true just for the row whose category is a list. That row shows no badge,
        // although the same word as plain text would.
        EXPECT_EQ(MMMarketListModel(row).nState(), c.cartype.typeId() == QMetaType::QVariantList) << name;
    }
}

// Missing keys read as empty strings, while the fixed words around the values stay: the date
// prefix and the mileage unit then stand alone.
TEST_F(MarketRowTest, ARowWithoutKeysShowsEmptyTextsAndThePlaceholder)
{
    const MMMarketListModel empty{QVariantMap()};
    for (const QString& field :
         {empty.guid(), empty.title(), empty.nowPrice(), empty.licTime(), empty.driverange(), empty.city(),
          empty.imagePath(), empty.businessName(), empty.dateString(), empty.state()})
        EXPECT_TRUE(field.isEmpty());
    EXPECT_FALSE(empty.nState());

    show({});
    EXPECT_NE(label(QStringLiteral("上牌时间：")), nullptr);
    EXPECT_NE(label(QStringLiteral("万公里")), nullptr);
    ASSERT_NE(photo(), nullptr);
    EXPECT_TRUE(sameImage(photo()->image(), platform::Image::named(QStringLiteral("图片占位图"))));
    EXPECT_EQ(badge(), nullptr);
}

// Calls creatUI twice on one cell. No events are processed before the checks, so the old views
// must be gone by the time the second call returns.
TEST_F(MarketRowTest, LayingARowOutAgainReplacesWhatWasThere)
{
    show(kRow);
    QVariantMap other = kRow;
    other.insert(QStringLiteral("title"), QStringLiteral("丰田 卡罗拉"));
    // The first row had a badge and this one has none. As the badge is not in the content view,
    // emptying that view alone would leave it behind.
    other.insert(QStringLiteral("cartype"), QString());
    cell->creatUI(MMMarketListModel(other));
    EXPECT_EQ(label(QStringLiteral("大众 朗逸 2015款 1.6L 自动舒适版")), nullptr);
    EXPECT_NE(label(QStringLiteral("丰田 卡罗拉")), nullptr);
    // Views left over from the first row would raise the count above the six labels of one row.
    EXPECT_EQ(cell->contentView()->findChildren<platform::Label*>(QString(), Qt::FindDirectChildrenOnly).size(), 6);
    EXPECT_EQ(badge(), nullptr);
}

} // namespace
