#pragma once

#include <QString>
#include <QWidget>

namespace platform {

// An item of a CollectionView. Put your subviews into contentView(), which fills the cell.
class CollectionViewCell : public QWidget
{
    Q_OBJECT

public:
    explicit CollectionViewCell(const QString& reuseIdentifier = {}, QWidget* parent = nullptr);

    QString reuseIdentifier() const { return m_reuseIdentifier; }
    QWidget* contentView() const { return m_contentView; }

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected) { m_selected = selected; }

    // Called before the collection hands the cell out again from the reuse queue.
    virtual void prepareForReuse() {}
    // Places the content view; the collection calls it before the cell is shown.
    virtual void layoutSubviews();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QString m_reuseIdentifier;
    QWidget* m_contentView = nullptr;
    bool m_selected = false;
};

} // namespace platform
