#pragma once

#include "platform/Window.h"
#include "sell/MMSaleCarCellModel.h"
#include "sell/SellScreens.h"
#include "support/ReadableLabels.h"

#include <QTextDocumentFragment>

#include <memory>

// A signed-in seller with listed orders on the local server, whose dealers have made their offers.
class OfferFixture : public SellScreens
{
protected:
    static constexpr qint64 kDay = 86400;

    void SetUp() override
    {
        SellScreens::SetUp();
        // The offers of an order listed ten minutes ago have all come in.
        sell->setOfferSchedule(10, 20);
    }

    // An order listed secondsAgo with the row keys given; its GUID.
    QString addOrder(const QString& state, qint64 secondsAgo = 600, const QVariantMap& more = {})
    {
        QVariantMap row = more;
        row.insert(QStringLiteral("state"), state);
        row.insert(QStringLiteral("addTime"), shanghaiTime(secondsAgo));
        return sell->addOrder(phone(), row);
    }

    // The order as the sale records would hand it to the offer screens.
    std::shared_ptr<MMSaleCarCellModel> orderModel(const QString& guid)
    {
        return MMSaleCarCellModel::initModelWithDic(sell->order(phone(), guid).value_or(QVariantMap()));
    }

    QString serverState(const QString& guid)
    {
        return sell->order(phone(), guid).value_or(QVariantMap()).value(QStringLiteral("state")).toString();
    }

    QVariantMap offer(const QString& guid, int index) { return sell->offers(guid).value(index).toMap(); }

    static QString plain(const QLabel* label)
    {
        return label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text())
            ? QTextDocumentFragment::fromHtml(label->text()).toPlainText()
            : label->text();
    }

    // The visible label that reads the text, rich or plain; null when none does.
    QLabel* labelReading(const QString& text) const
    {
        for (QLabel* label : driver.findAll<QLabel>())
            if (plain(label) == text)
                return label;
        return nullptr;
    }

    // An offer's time is read whole, and nothing in its row paints over another.
    ::testing::AssertionResult offerTimeReadable(const QString& time) const
    {
        const ::testing::AssertionResult whole = ReadableLabels::showsWhole(m_delegate->window(), time);
        if (!whole)
            return whole;
        QWidget* row = driver.findText(time);
        while (row && !qobject_cast<platform::TableViewCell*>(row))
            row = row->parentWidget();
        return ReadableLabels::check(row);
    }

    // The colour a rich label gives the piece of its text.
    static QString colourOf(const QLabel* label, const QString& piece)
    {
        const QString html = label->text();
        const qsizetype at = html.indexOf(QStringLiteral(">") + piece + QStringLiteral("</span>"));
        if (at < 0)
            return {};
        const qsizetype start = html.lastIndexOf(QStringLiteral("color:"), at);
        return start < 0 ? QString() : html.mid(start + 6, html.indexOf(QLatin1Char(';'), start) - start - 6);
    }
};
