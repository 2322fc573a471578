/*
 * Builds the sheet's whole widget tree in the constructor and places it once a host is known.
 * Titles go into one list whose positions are the button indexes. A click on a button, or a press
 * on the backdrop when there is a cancel button, leads to buttonTapped, which runs the delegate,
 * then the handler, then dismiss. The slide-in is computed from the sheet's current size, so show
 * puts it over the host first; the slide and fitToHost share panelRestingGeometry as the resting
 * place.
 */
#include "platform/ActionSheet.h"

#include "platform/Animation.h"
#include "platform/Font.h"
#include "platform/OverlayHost.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QVBoxLayout>

namespace platform {

namespace {

constexpr int kMargin = 8;
constexpr int kButtonHeight = 57;

// The first rule keeps a screen's own style sheet from painting through the panel.
const char kPanelStyle[] = "QWidget { background: transparent; color: black; }"
                           "#sheetGroup { background: white; border-radius: 13px; }"
                           "#sheetButton { border: none; background: transparent; color: rgb(0, 122, 255); }"
                           "#sheetButton[destructive=\"true\"] { color: rgb(255, 59, 48); }"
                           "#sheetButton:pressed { background: rgb(229, 229, 234); }"
                           "#sheetSeparator { background: rgb(219, 219, 223); }"
                           "#sheetTitle { color: rgb(143, 142, 148); }";

QWidget* makeGroup(QWidget* parent)
{
    auto* group = new QWidget(parent);
    group->setObjectName(QStringLiteral("sheetGroup"));
    group->setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return group;
}

QWidget* makeSeparator(QWidget* parent)
{
    auto* line = new QWidget(parent);
    line->setObjectName(QStringLiteral("sheetSeparator"));
    line->setAttribute(Qt::WA_StyledBackground);
    line->setFixedHeight(1);
    return line;
}

} // namespace

void ActionSheetDelegate::actionSheetClickedButtonAtIndex(ActionSheet*, int)
{
}

ActionSheet::ActionSheet(const QString& title, ActionSheetDelegate* delegate, const QString& cancelButtonTitle,
                         const QString& destructiveButtonTitle, const QStringList& otherButtonTitles)
    : title_(title)
{
    setDelegate(delegate);
    // The order of these appends fixes the indexes that are reported. With a destructive title,
    // two others and a cancel title, they are 0, 1 and 2, and 3; an empty title adds no button and
    // leaves its index at -1.
    if (!destructiveButtonTitle.isEmpty()) {
        destructiveButtonIndex_ = 0;
        buttonTitles_ << destructiveButtonTitle;
    }
    buttonTitles_ << otherButtonTitles;
    if (!cancelButtonTitle.isEmpty()) {
        cancelButtonIndex_ = int(buttonTitles_.size());
        buttonTitles_ << cancelButtonTitle;
    }

    panel_ = new QWidget(this);
    panel_->setStyleSheet(QString::fromLatin1(kPanelStyle));
    auto* panelLayout = new QVBoxLayout(panel_);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(kMargin);

    auto makeButton = [this](int index, QWidget* group) {
        auto* button = new QPushButton(buttonTitles_[index], group);
        button->setObjectName(QStringLiteral("sheetButton"));
        // The style sheet's destructive rule selects on this property, so it is set while the
        // button is being built, before it is first styled.
        button->setProperty("destructive", index == destructiveButtonIndex_);
        button->setFont(index == cancelButtonIndex_ ? Font::boldSystem(20) : Font::system(20));
        button->setFixedHeight(kButtonHeight);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, [this, index] { buttonTapped(index); });
        group->layout()->addWidget(button);
    };

    // The upper group is left out when it would be empty. With only a cancel button and no title,
    // the size 1 is not greater than 1, so the panel holds just the cancel group.
    const bool hasChoices = !title_.isEmpty() || buttonTitles_.size() > (cancelButtonIndex_ >= 0 ? 1 : 0);
    if (hasChoices) {
        QWidget* group = makeGroup(panel_);
        bool first = true;
        if (!title_.isEmpty()) {
            auto* label = new QLabel(group);
            label->setObjectName(QStringLiteral("sheetTitle"));
            label->setTextFormat(Qt::PlainText);
            label->setText(title_);
            label->setFont(Font::system(13));
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignCenter);
            label->setContentsMargins(16, 14, 16, 14);
            group->layout()->addWidget(label);
            first = false;
        }
        // Cancel is skipped here because it gets a group of its own below. A separator goes before
        // each entry except the first, and the title counts as an entry.
        for (int index = 0; index < buttonTitles_.size(); ++index) {
            if (index == cancelButtonIndex_)
                continue;
            if (!first)
                group->layout()->addWidget(makeSeparator(group));
            makeButton(index, group);
            first = false;
        }
        panelLayout->addWidget(group);
    }
    if (cancelButtonIndex_ >= 0) {
        QWidget* group = makeGroup(panel_);
        makeButton(cancelButtonIndex_, group);
        panelLayout->addWidget(group);
    }
}

