/*
 * Holds the literal tables for reply messages and photo keys, and builds both through textTable.
 * ReplyJudgement takes its refused-field text from the first table.
 */
#include "net/MCNetMessageDictionary.h"

#include <initializer_list>
#include <utility>

namespace {

// Reads the literals as UTF-8, which the Chinese texts need. A key listed twice keeps the later
// text, because insert replaces the earlier one.
QVariantMap textTable(std::initializer_list<std::pair<const char*, const char*>> entries)
{
    QVariantMap table;
    for (const auto& [key, text] : entries)
        table.insert(QString::fromUtf8(key), QString::fromUtf8(text));
    return table;
}

} // namespace

QVariantMap MCNetMessageDictionary::netMessageDictionary()
{
    // Keys are matched as exact text, not as numbers, so a code must be written here just as the
    // reply's text reads. The short success code 100 has no entry; ReplyJudgement::judge
    // recognises success before it looks up a message.
    return textTable({
        {"100000", "成功"},
        {"100001", "参数名称错误"},
        {"100002", "服务器异常"},
        {"100003", "未处理异常"},
        {"100004", "未登录"},
        {"103", "用户已存在"},
        {"100005", "数据异常"},
        {"100100", "该手机号不存在"},
        {"100101", "登陆密码错误"},
        {"100200", "注册用户信息出错"},
        {"100201", "校验码与手机号不匹配"},
        {"100202", "商家ID不存在"},
        {"100203", "一个终端只能注册一个账号"},
        {"100204", "推荐手机号码不存在"},
        {"", "推荐人不存在"},
        {"100300", "手机号格式错误"},
        {"100301", "该手机号已被注册"},
        {"100401", "该手机号未注册"},
        {"100502", "修改失败"},
        {"100503", "添加失败"},
        {"100600", "信息不存在"},
        {"100601", "取车型信息失败"},
        {"100602", "该用户未做过任何评估"},
        {"100603", "该用户未做过任何评估"},
        {"100700", "优惠码不存在"},
        {"100701", "优惠码已过期"},
        {"100702", "优惠码已兑换"},
        {"100703", "未能查找到用户零钱信息"},
        {"100704", "优惠码已存在"},
        {"100705", "银行卡已添加过"},
        {"100706", "没有足够的零钱"},
        {"100707", "支付密码错误"},
        {"100708", "银行卡信息错误"},
        {"100709", "密码错误"},
        {"100710", "手机号不匹配"},
        {"100711", "短信平台响应错误"},
        {"100712", "验证码错误"},
    });
}

QVariantMap MCNetMessageDictionary::imageDictionary()
{
    // The slots run from "0" to "7" without gaps; a lookup with another slot finds no entry.
    return textTable({
        {"0", "left45"},
        {"1", "center"},
        {"2", "right45"},
        {"3", "top"},
        {"4", "driverLic"},
        {"5", "lic1"},
        {"6", "lic2"},
        {"7", "lic3"},
    });
}
