/*
 * Builds an alert panel with an optional title row and message, a price field and a row of
 * buttons, and reports taps to a delegate. The texts and the icon are stored first, and
 * buildPanel() makes the panel from them; a later change of title, icon or message makes a new
 * panel. setXianshi() and the colour setters work on the panel in place, so they come after those
 * changes. setContentView() puts the caller's widget where the panel was. show() lays the alert
 * over the key window and fades the backdrop in.
 */
#include "common/QWAlertView.h"

#include "common/LineSpacingLabel.h"
#include "common/QWAlertViewDelegate.h"
#include "platform/Animation.h"
#include "platform/Button.h"
#include "platform/Font.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "platform/TextField.h"
#include "platform/Window.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace {

const QColor kTitleColor(28, 28, 28);
const QColor kBlue(0, 0, 255);
const QColor kLightGray(170, 170, 170);
const QColor kSeparatorColor(218, 218, 222);
constexpr qreal kShownBackgroundAlpha = 0.6;
constexpr qreal kButtonHeight = 44;

QRect frame(qreal x, qreal y, qreal w, qreal h)
{
    return QRectF(x, y, w, h).toRect();
}

qreal bottomOf(const QWidget* view)
{
    return view->y() + view->height();
}

QColor black(qreal alpha)
{
    QColor color(Qt::black);
    color.setAlphaF(float(alpha));
    return color;
}

// What the decimal keypad can type.
bool decimalPadText(const QString& text)
{
    // Empty text passes, which the input method check relies on while a composition has committed
    // nothing yet.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.');
    });
}

} // namespace

QWAlertView::QWAlertView()
{
    // The alert draws its own, fading backdrop.
    setBackdropColor(Qt::transparent);
    // The panel's width is taken from this size when it is built, so the alert needs a geometry
    // before show() has given it a host.
    setGeometry(platform::Screen::main().bounds().toRect());
    m_backgroundView = new platform::View(this);
    m_backgroundView->setGeometry(rect());
    m_backgroundView->setBackgroundColor(black(0));
    m_backgroundView->show();
}

QWAlertView::QWAlertView(const QString& title, const QPixmap& icon, const QString& message,
                         QWAlertViewDelegate* delegate, const QStringList& buttonTitles)
    : QWAlertView()
{
    m_title = title;
    m_icon = icon;
    m_message = message;
    m_buttonTitleArray = buttonTitles;
    setDelegate(delegate);
    // Built once, after the values are stored. The default constructor leaves the alert without a
    // panel until a setter builds one.
    buildPanel();
}

QWAlertView::~QWAlertView() = default;

QWAlertViewDelegate* QWAlertView::delegate() const
{
    // A delegate that is a QObject is tracked, so once it is destroyed this gives null instead of
    // the stale pointer. A delegate of another kind is not tracked and has to outlive the alert or
    // be unset.
    if (m_delegateIsObject && !m_delegateObject)
        return nullptr;
    return m_delegate;
}

void QWAlertView::setDelegate(QWAlertViewDelegate* delegate)
{
    m_delegate = delegate;
    // The cast goes across to QObject, which the delegate interface need not derive from; it gives
    // null for a delegate that is no QObject.
    m_delegateObject = dynamic_cast<QObject*>(delegate);
    m_delegateIsObject = m_delegateObject != nullptr;
}

QList<platform::Button*> QWAlertView::buttonArray() const
{
    QList<platform::Button*> buttons;
    for (const QPointer<platform::Button>& button : m_buttonArray) {
        if (button)
            buttons.append(button);
    }
    return buttons;
}

