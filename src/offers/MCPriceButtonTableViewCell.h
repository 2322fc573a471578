#pragma once

#include "platform/TableViewCell.h"

namespace platform {
class Button;
}

// "接受报价" and "我要议价" under an offer's detail; the screen binds their taps.
class MCPriceButtonTableViewCell : public platform::TableViewCell
{
    Q_OBJECT

public:
    explicit MCPriceButtonTableViewCell(QWidget* parent = nullptr);

    void creatUI();
    void setButtonStateEnable(bool enabled);

    platform::Button* acceptPriceButton() const { return m_acceptPriceButton; }
    platform::Button* cutPriceButton() const { return m_cutPriceButton; }

private:
    platform::Button* m_acceptPriceButton = nullptr;
    platform::Button* m_cutPriceButton = nullptr;
};
