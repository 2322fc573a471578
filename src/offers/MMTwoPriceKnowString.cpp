/*
 * Fills the lists of texts and image names for the accept-price rules.
 */
#include "offers/MMTwoPriceKnowString.h"

// The deposit of 499元 is written out in the first message, so a change of the amount has to be
// made here too. Titles, pictures and messages must keep the same order.
MMTwoPriceKnowString::MMTwoPriceKnowString()
    : imageTitile{QStringLiteral("24小时上门"), QStringLiteral("验车通过付款")}
    , imageName{QStringLiteral("24小时上门"), QStringLiteral("验车通过付款")}
    , placeHolderImage{QStringLiteral("保证金"), QStringLiteral("退还保证金"), QStringLiteral("获赔"),
                       QStringLiteral("付款")}
    , titleString{QStringLiteral("支付少额保证金"), QStringLiteral("验车完成退还保证金"),
                  QStringLiteral("无法成交获额外赔付"), QStringLiteral("签订合同立即支付")}
    , messageString{QStringLiteral("接受报价需要支付499元作为商家劳务派遣保证金。"),
                    QStringLiteral("商家上门验车完成后立即返还保证金。"),
                    QStringLiteral("若商家抢单后，不能按照指定价格与您成交，您将获得一定额度的补偿。（若您提交的信息不"
                                   "符导致的无法成交，将没有补偿。）"),
                    QStringLiteral("商家上门验车完成,达成交易签订合同后,商家立即支付购车款。")}
{
}
