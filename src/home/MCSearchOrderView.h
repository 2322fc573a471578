#pragma once

#include "platform/View.h"

#include <QString>
#include <QStringList>

namespace platform {
class Button;
}

// A drop-down panel of choices under the market's filter bar: a grid four to a row (sort order,
// category, emission, colour, …) or a list one to a row (dealers). It filters nothing itself: it
// publishes what the user did in buttonString, "0", "1", … for the chosen entry and "100" for
// closing ("收起" or the dimmed area); "Default" until then.
class MCSearchOrderView : public platform::View
{
    Q_OBJECT
    Q_PROPERTY(QString buttonString READ buttonString WRITE setButtonString NOTIFY buttonStringChanged)

public:
    explicit MCSearchOrderView(QWidget* parent = nullptr);

    QString buttonString() const { return m_buttonString; }
    // Notifies on every set.
    void setButtonString(const QString& value);

    // The choice grid, four entries to a row.
    void creatUI(const QStringList& labels);
    // The choice list, one entry to a row, scrolling beyond four rows.
    void creatUI1(const QStringList& labels);

    void searchOrderButtonAction(platform::Button* sender);
    void changeClose();

signals:
    void buttonStringChanged(const QString& buttonString);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_buttonString;
};
