#pragma once

#include <QString>

#include <functional>
#include <memory>

// One row of a settings-style list: icon, title, optional sub text, the screen it opens (by class
// name) or the work a tap does.
class MCMainModel
{
public:
    using Operation = std::function<void()>;

    static std::shared_ptr<MCMainModel> setItem(const QString& icon, const QString& title);
    static std::shared_ptr<MCMainModel> setItem(const QString& icon, const QString& title, const QString& vcClass);

    QString icon;
    QString title;
    QString subTitle;
    QString vcClass;
    Operation operation;
};
