/*
 * Fills the lists that MCYouKonwTableViewCell draws as the one-price rules.
 */
#include "offers/MMOnePriceKnowString.h"

// The amounts and time limits (99元, 72小时, 7日) are plain text, so a change of terms has to be made
// here too. A new rule needs an entry in placeHolderImage, titleString and messageString alike.
MMOnePriceKnowString::MMOnePriceKnowString()
    : imageTitile{QStringLiteral("全城抢单"), QStringLiteral("直接抵扣"), QStringLiteral("流单保障")}
    , imageName{QStringLiteral("全城抢单"), QStringLiteral("直接抵扣"), QStringLiteral("流单保障")}
    , placeHolderImage{QStringLiteral("保证金"), QStringLiteral("退还保证金"), QStringLiteral("获赔"),
                       QStringLiteral("7天内")}
    , titleString{QStringLiteral("支付少额保证金"), QStringLiteral("超时退还保证金"),
                  QStringLiteral("无法成交获额外赔付"), QStringLiteral("7天内完成检测")}
    , messageString{
          QStringLiteral("发起一口价需要支付99元作为保证金，全城商家将参与抢单。"),
          QStringLiteral("超时72小时若未被抢单，订单将自动取消退还您的保证证金。"),
          QStringLiteral("若商家抢单后，不能按照指定价格与您成交，您将获得一定额度的补偿。（若您提交的信息不符导致的无"
                         "法成交，将没有补偿。）"),
          QStringLiteral("商家抢单后，请您务必在7日内到商家检测车辆，完成交易，否则您的保证金将作为违约金赔付给商家。")}
{
}
