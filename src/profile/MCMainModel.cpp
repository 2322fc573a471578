/*
 * Creates rows as shared pointers; fields not passed in stay empty, so callers fill in subTitle
 * and operation afterwards.
 */
#include "profile/MCMainModel.h"

std::shared_ptr<MCMainModel> MCMainModel::setItem(const QString& icon, const QString& title)
{
    auto item = std::make_shared<MCMainModel>();
    item->icon = icon;
    item->title = title;
    return item;
}

std::shared_ptr<MCMainModel> MCMainModel::setItem(const QString& icon, const QString& title, const QString& vcClass)
{
    auto item = setItem(icon, title);
    item->vcClass = vcClass;
    return item;
}
