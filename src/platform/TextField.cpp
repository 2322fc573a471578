#include "platform/TextField.h"

#include "platform/Font.h"
#include "platform/TextAfterEdit.h"
#include "platform/TextFieldDelegate.h"

#include <QAction>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QValidator>

namespace platform {

namespace {

// Holds each user edit to the keyboard type's rule, then puts it to the field's delegate, before the
// line edit accepts it; a refused edit is rolled back by the line edit itself, text and cursor.
class DelegateValidator : public QValidator
{
public:
    DelegateValidator(std::function<bool(QString&, int&)> accepts, QObject* parent)
        : QValidator(parent)
        , m_accepts(std::move(accepts))
    {
    }

    State validate(QString& input, int& pos) const override { return m_accepts(input, pos) ? Acceptable : Invalid; }

private:
    std::function<bool(QString&, int&)> m_accepts;
};

QIcon clearIcon()
{
    QPixmap pixmap(QSize(32, 32));
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(178, 178, 178));
    painter.drawEllipse(QRectF(1, 1, 14, 14));
    painter.setPen(QPen(Qt::white, 1.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
    painter.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
    return QIcon(pixmap);
}

} // namespace

TextField::TextField(QWidget* parent)
    : QLineEdit(parent)
{
    setFont(Font::system(17));
    setFrame(false);
    m_placeholderColor = QColor(199, 199, 205);
    updatePalette();
    setValidator(new DelegateValidator(
        [this](QString& input, int& pos) {
            if (!m_userEditing || input == m_accepted)
                return true;
            // Asked again while the delegate weighs the edit (a tip it shows takes the focus, and the line
            // edit checks its text on the way out): undecided, so the text before the edit stands.
            if (m_asking)
                return false;
            TextInputTraits::Edit edit = TextInputTraits::editBetween(m_accepted, input, pos);
            // A pasted text of several lines comes in as one line; the rule and the delegate judge that.
            const QString joined = TextInputTraits::joinedLines(edit.replacement);
            const bool rejoined = joined != edit.replacement;
            if (rejoined) {
                edit.replacement = joined;
                input = TextAfterEdit::of(m_accepted, edit.start, edit.length, joined);
                pos = edit.start + int(joined.size());
                if (input == m_accepted)
                    return true;
            }
            if (!TextInputTraits::acceptsEdit(m_keyboardType, m_accepted, edit))
                return false;
            TextFieldDelegate* d = delegate();
            bool allowed = true;
            if (d) {
                m_asking = true;
                allowed = d->shouldChangeCharactersInRange(this, edit.start, edit.length, edit.replacement);
                m_asking = false;
            }
            if (m_replacement) {
                input = *m_replacement;
                pos = int(input.size());
                m_replacement.reset();
                return true;
            }
            // The line edit checks the joined text once more as it takes it: it is the text accepted now.
            if (allowed && rejoined)
                m_accepted = input;
            return allowed;
        },
        this));
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_accepted = text;
        updateClearButton();
    });
    connect(this, &QLineEdit::returnPressed, this, [this] {
        if (TextFieldDelegate* d = delegate())
            d->textFieldShouldReturn(this);
    });
    m_clearAction = addAction(clearIcon(), QLineEdit::TrailingPosition);
    m_clearAction->setVisible(false);
    connect(m_clearAction, &QAction::triggered, this, [this] {
        TextFieldDelegate* d = delegate();
        if (d && !d->textFieldShouldClear(this))
            return;
        if (d && !text().isEmpty() && !d->shouldChangeCharactersInRange(this, 0, int(text().size()), QString()))
            return;
        clear();
        emit textEdited(QString());
    });
    updateHints();
}

TextField::~TextField() = default;

TextFieldDelegate* TextField::delegate() const
{
    if (m_delegateIsObject && !m_delegateObject)
        return nullptr;
    return m_delegate;
}

void TextField::setDelegate(TextFieldDelegate* delegate)
{
    m_delegate = delegate;
    m_delegateObject = dynamic_cast<QObject*>(delegate);
    m_delegateIsObject = m_delegateObject != nullptr;
}

void TextField::setText(const QString& text)
{
    if (m_asking) {
        // The line edit is in the middle of the edit; the validator hands the text over when it returns.
        m_replacement = text;
        m_accepted = text;
        return;
    }
    QLineEdit::setText(text);
}

void TextField::setPlaceholderColor(const QColor& color)
{
    m_placeholderColor = color;
    updatePalette();
}

QColor TextField::textColor() const
{
    return palette().color(QPalette::Text);
}

void TextField::setTextColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::Text, color);
    setPalette(p);
}

void TextField::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    update();
}

void TextField::setBackground(const QPixmap& image)
{
    m_background = image;
    update();
}

void TextField::setClearButtonMode(ClearButtonMode mode)
{
    m_clearButtonMode = mode;
    updateClearButton();
}

void TextField::setSecureTextEntry(bool secure)
{
    setEchoMode(secure ? QLineEdit::Password : QLineEdit::Normal);
    updateHints();
}

