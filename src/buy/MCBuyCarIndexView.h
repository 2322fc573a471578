#pragma once

#include "buy/MMBuyCarIndexString.h"
#include "platform/View.h"

// The buy entry's body: the banner with its note, the heading "买车流程" between two rules, the six
// steps of buying and the note on how long a recommendation holds.
class MCBuyCarIndexView : public platform::View
{
    Q_OBJECT

public:
    explicit MCBuyCarIndexView(QWidget* parent = nullptr);

    // Lays the content out at the screen's width; the height it takes.
    double creatUI();

private:
    MMBuyCarIndexString m_texts;
};
