#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QVariantAnimation;

namespace platform {

class Button;

// A row of a TableView. Put your subviews into contentView(); the default-style labels and image view
// are made the first time they are asked for.
class TableViewCell : public QWidget
{
    Q_OBJECT

public:
    enum class Style { Default, Value1, Value2, Subtitle };
    enum class SelectionStyle { None, Blue, Gray, Default };
    enum class AccessoryType { None, DisclosureIndicator, Checkmark };
    // What editing a row does: nothing, delete it (a swipe reveals the delete button), insert one.
    enum class EditingStyle { None, Delete, Insert };

    // Indentation of the content while the selection mark shows.
    static constexpr int kEditingIndent = 38;

    explicit TableViewCell(Style style = Style::Default, const QString& reuseIdentifier = {},
                           QWidget* parent = nullptr);
    ~TableViewCell() override;

    Style style() const { return m_style; }
    QString reuseIdentifier() const { return m_reuseIdentifier; }

    QWidget* contentView() const { return m_contentView; }
    QLabel* textLabel();
    // nullptr in the default style, which has no detail text.
    QLabel* detailTextLabel();
    // Shows a pixmap at the row's left; the labels move right of it.
    QLabel* imageView();

    SelectionStyle selectionStyle() const { return m_selectionStyle; }
    void setSelectionStyle(SelectionStyle style);

    AccessoryType accessoryType() const { return m_accessoryType; }
    void setAccessoryType(AccessoryType type);
    // A widget at the row's right in place of the accessory mark; the cell owns it.
    QWidget* accessoryView() const { return m_accessoryView; }
    void setAccessoryView(QWidget* view);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected, bool animated = false);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted, bool animated = false);

    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);

    // While editing, a round selection mark (filled when selected) shows at the row's left and the
    // content view moves right by kEditingIndent. The table sets it on the rows that take part in
    // its edit mode.
    bool isEditing() const { return m_editing; }
    void setEditing(bool editing, bool animated = false);

    // How far the content is pushed left to show the delete button behind it (0: closed).
    qreal swipeOffset() const { return m_swipeOffset; }

    // Called before the table hands the cell out again from the reuse queue.
    virtual void prepareForReuse();
    // Places the content view, the accessory and the default-style subviews. The table calls it
    // before the cell is shown; subclasses that override it call this first.
    virtual void layoutSubviews();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class TableView;
    friend class TableViewSwipeToDelete;
    void setSeparator(bool visible, const QColor& color, qreal leftInset);
    qreal accessoryWidth() const;
    void setEditingProgress(qreal progress);
    // The red button uncovered by a swipe, made on first use; its width follows its title.
    Button* deleteButton();
    qreal deleteButtonWidth() const;
    void setSwipeOffset(qreal offset);

    Style m_style;
    QString m_reuseIdentifier;
    QWidget* m_contentView = nullptr;
    QLabel* m_textLabel = nullptr;
    QLabel* m_detailTextLabel = nullptr;
    QLabel* m_imageView = nullptr;
    QWidget* m_accessoryView = nullptr;
    QWidget* m_separator = nullptr;
    qreal m_separatorInset = 0;
    SelectionStyle m_selectionStyle = SelectionStyle::Default;
    AccessoryType m_accessoryType = AccessoryType::None;
    bool m_selected = false;
    bool m_highlighted = false;
    QColor m_backgroundColor = Qt::white;
    bool m_editing = false;
    qreal m_editingProgress = 0; // 0 normal, 1 editing; between while it animates
    QPointer<QVariantAnimation> m_editingAnimation;
    qreal m_swipeOffset = 0;
    Button* m_deleteButton = nullptr;
};

} // namespace platform