void TextField::setKeyboardType(TextInputTraits::KeyboardType type)
{
    m_keyboardType = type;
    updateHints();
}

void TextField::setAutocapitalizationType(TextInputTraits::AutocapitalizationType type)
{
    m_capitalization = type;
    updateHints();
}

void TextField::setAutocorrectionType(TextInputTraits::AutocorrectionType type)
{
    m_correction = type;
    updateHints();
}

void TextField::setContentVerticalAlignment(Qt::Alignment alignment)
{
    setAlignment((alignment & Qt::AlignVertical_Mask) | (this->alignment() & Qt::AlignHorizontal_Mask));
}

bool TextField::event(QEvent* event)
{
    return TextInputTraits::handleMarkingUserInput(event, m_userEditing, [&] { return QLineEdit::event(event); });
}

void TextField::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) {
        // A window coming to the front hands focus to its first field; on a phone no field edits
        // before it is tapped.
        if (!m_editing)
            clearFocus();
        return;
    }
    if (m_editing)
        return;
    TextFieldDelegate* d = delegate();
    if (d && !d->textFieldShouldBeginEditing(this)) {
        clearFocus();
        return;
    }
    m_editing = true;
    updateClearButton();
    if (d)
        d->textFieldDidBeginEditing(this);
}

void TextField::focusOutEvent(QFocusEvent* event)
{
    // A delegate that moves the focus while it judges an edit (a tip taking the keyboard, the next
    // field) would have the line edit judge the same edit again on the way out, and tip twice.
    if (m_asking) {
        const Qt::FocusReason reason = event->reason();
        QTimer::singleShot(0, this, [this, reason] {
            if (hasFocus())
                return;
            QFocusEvent later(QEvent::FocusOut, reason);
            focusOutEvent(&later);
        });
        return;
    }
    QLineEdit::focusOutEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (!m_editing || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return;
    m_editing = false;
    updateClearButton();
    if (TextFieldDelegate* d = delegate())
        d->textFieldDidEndEditing(this);
}

void TextField::paintEvent(QPaintEvent* event)
{
    if ((m_backgroundColor.isValid() && m_backgroundColor.alpha() > 0) || !m_background.isNull()) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (m_backgroundColor.isValid())
            painter.fillRect(rect(), m_backgroundColor);
        if (!m_background.isNull())
            painter.drawPixmap(QRectF(rect()), m_background, QRectF(m_background.rect()));
    }
    QLineEdit::paintEvent(event);
    // Qt hides a centred hint while the field has the focus; a phone's field shows it until text comes.
    if (hasFocus() && QLineEdit::text().isEmpty() && !placeholderText().isEmpty() && (alignment() & Qt::AlignHCenter))
        paintPlaceholder();
}

void TextField::paintPlaceholder()
{
    // Where the line edit would draw it: its contents, less its margins, the line centred as it places one.
    constexpr int kHorizontalMargin = 2;
    constexpr int kVerticalMargin = 1;
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents =
        style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
    const QFontMetrics metrics(font());
    const int lineHeight = qMax(metrics.boundingRect(placeholderText()).height(), metrics.height());
    int top = contents.y() + (contents.height() - lineHeight + 1) / 2;
    if (alignment() & Qt::AlignTop)
        top = contents.y() + kVerticalMargin;
    else if (alignment() & Qt::AlignBottom)
        top = contents.bottom() + 1 - lineHeight - kVerticalMargin;
    const QRect line(contents.x() + kHorizontalMargin, top, contents.width() - 2 * kHorizontalMargin, lineHeight);
    QPainter painter(this);
    painter.setClipRect(contents);
    painter.setPen(m_placeholderColor);
    painter.drawText(line, Qt::AlignHCenter | Qt::AlignVCenter,
                     metrics.elidedText(placeholderText(), Qt::ElideRight, line.width()));
}

void TextField::updateClearButton()
{
    if (!m_clearAction)
        return;
    bool visible = false;
    if (!text().isEmpty() && isEnabled() && !isReadOnly()) {
        switch (m_clearButtonMode) {
        case ClearButtonMode::Never:
            break;
        case ClearButtonMode::WhileEditing:
            visible = m_editing;
            break;
        case ClearButtonMode::UnlessEditing:
            visible = !m_editing;
            break;
        case ClearButtonMode::Always:
            visible = true;
            break;
        }
    }
    m_clearAction->setVisible(visible);
}

void TextField::updateHints()
{
    Qt::InputMethodHints hints = TextInputTraits::hints(m_keyboardType, m_capitalization, m_correction);
    if (isSecureTextEntry())
        hints |= Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText;
    setInputMethodHints(hints);
}

void TextField::updatePalette()
{
    QPalette p = palette();
    // The field draws its own background (colour and image); the line edit's panel stays clear.
    p.setColor(QPalette::Base, Qt::transparent);
    p.setColor(QPalette::PlaceholderText, m_placeholderColor);
    setPalette(p);
}

} // namespace platform
