#pragma once

#include "platform/Label.h"
#include "platform/View.h"

#include <QPointer>

class QAbstractAnimation;

// A scrolling notice: a red line of text at the view's top-left that, when it is wider than the
// screen less 100 points, slides left by the overflow and back, 3 s each way, without end.
class MCViewScroll : public platform::View
{
    Q_OBJECT

public:
    explicit MCViewScroll(QWidget* parent = nullptr);

    // Adds the label with the text, as wide as the view, and starts sliding it when needed.
    void createUI(const QString& text);
    // Sizes the label to its text and slides it when it overflows; stops an earlier slide.
    void startAnimationIfNeeded();

    platform::Label* label() const { return m_label; }
    bool isAnimating() const;

private:
    QPointer<platform::Label> m_label;
    QPointer<QAbstractAnimation> m_animation;
};