void QWAlertView::buildPanel()
{
    // Takes the children with it, or deletes a widget that came in through setContentView().
    delete m_contentView;
    // The lists must start empty: placeButtons() divides the panel width by the list's size, so
    // two dead entries beside two new buttons would give quarter-width buttons.
    m_verticalSeparators.clear();
    m_buttonArray.clear();

    auto* panel = new platform::View(this);
    panel->setBackgroundColor(Qt::white);
    panel->setCornerRadius(5);
    m_contentView = panel;

    // The panel takes seven eighths of the alert: 280 of 320 points, 350 of 400.
    const qreal w = width() * 280.0 / 320.0;
    m_panelWidth = w;
    qreal h = 20;

    // Title row: icon, then the title 5 points on, the row centred.
    auto* row = new QWidget(panel);
    m_titleView = row;
    const qreal iconSide = m_icon.isNull() ? 0 : 20;
    if (!m_icon.isNull()) {
        m_iconImageView = new platform::ImageView(m_icon, row);
        m_iconImageView->setGeometry(0, 0, 20, 20);
    }
    QSizeF titleSize(0, 0);
    if (!m_title.isEmpty()) {
        const QFont font = platform::Font::system(20);
        // The width left for the title leaves out the icon and 35 points: 225 of 280 with an icon.
        // The size is rounded up below, as a label a fraction too narrow could wrap or cut the
        // text.
        const QSizeF measured = LineSpacingLabel::measure(m_title, font, w - (iconSide + 35), 0);
        titleSize = QSizeF(std::ceil(measured.width()), std::ceil(measured.height()));
        m_titleLabel = new LineSpacingLabel(row);
        m_titleLabel->setFont(font);
        m_titleLabel->setTextColor(kTitleColor);
        m_titleLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        m_titleLabel->setText(m_title);
        m_titleLabel->setGeometry(frame(iconSide + 5, 1, titleSize.width(), titleSize.height()));
    }
    // With an icon of 20 and a title 95 wide the row is 120, so in a panel of 280 it starts at 80.
    // The gap of 5 counts without an icon too.
    const qreal rowWidth = iconSide + 5 + titleSize.width();
    const qreal rowHeight = std::max(iconSide, titleSize.height());
    row->setGeometry(frame((w - rowWidth) / 2, 20, rowWidth, rowHeight));
    h += rowHeight;

    // The margin above the row and the gap below it stay even when the row is empty: a row 24 high
    // puts the message at 64, an empty one at 40.
    const qreal messageTop = 20 + rowHeight + 20;
    qreal messageHeight = 0;
    if (!m_message.isEmpty()) {
        const QFont font = platform::Font::system(16);
        // Measured with the same font, width and line spacing that the label gets below. Change
        // them together, or the height no longer fits the text.
        messageHeight = std::ceil(LineSpacingLabel::measure(m_message, font, w - 60, 5).height());
        m_messageLabel = new LineSpacingLabel(panel);
        m_messageLabel->setFont(font);
        m_messageLabel->setTextColor(kBlue);
        m_messageLabel->setLineSpacing(5);
        m_messageLabel->setText(m_message);
        m_messageLabel->setGeometry(frame(40, messageTop, w - 60, messageHeight));
        h += messageHeight + 20;
    }
    const qreal messageBottom = messageTop + messageHeight;

    auto* priceLabel = new platform::Label(QStringLiteral("心理价"), panel);
    priceLabel->setTextColor(kLightGray);
    priceLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    priceLabel->setGeometry(frame(-10, messageBottom + 30, 100, 20));

    const QRect fieldFrame = frame(105, messageBottom + 20, 120, 40);
    // The field's rounded border.
    auto* fieldBorder = new platform::View(panel);
    fieldBorder->setBorder(1, kLightGray);
    fieldBorder->setCornerRadius(5);
    fieldBorder->setGeometry(fieldFrame);
    // Made after the border view, so it lies above it in the same frame and gets the clicks.
    m_txtfiled = new platform::TextField(panel);
    m_txtfiled->setGeometry(fieldFrame);
    m_txtfiled->setTextColor(QColor(120, 120, 120));
    m_txtfiled->setFont(platform::Font::system(16));
    m_txtfiled->setAlignment(Qt::AlignCenter);
    m_txtfiled->setKeyboardType(platform::TextInputTraits::KeyboardType::DecimalPad);
    m_txtfiled->installEventFilter(this);
    h += messageHeight + 40;

    if (!m_buttonTitleArray.isEmpty()) {
        h += 65;
        auto* separator = new platform::View(panel);
        separator->setBackgroundColor(kSeparatorColor);
        m_horizontalSeparator = separator;
        for (int i = 0; i < m_buttonTitleArray.size(); ++i) {
            auto* button = new platform::Button(platform::Button::Type::Custom, panel);
            button->setTitle(m_buttonTitleArray.at(i));
            button->setTitleColor(kBlue);
            button->setTitleFont(platform::Font::system(16));
            // The lambda keeps the button's position, which buttonTapped() turns into the index
            // for the delegate.
            button->addTarget(this, [this, i](platform::Button*) { buttonTapped(i); });
            m_buttonArray.append(button);
            // Dividers go between buttons: three buttons get two, a single button none.
            if (i + 1 < m_buttonTitleArray.size()) {
                auto* divider = new platform::View(panel);
                divider->setBackgroundColor(kSeparatorColor);
                m_verticalSeparators.append(divider);
            }
        }
        // Has to follow the loop, because the number of buttons sets their width.
        placeButtons(bottomOf(m_txtfiled) + 20);
    }

    // Without height until setXianshi() gives it a text and a line of its own.
    m_xianshiL = new platform::Label(panel);
    m_xianshiL->setGeometry(frame(30, messageBottom + 20, 220, 0));

    // Everything made above shows with the panel.
    placePanel(h);
    panel->show();
}

