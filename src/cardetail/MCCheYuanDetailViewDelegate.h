#pragma once

// What the car detail body tells its page. Every method is optional.
class MCCheYuanDetailViewDelegate
{
public:
    virtual ~MCCheYuanDetailViewDelegate() = default;

    // The guarantee line with the dealer's name was tapped.
    virtual void bussnessInfomation() {}
    // "查看详细报告" was tapped.
    virtual void seeJianCeReport() {}
    // The appraiser was asked for; no control of the body asks.
    virtual void PinggushiInfo() {}
    // The instalment line was tapped.
    virtual void FenQiInfoClick() {}
};
