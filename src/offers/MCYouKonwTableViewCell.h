#pragma once

#include "platform/TableViewCell.h"

#include <QStringList>

// The one-price rules: badges across the top, then the rules with their images, left and right in
// turn.
class MCYouKonwTableViewCell : public platform::TableViewCell
{
    Q_OBJECT

public:
    explicit MCYouKonwTableViewCell(QWidget* parent = nullptr);

    // Builds the rules; the height they need.
    virtual qreal creatUI();

protected:
    qreal build(const QStringList& captions, const QStringList& badges, const QStringList& images,
                const QStringList& titles, const QStringList& texts);
};
