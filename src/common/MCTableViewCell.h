#pragma once

#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/TableViewCell.h"

#include <QPointer>
#include <QVariant>

namespace platform {
class TableView;
}

// A title-and-value row (value-1 style, disclosure mark): the title at the left, the value
// right-aligned after it, where the value starts depends on the screen class.
class MCTableViewCell : public platform::TableViewCell
{
    Q_OBJECT

public:
    static const QString reuseIdentifierCell;

    explicit MCTableViewCell(const QString& reuseIdentifier = reuseIdentifierCell, QWidget* parent = nullptr);

    // A queued row of the table with the identifier "cell", or a new one; either way with the
    // disclosure mark.
    static MCTableViewCell* setCellWithTabbleView(platform::TableView* tableView);

    QVariant model() const { return m_model; }
    void setModel(const QVariant& model) { m_model = model; }

    // The image view has no frame of its own: the row shows no image until its owner places it.
    platform::ImageView* imageV() const { return m_imageV; }
    platform::Label* titleLbl() const { return m_titleLbl; }
    platform::Label* subLbl() const { return m_subLbl; }

    // A line along the row's bottom edge, none by default; the row takes it into its content.
    QWidget* divideView() const { return m_divideView; }
    void setDivideView(QWidget* view);

    // Where the value label starts on the current screen: 110 on 667-point screens, 150 on
    // 736-point screens, 60 on the others.
    static qreal valueLabelX();

    void layoutSubviews() override;

private:
    QVariant m_model;
    QPointer<platform::ImageView> m_imageV;
    QPointer<platform::Label> m_titleLbl;
    QPointer<platform::Label> m_subLbl;
    QPointer<QWidget> m_divideView;
};
