/*
 * Arranges and paints one list row: labels, image, accessory, separator, selection mark and delete
 * button. Setters store a value, then run layoutSubviews for the child widgets, update() for what
 * paintEvent draws, or both. Two values move the row's parts: m_editingProgress, from 0 to 1,
 * pushes the content right to make room for the mark, and m_swipeOffset pulls content, accessory
 * and mark left to uncover the button. Layout and painting must apply both in the same way, or the
 * painted parts drift away from the widgets. Labels, image view, button and separator are created
 * on demand, so layoutSubviews tests for them.
 */
#include "platform/TableViewCell.h"

#include "platform/Animation.h"
#include "platform/Button.h"
#include "platform/Font.h"
#include "platform/View.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QVariantAnimation>

#include <algorithm>

namespace platform {

namespace {

constexpr int sideMargin = 15;
const QColor highlightColor(217, 217, 217);
const QColor disclosureColor(199, 199, 204);
const QColor checkmarkColor(0, 122, 255);
const QColor value1DetailColor(142, 142, 147);
const QColor markColor(0, 122, 255);
const QColor markRingColor(199, 199, 204);
const QColor deleteColor(255, 59, 48);
constexpr qreal markRadius = 11;
constexpr qreal deleteButtonMinimumWidth = 74;

QLabel* makeLabel(QWidget* parent, const QFont& font, const QColor& color, Qt::Alignment alignment)
{
    auto* label = new QLabel(parent);
    // Keeps text that looks like markup from being rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    label->setAlignment(alignment | Qt::AlignVCenter);
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    label->show();
    return label;
}

} // namespace

TableViewCell::TableViewCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : QWidget(parent)
    , m_style(style)
    , m_reuseIdentifier(reuseIdentifier)
{
    m_contentView = new QWidget(this);
    m_contentView->setObjectName(QStringLiteral("contentView"));
    resize(320, 44);
    // The resize above sends no event while the cell is hidden, so the first layout is run by
    // hand.
    layoutSubviews();
}

TableViewCell::~TableViewCell() = default;

// The first call creates the label, with font, colour and alignment taken from the style, and lays
// out again to give it a place.
QLabel* TableViewCell::textLabel()
{
    if (!m_textLabel) {
        if (m_style == Style::Value2)
            m_textLabel = makeLabel(m_contentView, Font::system(15), checkmarkColor, Qt::AlignRight);
        else
            m_textLabel = makeLabel(m_contentView, Font::system(m_style == Style::Subtitle ? 16 : 17), Qt::black,
                                    Qt::AlignLeft);
        layoutSubviews();
    }
    return m_textLabel;
}

QLabel* TableViewCell::detailTextLabel()
{
    // The default style has no second label, so callers must be ready for null.
    if (m_style == Style::Default)
        return nullptr;
    if (!m_detailTextLabel) {
        switch (m_style) {
        case Style::Value1:
            m_detailTextLabel = makeLabel(m_contentView, Font::system(17), value1DetailColor, Qt::AlignRight);
            break;
        case Style::Value2:
            m_detailTextLabel = makeLabel(m_contentView, Font::system(15), Qt::black, Qt::AlignLeft);
            break;
        default:
            m_detailTextLabel = makeLabel(m_contentView, Font::system(12), Qt::black, Qt::AlignLeft);
            break;
        }
        layoutSubviews();
    }
    return m_detailTextLabel;
}

// Setting a pixmap on the label later does not lay out the cell; layoutSubviews has to run
// afterwards, as the table does in configureCell.
QLabel* TableViewCell::imageView()
{
    if (!m_imageView) {
        m_imageView = new QLabel(m_contentView);
        m_imageView->setAlignment(Qt::AlignCenter);
        m_imageView->show();
        layoutSubviews();
    }
    return m_imageView;
}

void TableViewCell::setSelectionStyle(SelectionStyle style)
{
    m_selectionStyle = style;
    update();
}

void TableViewCell::setAccessoryType(AccessoryType type)
{
    m_accessoryType = type;
    layoutSubviews();
    update();
}

void TableViewCell::setAccessoryView(QWidget* view)
{
    if (view == m_accessoryView)
        return;
    // The cell owns its accessory view, and the previous one is deleted at once, so callers must
    // not keep a pointer to it.
    delete m_accessoryView;
    m_accessoryView = view;
    if (view) {
        view->setParent(this);
        view->show();
    }
    layoutSubviews();
}

void TableViewCell::setSelected(bool selected, bool)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    update();
}

void TableViewCell::setHighlighted(bool highlighted, bool)
{
    if (highlighted == m_highlighted)
        return;
    m_highlighted = highlighted;
    update();
}

void TableViewCell::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    update();
}