QString ActionSheet::title() const
{
    return title_;
}

ActionSheetDelegate* ActionSheet::delegate() const
{
    // A delegate that is a QObject and has been destroyed must not be called.
    if (delegateIsObject_ && !delegateObject_)
        return nullptr;
    return delegate_;
}

void ActionSheet::setDelegate(ActionSheetDelegate* delegate)
{
    delegate_ = delegate;
    // The cast gives null for a delegate that is no QObject. The flag tells that case from a
    // QObject that has since died, as the pointer is null in both. A plain delegate cannot be
    // watched, so it has to outlive the sheet or be reset.
    delegateObject_ = dynamic_cast<QObject*>(delegate);
    delegateIsObject_ = delegateObject_ != nullptr;
}

void ActionSheet::setClickedHandler(std::function<void(int)> handler)
{
    handler_ = std::move(handler);
}

int ActionSheet::numberOfButtons() const
{
    return int(buttonTitles_.size());
}

int ActionSheet::cancelButtonIndex() const
{
    return cancelButtonIndex_;
}

int ActionSheet::destructiveButtonIndex() const
{
    return destructiveButtonIndex_;
}

QString ActionSheet::buttonTitleAtIndex(int buttonIndex) const
{
    // An index out of range, such as the -1 of an absent cancel button, gives an empty string.
    return buttonTitles_.value(buttonIndex);
}

void ActionSheet::showInView(QWidget* view)
{
    show(view);
}

void ActionSheet::show(QWidget* host)
{
    showOver(host);

    if (Animation::enabled()) {
        OverlayHost::fadeIn(this);
        auto* slide = new QPropertyAnimation(panel_, "pos", this);
        slide->setDuration(Animation::durationMs());
        slide->setEasingCurve(QEasingCurve::OutCubic);
        // Starts with the panel's top edge at the sheet's bottom edge, just out of sight, and
        // moves it up to its resting place.
        slide->setStartValue(QPoint(kMargin, height()));
        slide->setEndValue(panelRestingGeometry().topLeft());
        slide->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

void ActionSheet::buttonTapped(int buttonIndex)
{
    // The delegate may delete the host, and this sheet with it.
    const QPointer<ActionSheet> self(this);
    if (ActionSheetDelegate* target = delegate())
        target->actionSheetClickedButtonAtIndex(this, buttonIndex);
    if (self && handler_) {
        // The handler may delete the sheet or set another handler; running a copy keeps the
        // callable alive until it returns.
        const auto handler = handler_;
        handler(buttonIndex);
    }
    if (self)
        dismiss();
}

QRect ActionSheet::panelRestingGeometry() const
{
    const int panelWidth = width() - 2 * kMargin;
    QLayout* layout = panel_->layout();
    // The title wraps, so the panel's height depends on its width and is asked for at the final
    // width. In a 375 by 667 sheet with a panel 180 high, the result is x 8, y 479, width 359.
    const int panelHeight = layout->hasHeightForWidth() ? layout->totalHeightForWidth(panelWidth)
                                                        : layout->totalSizeHint().height();
    return QRect(kMargin, height() - kMargin - panelHeight, panelWidth, panelHeight);
}

void ActionSheet::fitToHost()
{
    if (host())
        setGeometry(host()->rect());
    panel_->setGeometry(panelRestingGeometry());
}

void ActionSheet::mousePressEvent(QMouseEvent* event)
{
    // Accepting the press keeps it from going on to the screen underneath. Presses on the title or
    // gaps of the panel also arrive here, hence the geometry test: only those outside the panel
    // count as cancel.
    event->accept();
    if (cancelButtonIndex_ >= 0 && !panel_->geometry().contains(event->position().toPoint()))
        buttonTapped(cancelButtonIndex_);
}

} // namespace platform
