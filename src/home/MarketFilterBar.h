#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class MCNavBaseViewController;
class QWidget;

namespace platform {
class Button;
class ScrollView;
} // namespace platform

// The market's filter bar: a row of buttons that scrolls sideways, each with an arrow that tells the
// filter in use (下拉当前), the panel open (收起) or neither (下拉非当前). The market makes the bar anew
// at each appearance; which button was tapped last, and how its arrow turned, stay.
class MarketFilterBar
{
public:
    // Buttons are tagged 1000 + index, their arrows 5000 + index.
    static constexpr int kButtonTagBase = 1000;
    static constexpr int kArrowTagBase = 5000;
    static constexpr int kButtonCount = 9;
    enum ButtonIndex { Order, Mileage, Emission, Colour, Category, Dealer, Price, Age, Brand };

    using TapHandler = std::function<void(platform::Button* sender)>;

    // The screen hosts the bar, delegates its scrolling and is its buttons' target.
    MarketFilterBar(MCNavBaseViewController* screen, const QStringList& titles);

    // Replaces the bar of before with a new one, `marked` the button of the filter in use. Taps go to
    // onTap.
    void rebuild(int marked, const TapHandler& onTap);

    // Scrolls button k into view once the screen shows: only then does the bar know its visible width.
    void revealLater(int k);

    // A tap on a button: only it stays selected; its arrow turns to 收起, or back to 下拉当前 when the
    // last tap was on it too and left it at 收起.
    void select(platform::Button* sender);
    // The button of a filter just chosen in its panel.
    void markCurrent(int k);

    platform::Button* button(int index) const;
    platform::ScrollView* scrollView() const { return m_scrollView; }
    qreal buttonWidth() const { return m_buttonWidth; }

private:
    void setArrow(int index, const QString& image);

    MCNavBaseViewController* m_screen;
    QStringList m_titles;
    QPointer<QWidget> m_view;
    platform::ScrollView* m_scrollView = nullptr;
    qreal m_buttonWidth = 0;
    // The last tapped button, and the arrow it got.
    int m_tapped = 0;
    QString m_arrow;
};