void QWAlertView::placePanel(qreal height)
{
    m_viewHight = height;
    // Centred in the alert: a panel 200 high in an alert of 568 starts at 184.
    m_contentView->setGeometry(
        frame((width() - m_panelWidth) / 2, (this->height() - height) / 2, m_panelWidth, height));
}

qreal QWAlertView::placeButtons(qreal top)
{
    if (m_horizontalSeparator)
        m_horizontalSeparator->setGeometry(frame(0, top, m_panelWidth, 1));
    const qreal buttonTop = top + 1;
    // Two buttons in 280 points are 140 wide, at 0 and 140, with the divider at 140. The lower
    // bound of 1 avoids a division by zero when there are no buttons.
    const qreal buttonWidth = m_panelWidth / std::max<qsizetype>(1, m_buttonArray.size());
    for (int i = 0; i < m_buttonArray.size(); ++i) {
        if (m_buttonArray.at(i))
            m_buttonArray.at(i)->setGeometry(frame(i * buttonWidth, buttonTop, buttonWidth, kButtonHeight));
    }
    for (int i = 0; i < m_verticalSeparators.size(); ++i) {
        if (QWidget* divider = m_verticalSeparators.at(i)) {
            divider->setGeometry(frame((i + 1) * buttonWidth, buttonTop, 1, kButtonHeight));
            // The divider shares its left edge with the button to its right, which was made later
            // and would cover it.
            divider->raise();
        }
    }
    return buttonTop + kButtonHeight;
}

void QWAlertView::setXianshi(const QString& xianshi)
{
    // An empty hint is ignored: it neither clears the one shown nor turns the field's text back
    // from red.
    if (xianshi.isEmpty() || !m_txtfiled || !m_contentView || !m_xianshiL)
        return;
    m_xianshi = xianshi;
    // One line under the field, the newest hint in it: lines laid over each other could not be read.
    const qreal hintTop = bottomOf(m_txtfiled) + 20;
    m_xianshiL->setText(xianshi);
    m_xianshiL->setTextColor(Qt::red);
    m_xianshiL->setAlignment(Qt::AlignCenter);
    m_xianshiL->setGeometry(frame(30, hintTop, 220, 20));
    m_xianshiL->raise();
    m_txtfiled->setTextColor(Qt::red);

    // The panel grows downwards: its top stays.
    m_viewHight = placeButtons(hintTop + 20 + 20);
    // Counted from the field, not from the present height, so a second hint does not make the
    // panel grow again. With the field ending at 200, the hint takes 220 to 240, the separator
    // sits at 260, the buttons start at 261 and the panel ends at 305.
    m_contentView->resize(m_contentView->width(), qRound(m_viewHight));
}

void QWAlertView::setMessageColor(const QColor& color, qreal fontSize)
{
    // There is no label when the message is empty. An invalid colour or a size of 0 or less leaves
    // that property alone, and the label keeps the frame measured in buildPanel().
    if (!m_messageLabel)
        return;
    if (color.isValid())
        m_messageLabel->setTextColor(color);
    if (fontSize > 0)
        m_messageLabel->setFont(platform::Font::system(qRound(fontSize)));
}

void QWAlertView::setTitleColor(const QColor& color, qreal fontSize)
{
    if (!m_titleLabel)
        return;
    if (color.isValid())
        m_titleLabel->setTextColor(color);
    if (fontSize > 0)
        m_titleLabel->setFont(platform::Font::system(qRound(fontSize)));
}

void QWAlertView::setButtonTitleColor(const QColor& color, qreal fontSize, int index)
{
    // A position outside the row, or one whose button has been destroyed, is ignored.
    if (index < 0 || index >= m_buttonArray.size() || !m_buttonArray.at(index))
        return;
    platform::Button* button = m_buttonArray.at(index);
    if (color.isValid())
        button->setTitleColor(color);
    if (fontSize > 0)
        button->setTitleFont(platform::Font::system(qRound(fontSize)));
}

void QWAlertView::setTitle(const QString& title)
{
    m_title = title;
    // The new panel starts from the defaults, so text typed into the field, colours set from
    // outside and a shown hint are gone; the delegate stays.
    buildPanel();
}

void QWAlertView::setIcon(const QPixmap& icon)
{
    m_icon = icon;
    buildPanel();
}

void QWAlertView::setMessage(const QString& message)
{
    m_message = message;
    buildPanel();
}