void TableViewCell::setEditing(bool editing, bool animated)
{
    if (editing == m_editing)
        return;
    m_editing = editing;
    if (m_editingAnimation)
        m_editingAnimation->stop();
    const qreal target = editing ? 1 : 0;
    // Without animation, or while the cell is not visible, the final state is set directly. The
    // table's configureCell takes this path.
    if (!animated || !Animation::enabled() || !isVisible()) {
        setEditingProgress(target);
        return;
    }
    auto* animation = new QVariantAnimation(this);
    // Starts from the present progress, so a change of mind midway does not jump: a row turned
    // back at 0.4 runs from 0.4 to 0.
    animation->setStartValue(m_editingProgress);
    animation->setEndValue(target);
    animation->setDuration(Animation::durationMs());
    connect(animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setEditingProgress(value.toReal()); });
    m_editingAnimation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void TableViewCell::setEditingProgress(qreal progress)
{
    m_editingProgress = progress;
    // The content view is moved by layout and the mark is painted, so both steps are needed to
    // keep them together.
    layoutSubviews();
    update();
}

Button* TableViewCell::deleteButton()
{
    if (!m_deleteButton) {
        // A child of the cell rather than of the content view, so it does not move with the
        // content. It stays hidden until layoutSubviews sees a swipe.
        m_deleteButton = new Button(Button::Type::Custom, this);
        m_deleteButton->setBackgroundColor(deleteColor);
        m_deleteButton->setTitleColor(Qt::white);
        m_deleteButton->setTitleFont(Font::system(16));
        m_deleteButton->hide();
    }
    return m_deleteButton;
}

qreal TableViewCell::deleteButtonWidth() const
{
    if (!m_deleteButton)
        return deleteButtonMinimumWidth;
    const qreal text = QFontMetricsF(m_deleteButton->titleFont()).horizontalAdvance(m_deleteButton->currentTitle());
    // Room for the title plus 30, but at least the minimum: a title 50.3 wide gives 51 + 30 = 81,
    // one 32 wide gives 62 and so 74.
    return std::max(deleteButtonMinimumWidth, std::ceil(text) + 30);
}

void TableViewCell::setSwipeOffset(qreal offset)
{
    m_swipeOffset = offset;
    layoutSubviews();
    update();
}

// Text, image and accessory keep what the former row set, so the data source must set them again
// for the new row. The editing state is renewed by the table.
void TableViewCell::prepareForReuse()
{
    setSelected(false);
    setHighlighted(false);
    setSwipeOffset(0);
}

// Width kept free at the right edge; a custom view takes precedence over the type, as in
// paintEvent. The fixed values leave a gap of 10 before the painted mark: 15 + 8 + 10 = 33 for the
// disclosure indicator, 15 + 14 + 10 = 39 for the checkmark.
qreal TableViewCell::accessoryWidth() const
{
    if (m_accessoryView)
        return m_accessoryView->width() + sideMargin + 5;
    switch (m_accessoryType) {
    case AccessoryType::DisclosureIndicator:
        return 33;
    case AccessoryType::Checkmark:
        return 39;
    case AccessoryType::None:
        break;
    }
    return 0;
}

void TableViewCell::layoutSubviews()
{
    const int w = width();
    const int h = height();
    const int indent = qRound(kEditingIndent * m_editingProgress);
    const int shift = qRound(m_swipeOffset);
    // The indent narrows the content but the swipe just moves it, so text keeps its width during a
    // swipe. A 320 wide row with a disclosure indicator, outside edit mode, has 287 for content
    // and, without an image, 257 for text.
    const int contentWidth = qMax(0, w - qRound(accessoryWidth()) - indent);
    m_contentView->setGeometry(indent - shift, 0, contentWidth, h);

    if (m_deleteButton) {
        const int buttonWidth = qRound(deleteButtonWidth());
        // The button starts at the right edge and follows the swipe: at offset 74 in a 320 wide
        // row it begins at 246, where the shifted row ends.
        m_deleteButton->setGeometry(w - shift, 0, buttonWidth, h);
        m_deleteButton->setVisible(shift > 0);
        m_deleteButton->raise();
    }

    if (m_accessoryView)
        m_accessoryView->move(w - sideMargin - m_accessoryView->width() - shift, (h - m_accessoryView->height()) / 2);

    int left = sideMargin;
    if (m_imageView && !m_imageView->pixmap().isNull()) {
        // The size in device-independent units: a 58 by 58 pixmap with a pixel ratio of 2 takes 29
        // by 29, and the text then starts at 15 + 29 + 15 = 59.
        const QSize size = m_imageView->pixmap().deviceIndependentSize().toSize();
        m_imageView->setGeometry(sideMargin, (h - size.height()) / 2, size.width(), size.height());
        left = sideMargin + size.width() + sideMargin;
    } else if (m_imageView) {
        // Without a pixmap the label shrinks to zero width and the text starts at the normal
        // margin.
        m_imageView->setGeometry(sideMargin, 0, 0, h);
    }

    const int textWidth = qMax(0, contentWidth - left - sideMargin);
    switch (m_style) {
    case Style::Default:
        if (m_textLabel)
            m_textLabel->setGeometry(left, 0, textWidth, h);
        break;
    case Style::Value1:
        if (m_textLabel)
            m_textLabel->setGeometry(left, 0, textWidth, h);
        // Both labels share one rectangle; their left and right alignment sets them apart.
        if (m_detailTextLabel)
            m_detailTextLabel->setGeometry(left, 0, textWidth, h);
        break;
    case Style::Value2: {
        const int titleWidth = 67;
        if (m_textLabel)
            m_textLabel->setGeometry(sideMargin, 0, titleWidth, h);
        // The second column starts at 15 + 67 + 6 = 88. With 320 of content it is 217 wide and
        // ends at 305, one margin before the edge.
        if (m_detailTextLabel)
            m_detailTextLabel->setGeometry(sideMargin + titleWidth + 6, 0,
                                           qMax(0, contentWidth - sideMargin * 2 - titleWidth - 6), h);
        break;
    }
    case Style::Subtitle: {
        const int titleHeight = 20;
        const int detailHeight = 15;
        // Centres the block of 20 + 2 + 15 = 37. In a row 44 high, integer division gives a top of
        // 3, and the detail line starts at 25.
        const int top = (h - titleHeight - detailHeight - 2) / 2;
        if (m_textLabel)
            m_textLabel->setGeometry(left, top, textWidth, titleHeight);
        if (m_detailTextLabel)
            m_detailTextLabel->setGeometry(left, top + titleHeight + 2, textWidth, detailHeight);
        break;
    }
    }

    if (m_separator) {
        const int inset = qRound(m_separatorInset);
        // Uses neither indent nor shift, so the line stays in place while the row's content moves.
        // Raised last, it also lies above the delete button.
        m_separator->setGeometry(inset, h - 1, qMax(0, w - inset), 1);
        m_separator->raise();
    }
}

