#pragma once

#include "platform/Button.h"

class QLabel;

// The visit counters of the my-topics header: today's visits and the total views, on the image
// "浏览背景". It has no action.
class MCButtonTheDay : public platform::Button
{
    Q_OBJECT

public:
    explicit MCButtonTheDay(QWidget* parent = nullptr);

    QLabel* theDay() const { return m_theDay; }
    QLabel* totalNumer() const { return m_totalNumer; }

    // "0" for a count below 1 or none; else as received.
    static QString countText(const QVariant& value);

private:
    void createButton();

    QLabel* m_theDay = nullptr;
    QLabel* m_totalNumer = nullptr;
};