void QWAlertView::setContentView(QWidget* view)
{
    // Must come before the delete, which would otherwise destroy the very widget being set.
    if (view == m_contentView)
        return;
    delete m_contentView;
    m_contentView = view;
    if (!view)
        return;
    // The alert becomes the owner. Qt hides a widget when its parent changes, hence the show()
    // below; its size has to be set beforehand, since the centring uses it.
    view->setParent(this);
    view->move((width() - view->width()) / 2, (height() - view->height()) / 2);
    view->show();
}

void QWAlertView::show()
{
    platform::Window* window = platform::Window::key();
    showOver(window ? window->overlayHost() : nullptr);
    // Without animations the backdrop goes straight to its final alpha, and the panel is already
    // visible from buildPanel().
    if (platform::Animation::enabled())
        animateIn();
    else
        m_backgroundView->setBackgroundColor(black(kShownBackgroundAlpha));
}

void QWAlertView::fitToHost()
{
    // Without a host the present geometry stays. The panel is moved but not resized, so it keeps
    // the width it was built with.
    if (QWidget* over = host())
        setGeometry(over->rect());
    m_backgroundView->setGeometry(rect());
    if (m_contentView)
        m_contentView->move((width() - m_contentView->width()) / 2, (height() - m_contentView->height()) / 2);
}

void QWAlertView::animateIn()
{
    auto* fade = new QVariantAnimation(this);
    fade->setStartValue(0.0);
    fade->setEndValue(kShownBackgroundAlpha);
    fade->setDuration(350);
    connect(fade, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& alpha) { m_backgroundView->setBackgroundColor(black(alpha.toReal())); });
    fade->start(QAbstractAnimation::DeleteWhenStopped);

    // With no panel, the backdrop's fade is the whole entrance.
    QWidget* panel = m_contentView;
    if (!panel)
        return;
    // The panel pops in as a picture of itself, scaled about its centre; the real one shows after.
    auto* picture = new platform::ImageView(panel->grab(), this);
    const QRectF panelFrame = panel->geometry();
    panel->hide();
    picture->show();
    // A child of the picture, so it is destroyed along with it.
    auto* pop = new QVariantAnimation(picture);
    pop->setDuration(300);
    // A panel of 200 by 100 starts at 180 by 90, reaches 220 by 110 after 150 ms and settles at
    // its own size.
    pop->setKeyValueAt(0, 0.9);
    pop->setKeyValueAt(0.5, 1.1);
    pop->setKeyValueAt(1, 1.0);
    connect(pop, &QVariantAnimation::valueChanged, picture, [picture, panelFrame](const QVariant& value) {
        const qreal scale = value.toReal();
        QRectF scaled(QPointF(), panelFrame.size() * scale);
        scaled.moveCenter(panelFrame.center());
        picture->setGeometry(scaled.toRect());
    });
    connect(pop, &QVariantAnimation::finished, this, [this, picture] {
        // Deferred, because the signal comes from the picture's own child: deleting the picture
        // here would destroy the animation while it is still emitting.
        picture->deleteLater();
        // Reads the member again instead of the captured panel, which a setter may have replaced
        // or deleted during the 300 ms.
        if (m_contentView)
            m_contentView->show();
    });
    pop->start();
}

void QWAlertView::hide()
{
    // Dismissed first, so the price field hands the focus back before its panel goes.
    dismiss();
    if (m_contentView)
        m_contentView->hide();
}

void QWAlertView::buttonTapped(int position)
{
    // Buttons with equal titles report the position of the first: with the titles A, B, A, the
    // third reports 0. The tap does not close the alert; that is left to the delegate.
    const int index = int(m_buttonTitleArray.indexOf(m_buttonTitleArray.at(position)));
    if (QWAlertViewDelegate* d = delegate())
        d->alertView(this, index);
}

void QWAlertView::mousePressEvent(QMouseEvent* event)
{
    // A press beside the field takes the focus from it. Accepting the event keeps it from
    // travelling on to the parent widget.
    QWidget* focused = QApplication::focusWidget();
    if (focused && isAncestorOf(focused))
        focused->clearFocus();
    event->accept();
}

bool QWAlertView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_txtfiled)
        return platform::OverlayView::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Shortcuts and keys without printable text, such as Backspace, reach the field. Of the
        // rest, "5" and "." pass, while "a" and "-" are swallowed by returning true.
        const bool shortcut = key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier);
        const QString text = key->text();
        if (!shortcut && !text.isEmpty() && text.at(0).isPrint() && !decimalPadText(text))
            return true;
    } else if (event->type() == QEvent::InputMethod) {
        // Judged as a whole: a commit of "12a" is dropped entirely, not cut down to "12".
        if (!decimalPadText(static_cast<QInputMethodEvent*>(event)->commitString()))
            return true;
    }
    return false;
}
