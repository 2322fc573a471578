/*
 * Builds a fixed-width box of title, message, optional text field and buttons in the constructor,
 * then centres it over the host when fitted. A button's index is its place in buttonTitles_, with
 * cancel first, and is independent of where the button is drawn. Clicks go to buttonTapped, which
 * calls the delegate, then the handler, and then dismisses unless that is switched off. The box
 * height follows its content, so a change of the text field's visibility has to go through
 * setTextFieldVisible, which measures again.
 */
#include "platform/AlertView.h"

#include "platform/Font.h"
#include "platform/OverlayHost.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace platform {

namespace {

constexpr int kBoxWidth = 270;
constexpr int kButtonHeight = 44;

// The first rule keeps a screen's own style sheet from painting through the box.
const char kBoxStyle[] = "QWidget { background: transparent; color: black; }"
                         "#alertBox { background: white; border-radius: 13px; }"
                         "#alertButton { border: none; background: transparent; color: rgb(0, 122, 255); }"
                         "#alertButton:pressed { background: rgb(229, 229, 234); }"
                         "#alertSeparator { background: rgb(219, 219, 223); }"
                         "#alertField { border: 1px solid rgb(200, 200, 204); border-radius: 4px;"
                         "              background: white; padding: 0 4px; }";

QLabel* makeLabel(const QString& text, const QFont& font, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setFont(font);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    // The layout skips hidden labels, so an empty title or message takes up no room.
    label->setVisible(!text.isEmpty());
    return label;
}

QWidget* makeSeparator(QWidget* parent, Qt::Orientation orientation)
{
    auto* line = new QWidget(parent);
    line->setObjectName(QStringLiteral("alertSeparator"));
    line->setAttribute(Qt::WA_StyledBackground);
    // The orientation is that of the line itself: a horizontal one lies between stacked buttons, a
    // vertical one between neighbours in a row.
    if (orientation == Qt::Horizontal)
        line->setFixedHeight(1);
    else
        line->setFixedWidth(1);
    return line;
}

} // namespace

void AlertViewDelegate::alertViewClickedButtonAtIndex(AlertView*, int)
{
}

AlertView::AlertView(const QString& title, const QString& message, AlertViewDelegate* delegate,
                     const QString& cancelButtonTitle, const QStringList& otherButtonTitles)
    : title_(title)
    , message_(message)
{
    setDelegate(delegate);
    if (!cancelButtonTitle.isEmpty()) {
        // Cancel takes index 0 when given, so the other buttons start at 1; without it they start
        // at 0.
        buttonTitles_ << cancelButtonTitle;
        cancelButtonIndex_ = 0;
    }
    buttonTitles_ << otherButtonTitles;

    setFocusPolicy(Qt::StrongFocus);
    box_ = new QWidget(this);
    box_->setObjectName(QStringLiteral("alertBox"));
    box_->setAttribute(Qt::WA_StyledBackground);
    box_->setStyleSheet(QString::fromLatin1(kBoxStyle));
    box_->setFixedWidth(kBoxWidth);

    auto* boxLayout = new QVBoxLayout(box_);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    boxLayout->setSpacing(0);

    auto* textArea = new QWidget(box_);
    auto* textLayout = new QVBoxLayout(textArea);
    textLayout->setContentsMargins(16, 19, 16, 18);
    textLayout->setSpacing(6);
    textLayout->addWidget(makeLabel(title_, Font::boldSystem(17), textArea));
    textLayout->addWidget(makeLabel(message_, Font::system(13), textArea));
    textField_ = new QLineEdit(textArea);
    textField_->setObjectName(QStringLiteral("alertField"));
    textField_->setFont(Font::system(13));
    textField_->setFixedHeight(28);
    textField_->setVisible(false);
    textLayout->addSpacing(4);
    textLayout->addWidget(textField_);
    boxLayout->addWidget(textArea);

    // Two buttons sit side by side (cancel on the left); one or more than two are stacked, cancel last.
    QList<int> order;
    for (int i = 0; i < buttonTitles_.size(); ++i) {
        if (i != cancelButtonIndex_)
            order << i;
    }
    const bool sideBySide = buttonTitles_.size() == 2;
    if (cancelButtonIndex_ >= 0) {
        if (sideBySide)
            order.prepend(cancelButtonIndex_);
        else
            order.append(cancelButtonIndex_);
    }
    QBoxLayout* buttonLayout = nullptr;
    if (sideBySide)
        buttonLayout = new QHBoxLayout;
    else
        buttonLayout = new QVBoxLayout;
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    buttonLayout->setSpacing(0);
    for (int position = 0; position < order.size(); ++position) {
        const int index = order[position];
        if (position > 0)
            buttonLayout->addWidget(makeSeparator(box_, sideBySide ? Qt::Vertical : Qt::Horizontal));
        auto* button = new QPushButton(buttonTitles_[index], box_);
        button->setObjectName(QStringLiteral("alertButton"));
        button->setFont(index == cancelButtonIndex_ ? Font::boldSystem(17) : Font::system(17));
        button->setFixedHeight(kButtonHeight);
        // A click on a button then does not take the keyboard focus away from the text field.
        button->setFocusPolicy(Qt::NoFocus);
        // The lambda captures the index, not the position, so the reported number stays the same
        // in either arrangement.
        connect(button, &QPushButton::clicked, this, [this, index] { buttonTapped(index); });
        buttonLayout->addWidget(button);
    }
    if (!order.isEmpty()) {
        boxLayout->addWidget(makeSeparator(box_, Qt::Horizontal));
        // Adding the layout hands its ownership to the box. With no buttons it is never added and
        // has no owner, so the other branch deletes it.
        boxLayout->addLayout(buttonLayout);
    } else {
        delete buttonLayout;
    }
}

