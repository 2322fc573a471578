#pragma once

#include "platform/TableViewCell.h"

#include <QList>

namespace platform {
class ImageView;
}

// "您对报价的满意度" with the offer's rating as five stars; a tap on the row opens the rating popup.
class MCEvaluateTableViewCell : public platform::TableViewCell
{
    Q_OBJECT

public:
    static constexpr int kFirstStarTag = 5000;

    explicit MCEvaluateTableViewCell(QWidget* parent = nullptr);

    // The grade's whole number of stars are filled, five at most.
    void creatUI(const QString& grade);

    // How many stars show filled.
    int filledStars() const { return m_filled; }

private:
    int m_filled = 0;
};
