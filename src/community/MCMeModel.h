#pragma once

#include <QString>
#include <QVariantMap>

// One forum message about the user: a reply or a like on the user's topic, or a notice. Texts
// are kept as the forum sends them.
class MCMeModel
{
public:
    MCMeModel() = default;
    explicit MCMeModel(const QVariantMap& dict);

    QString id;
    QString title;
    QString message;
    QString image;
    QString createDate;
    QString user;
};
