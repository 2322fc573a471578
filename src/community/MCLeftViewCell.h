#pragma once

#include "platform/TableViewCell.h"

class QLabel;

// A one-label list row: the title across the row's width.
class MCLeftViewCell : public platform::TableViewCell
{
    Q_OBJECT

public:
    explicit MCLeftViewCell(const QString& reuseIdentifier = QString(), QWidget* parent = nullptr);

    QLabel* titleL() const { return m_titleL; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* m_titleL = nullptr;
};
