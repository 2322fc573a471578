#pragma once

#include "community/ForumComposer.h"

#include <QDateTime>

class QLabel;

namespace platform {
class DatePickerSheet;
}

// The event composer ("发布活动"): a dealer's event with a title, a start and an end date, the
// promo code made in the wallet's promo-code form, pictures and the text.
class MCPostHDController : public ForumComposer
{
    Q_OBJECT

public:
    explicit MCPostHDController(QObject* parent = nullptr);

    void viewWillAppear(bool animated) override;

    // Pushes the promo-code form.
    void GLType();
    // Open the date sheet for the start or the end label; return the sheet shown.
    platform::DatePickerSheet* startTime();
    platform::DatePickerSheet* endtime();

    QLabel* startText() const { return m_StartText; }
    QLabel* endText() const { return m_endText; }
    QLabel* promoCodeLabel() const { return m_promoLabel; }

    // The "date" field before encoding: the two labels joined by "-", without blanks.
    QString dateText() const;

protected:
    QString navigationTitle() const override { return QStringLiteral("发布活动"); }
    QString busyText() const override { return QStringLiteral("正在发表活动..."); }
    QString operation() const override { return QStringLiteral("putNotice"); }
    bool showsBusyWithoutPictures() const override { return true; }
    QVariantMap fields(const QString& images) const override;
    void createUI() override;

private:
    platform::DatePickerSheet* changeDataFunc();

    QLabel* m_StartText = nullptr;
    QLabel* m_endText = nullptr;
    QLabel* m_promoLabel = nullptr;
    QString m_tre;
    QString m_tre1;
    QString m_dateString;
    QDateTime m_saveDate;
};
