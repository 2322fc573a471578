#pragma once

#include "platform/View.h"

class QLabel;

// The current points in large figures with their unit.
class MCIntegralView : public platform::View
{
    Q_OBJECT

public:
    explicit MCIntegralView(QWidget* parent = nullptr);

    void creatUI(const QString& points);
    void setIntegral(const QString& points);

    QLabel* scoreLabel() const { return m_scoreLabel; }

private:
    platform::View* view = nullptr;
    QLabel* m_scoreLabel = nullptr;
    QLabel* unitLabel = nullptr;
};