void TableViewCell::setSeparator(bool visible, const QColor& color, qreal leftInset)
{
    // isVisibleTo asks whether the line would show if the cell did. isVisible would be false in a
    // hidden cell, and the table configures cells while they are hidden.
    if (m_separator && m_separator->isVisibleTo(this) == visible && m_separatorInset == leftInset
        && m_separator->palette().color(QPalette::Window) == color)
        return;
    if (!m_separator) {
        if (!visible)
            return;
        m_separator = new QWidget(this);
        // Lets a press on the line reach the cell beneath.
        m_separator->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    View::fillBackground(m_separator, color);
    m_separatorInset = leftInset;
    m_separator->setVisible(visible);
    layoutSubviews();
}

void TableViewCell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool lit = (m_selected || m_highlighted) && m_selectionStyle != SelectionStyle::None;
    const QColor background = lit ? highlightColor : m_backgroundColor;
    // An invalid or fully transparent colour paints nothing, so what lies behind the cell shows
    // through.
    if (background.isValid() && background.alpha() > 0)
        painter.fillRect(rect(), background);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal cy = height() / 2.0;

    if (m_editingProgress > 0) {
        // The mark slides in from the left edge as the content moves aside.
        const QPointF centre(sideMargin + markRadius - kEditingIndent * (1 - m_editingProgress) - m_swipeOffset, cy);
        // Without a swipe the centre ends at 15 + 11 = 26 and starts kEditingIndent to the left of
        // that.
        if (m_selected) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(markColor);
            painter.drawEllipse(centre, markRadius, markRadius);
            QPainterPath check;
            check.moveTo(centre + QPointF(-5, 0));
            check.lineTo(centre + QPointF(-1.5, 3.5));
            check.lineTo(centre + QPointF(5, -3.5));
            painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(check);
        } else {
            painter.setPen(QPen(markRingColor, 1.5));
            painter.setBrush(Qt::NoBrush);
            // Half the pen width is taken off the radius, so the ring's outer edge matches the
            // filled disc.
            painter.drawEllipse(centre, markRadius - 0.75, markRadius - 0.75);
        }
    }

    if (m_accessoryView || m_accessoryType == AccessoryType::None)
        return;
    QPainterPath mark;
    if (m_accessoryType == AccessoryType::DisclosureIndicator) {
        // Painted marks do not move with a child widget, so the swipe offset is subtracted here.
        // The tip lies at 16 from the right edge, and half the pen width brings it to the margin
        // of 15.
        const qreal x = width() - sideMargin - 8 - m_swipeOffset;
        mark.moveTo(x, cy - 6.5);
        mark.lineTo(x + 7, cy);
        mark.lineTo(x, cy + 6.5);
        painter.setPen(QPen(disclosureColor, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    } else {
        const qreal x = width() - sideMargin - 14 - m_swipeOffset;
        mark.moveTo(x, cy);
        mark.lineTo(x + 5, cy + 5);
        mark.lineTo(x + 14, cy - 6);
        painter.setPen(QPen(checkmarkColor, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(mark);
}

void TableViewCell::resizeEvent(QResizeEvent*)
{
    layoutSubviews();
}

} // namespace platform
