#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

// The user's profile as 30720 and 30721 answer it. A missing key reads as the empty text; the
// mood has no text of its own when unset (the editor shows its placeholder then).
class MMMyInfoModel
{
public:
    MMMyInfoModel() = default;
    explicit MMMyInfoModel(const QVariantMap& dic);

    static std::shared_ptr<MMMyInfoModel> initModelWithDic(const QVariantMap& dic);

    // Equal in every field the save sends: nickName, message, iconUrl, sex, birth, location.
    bool sendsSameAs(const MMMyInfoModel& other) const;

    QString nickName;
    QString message;
    QString iconUrl;
    // Read, never sent or shown.
    QString account;
    QString sex;
    QString birth;
    QString location;
    // nickName, sex, birth and location as built, for the editor's four rows.
    QStringList stringArray;
};