QString AlertView::title() const
{
    return title_;
}

QString AlertView::message() const
{
    return message_;
}

AlertViewDelegate* AlertView::delegate() const
{
    // A delegate that is a QObject and has been destroyed must not be called.
    if (delegateIsObject_ && !delegateObject_)
        return nullptr;
    return delegate_;
}

void AlertView::setDelegate(AlertViewDelegate* delegate)
{
    delegate_ = delegate;
    // A delegate that is not a QObject gives null here and is called for as long as it is set, so
    // its owner must keep it alive or clear it.
    delegateObject_ = dynamic_cast<QObject*>(delegate);
    delegateIsObject_ = delegateObject_ != nullptr;
}

void AlertView::setClickedHandler(std::function<void(int)> handler)
{
    handler_ = std::move(handler);
}

int AlertView::numberOfButtons() const
{
    return int(buttonTitles_.size());
}

int AlertView::cancelButtonIndex() const
{
    return cancelButtonIndex_;
}

QString AlertView::buttonTitleAtIndex(int buttonIndex) const
{
    // Gives an empty string for an index out of range, including the -1 that stands for no cancel
    // button.
    return buttonTitles_.value(buttonIndex);
}

void AlertView::setTextFieldVisible(bool visible)
{
    textField_->setVisible(visible);
    // The field adds to or takes from the box's height, so an alert already on a host is sized and
    // centred anew.
    if (host())
        fitToHost();
}

bool AlertView::isTextFieldVisible() const
{
    // Asks whether the field itself was hidden. isVisible would also be false while the alert is
    // not on screen yet, which would give a wrong answer to a caller setting it up.
    return !textField_->isHidden();
}

QLineEdit* AlertView::textField() const
{
    return textField_;
}

void AlertView::setDismissesOnButtonTap(bool dismisses)
{
    dismissesOnTap_ = dismisses;
}

QWidget* AlertView::contentView() const
{
    return box_;
}

void AlertView::show(QWidget* host)
{
    // Goes before the focus calls, so that focus moves to an alert that is already over its host.
    showOver(host);
    // Like a phone alert, it takes the keyboard from the screen underneath.
    if (isTextFieldVisible())
        textField_->setFocus(Qt::OtherFocusReason);
    else
        setFocus(Qt::OtherFocusReason);
    OverlayHost::fadeIn(this);
}

void AlertView::buttonTapped(int buttonIndex)
{
    // The delegate may delete the host, and this alert with it.
    const QPointer<AlertView> self(this);
    if (AlertViewDelegate* target = delegate())
        target->alertViewClickedButtonAtIndex(this, buttonIndex);
    if (self && handler_) {
        // A copy is called because the handler may destroy the alert, and its stored function with
        // it, while still running.
        const auto handler = handler_;
        handler(buttonIndex);
    }
    // With dismissal switched off a tap is only reported, and the alert stays up for further taps
    // until it is dismissed from elsewhere.
    if (self && dismissesOnTap_)
        dismiss();
}

void AlertView::fitToHost()
{
    if (host())
        setGeometry(host()->rect());
    // Wrapped text makes the height depend on the width, so it is measured at the box's fixed
    // width.
    const int boxHeight = box_->layout()->hasHeightForWidth() ? box_->layout()->totalHeightForWidth(kBoxWidth)
                                                              : box_->layout()->totalSizeHint().height();
    box_->setFixedHeight(boxHeight);
    // For a 375 by 667 alert and a box 150 high, whole-number division puts the box at 52, 258.
    box_->move((width() - kBoxWidth) / 2, (height() - boxHeight) / 2);
}

} // namespace platform
