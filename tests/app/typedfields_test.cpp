// A click on a typed field of any form gives it the keyboard, and what is typed lands in it: the
// click arrives through the window as a mouse user's does, so nothing on the way (a row's tap, an
// overlay, a grab) may take the focus back on release.

#include "account/MCEditPasswordViewController.h"
#include "account/MCLoginViewController.h"
#include "account/MCRegisterViewController.h"
#include "account/Session.h"
#include "appraisal/MCEstimateIndexViewController.h"
#include "buy/MCBuyCarInfoViewController.h"
#include "community/MCPostViewController.h"
#include "community/MCPublishController.h"
#include "offers/MCCutPriceViewController.h"
#include "offers/MCInputPriceTableViewCell.h"
#include "offers/OfferFixture.h"
#include "platform/PayPasswordSheet.h"
#include "platform/TextField.h"
#include "platform/TextView.h"
#include "profile/MCMyCarViewController.h"
#include "profile/MCUserMessageViewController.h"
#include "sell/MCCarMessageViewController.h"
#include "sell/MMBusinessPriceModel.h"
#include "wallet/DownSheet.h"
#include "wallet/MCAddCardViewController.h"
#include "wallet/MCCashCouponCodeViewController.h"
#include "wallet/MCCreatYHMViewController.h"
#include "wallet/MCYiXianController.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMap>

#include <functional>

namespace {

// A text every field of the forms takes: digits pass the numeric, phone, code and name rules alike.
const QString kTyped = QStringLiteral("12");

struct Form
{
    const char* name;
    std::function<platform::ViewController*()> make;
    // Fields (in the order they show) that open a chooser instead of taking keys.
    QList<int> choosers = {};
    // What to type where "12" would not do.
    QMap<int, QString> texts = {};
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
            if ((line && line->isEnabled() && !line->isReadOnly())
                || (text && text->isEnabled() && !text->isReadOnly()))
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

    // Empties the field as a person does, with the keyboard, then types.
    void typeInto(QWidget* field, const QString& text) const
    {
        driver.tap(field);
        driver.key(Qt::Key_A, Qt::ControlModifier);
        driver.key(Qt::Key_Backspace);
        if (auto* line = qobject_cast<QLineEdit*>(field))
            driver.type(line, text);
        else
            driver.type(qobject_cast<QTextEdit*>(field), text);
    }

    // A field left with too little for its rule may say so; the person reads it and goes on.
    void closeTip() const
    {
        if (QWidget* button = driver.findText(QStringLiteral("知道了")))
            driver.tap(button);
    }
};

TEST_F(TypedFieldsTest, AClickOnEveryTypedFieldLetsTheUserTypeThere)
{
    const Form forms[] = {
        {"buy", [] { return new MCBuyCarInfoViewController; }},
        {"appraisal", [] { return new MCEstimateIndexViewController; }},
        {"sell", [] { return new MCCarMessageViewController; }},
        {"bargain price entry", [this] { return cutPriceForm(); }},
        {"withdrawal", [] { return new MCYiXianController; }},
        // A card number is looked up as the field is left, one of a known bank; the bank is what it found.
        {"add card", [] { return new MCAddCardViewController; }, {2}, {{0, QStringLiteral("6210960000000001234")}}},
        {"promo redemption", [] { return new MCCashCouponCodeViewController; }},
        {"promo creation", [] { return new MCCreatYHMViewController; }},
        // Sex, birthday and region are chosen; the purchase date too.
        {"profile", [] { return new MCUserMessageViewController; }, {2, 3, 4}},
        {"my car", [] { return new MCMyCarViewController; }, {3}},
        {"topic composer", [] { return new MCPublishController; }},
        {"guide composer", [] { return new MCPostViewController; }},
        {"password reset", [] { return new MCEditPasswordViewController; }},
        {"registration", [] { return new MCRegisterViewController; }},
        // Signed out last: with a saved password the login screen signs in by itself and leaves.
        {"login",
         [] {
             Session::forget();
             return new MCLoginViewController;
         }},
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
        ASSERT_GT(fields.size(), form.choosers.size());
        for (int i = 0; i < fields.size(); ++i) {
            if (form.choosers.contains(i))
                continue;
            QWidget* field = fields.at(i);
            const QPoint at = field->mapTo(field->window(), QPoint());
            SCOPED_TRACE(QStringLiteral("%1 at %2,%3")
                             .arg(field->metaObject()->className())
                             .arg(at.x())
                             .arg(at.y())
                             .toStdString());
            if (!field->isVisible())
                continue;
            const QString typed = form.texts.value(i, kTyped);
            typeInto(field, typed);
            EXPECT_EQ(QApplication::focusWidget(), field);
            EXPECT_EQ(textOf(field), typed);
            closeTip();
        }
    }
}
