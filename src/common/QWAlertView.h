#pragma once

#include "common/LineSpacingLabel.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/OverlayView.h"
#include "platform/TextField.h"
#include "platform/View.h"

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>

class QWAlertViewDelegate;

// A screen-covering alert that asks for a price: a title row (optional icon), a message, the price
// field labelled "心理价", red hint lines under the field and a row of buttons. A pressed button is
// only reported to the delegate; the alert stays until the delegate hides it, so the delegate can
// refuse a price and keep the alert open with a hint.
class QWAlertView : public platform::OverlayView
{
    Q_OBJECT

public:
    // A screen-sized alert with its background layer and no panel.
    QWAlertView();
    // Stores the values and builds the panel; not yet shown.
    QWAlertView(const QString& title, const QPixmap& icon, const QString& message, QWAlertViewDelegate* delegate,
                const QStringList& buttonTitles);
    ~QWAlertView() override;

    // On top of the key window's screens, the background fading in and the panel popping up; the
    // alert follows the window's size.
    void show();
    // Takes the alert off the screen at once and deletes it later; it is not shown again.
    void hide();

    // A non-empty hint shows in the red line under the price field, in place of the one before,
    // turns the typed price red and moves the buttons down under it; an empty one changes nothing.
    void setXianshi(const QString& xianshi);
    QString xianshi() const { return m_xianshi; }

    // An invalid colour and a size of 0 or less leave that value as it is.
    void setMessageColor(const QColor& color, qreal fontSize);
    void setTitleColor(const QColor& color, qreal fontSize);
    void setButtonTitleColor(const QColor& color, qreal fontSize, int index);

    // Each stores the value and builds a new panel.
    QString title() const { return m_title; }
    void setTitle(const QString& title);
    QPixmap icon() const { return m_icon; }
    void setIcon(const QPixmap& icon);
    QString message() const { return m_message; }
    void setMessage(const QString& message);

    // The white panel; a given view takes its place, centred in the alert.
    QWidget* contentView() const { return m_contentView; }
    void setContentView(QWidget* view);

    platform::View* backgroundView() const { return m_backgroundView; }

    // Not owned; a delegate that is also a QObject is forgotten when it is destroyed.
    QWAlertViewDelegate* delegate() const;
    void setDelegate(QWAlertViewDelegate* delegate);

    // The price field; the delegate reads the typed price from it. Its keypad has digits and the
    // decimal point only.
    platform::TextField* txtfiled() const { return m_txtfiled; }
    // The hint line (empty before any hint).
    platform::Label* xianshiL() const { return m_xianshiL; }
    QWidget* titleView() const { return m_titleView; }
    platform::ImageView* iconImageView() const { return m_iconImageView; }
    LineSpacingLabel* titleLabel() const { return m_titleLabel; }
    LineSpacingLabel* messageLabel() const { return m_messageLabel; }
    QList<platform::Button*> buttonArray() const;
    QStringList buttonTitleArray() const { return m_buttonTitleArray; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void fitToHost() override;

private:
    void buildPanel();
    void placePanel(qreal height);
    // The separator, the buttons and their dividers from `top` down; returns the buttons' bottom.
    qreal placeButtons(qreal top);
    void buttonTapped(int position);
    void animateIn();

    QString m_title;
    QPixmap m_icon;
    QString m_message;
    QString m_xianshi;
    QStringList m_buttonTitleArray;
    QWAlertViewDelegate* m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    bool m_delegateIsObject = false;

    platform::View* m_backgroundView = nullptr;
    QPointer<QWidget> m_contentView;
    QPointer<QWidget> m_titleView;
    QPointer<platform::ImageView> m_iconImageView;
    QPointer<LineSpacingLabel> m_titleLabel;
    QPointer<LineSpacingLabel> m_messageLabel;
    QPointer<platform::TextField> m_txtfiled;
    QPointer<platform::Label> m_xianshiL;
    QPointer<QWidget> m_horizontalSeparator;
    QList<QPointer<QWidget>> m_verticalSeparators;
    QList<QPointer<platform::Button>> m_buttonArray;
    qreal m_panelWidth = 0;
    qreal m_viewHight = 0;
};
