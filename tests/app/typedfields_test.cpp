// A click on a typed field of any form gives it the keyboard, and what is typed lands in it: the
// click arrives through the window as a mouse user's does, so nothing on the way (a row's tap, an
// overlay, a grab) may take the focus back on release.

#include "account/MCEditPasswordViewController.h"
#include "account/MCLoginViewController.h"
#include "account/MCRegisterViewController.h"
#include "appraisal/MCEstimateIndexViewController.h"
#include "cardetail/MCBuyCarInfoViewController.h"
#include "community/MCPostViewController.h"
#include "community/MCPublishController.h"
#include "offers/MCCutPriceViewController.h"
#include "offers/MCInputPriceTableViewCell.h"
#include "offers/OfferFixture.h"
#include "profile/MCMyCarViewController.h"
#include "profile/MCUserMessageViewController.h"
#include "sell/MCCarMessageViewController.h"
#include "sell/MMBusinessPriceModel.h"
#include "wallet/MCAddCardViewController.h"
#include "wallet/MCCashCouponCodeViewController.h"
#include "wallet/MCCreatYHMViewController.h"
#include "wallet/DownSheet.h"
#include "wallet/MCYiXianController.h"
#include "platform/PayPasswordSheet.h"
#include "platform/TextField.h"
#include "platform/TextView.h"

#include <QApplication>
#include <QElapsedTimer>

#include <functional>

namespace {

// A text every field of the forms takes: digits pass the numeric, phone, code and name rules alike.
const QString kTyped = QStringLiteral("12");

struct Form
{
    const char* name;
    std::function<platform::ViewController*()> make;
};

} // namespace

class TypedFieldsTest : public OfferFixture
{
protected:
    platform::ViewController* cutPriceForm()
    {
        const QString order = addOrder(QStringLiteral("2"));
        auto* screen = new MCCutPriceViewController;
        screen->setCellCarModel(orderModel(order));
        const QVariantMap first = offer(order, 0);
        screen->setBusinessPriceModel(MMBusinessPriceModel::initModelWithDic(first));
        screen->setPriceGUID(first.value(QStringLiteral("priceGUID")).toString());
        return screen;
    }

    // The fields a person can type into, in the order they show.
    QList<QWidget*> typedFields() const
    {
        QList<QWidget*> fields;
        for (QWidget* w : driver.visibleWidgets()) {
            auto* line = qobject_cast<platform::TextField*>(w);
            auto* text = qobject_cast<platform::TextView*>(w);
            if ((line && line->isEnabled() && !line->isReadOnly()) || (text && text->isEnabled() && !text->isReadOnly()))
                fields.prepend(w);
        }
        return fields;
    }

    static QString textOf(QWidget* field)
    {
        if (auto* line = qobject_cast<QLineEdit*>(field))
            return line->text();
        return qobject_cast<QTextEdit*>(field)->toPlainText();
    }

    void typeInto(QWidget* field) const
    {
        if (auto* line = qobject_cast<QLineEdit*>(field))
            driver.type(line, kTyped);
        else
            driver.type(qobject_cast<QTextEdit*>(field), kTyped);
    }
};

TEST_F(TypedFieldsTest, AClickOnEveryTypedFieldLetsTheUserTypeThere)
{
    const Form forms[] = {
        {"login", [] { return new MCLoginViewController; }},
        {"registration", [] { return new MCRegisterViewController; }},
        {"password reset", [] { return new MCEditPasswordViewController; }},
        {"buy", [] { return new MCBuyCarInfoViewController; }},
        {"appraisal", [] { return new MCEstimateIndexViewController; }},
        {"sell", [] { return new MCCarMessageViewController; }},
        {"bargain price entry", [this] { return cutPriceForm(); }},
        {"withdrawal", [] { return new MCYiXianController; }},
        {"add card", [] { return new MCAddCardViewController; }},
        {"promo redemption", [] { return new MCCashCouponCodeViewController; }},
        {"promo creation", [] { return new MCCreatYHMViewController; }},
        {"profile", [] { return new MCUserMessageViewController; }},
        {"my car", [] { return new MCMyCarViewController; }},
        {"topic composer", [] { return new MCPublishController; }},
        {"guide composer", [] { return new MCPostViewController; }},
    };
    for (const Form& form : forms) {
        SCOPED_TRACE(form.name);
        open(form.make());
        // Screens that ask the server first show their fields when the answer is in.
        TestDriver::waitUntil([this] { return !typedFields().isEmpty(); }, 2000);
        QElapsedTimer settling;
        settling.start();
        while (settling.elapsed() < 150)
            TestDriver::processEvents();
        const QList<QWidget*> fields = typedFields();
        ASSERT_FALSE(fields.isEmpty());
        for (QWidget* field : fields) {
            const QPoint at = field->mapTo(field->window(), QPoint());
            SCOPED_TRACE(QStringLiteral("%1 at %2,%3").arg(field->metaObject()->className()).arg(at.x()).arg(at.y()).toStdString());
            if (!field->isVisible())
                continue;
            const QString before = textOf(field);
            typeInto(field);
            EXPECT_EQ(QApplication::focusWidget(), field);
            EXPECT_EQ(textOf(field), before + kTyped);
        }
    }
}
