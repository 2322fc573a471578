#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

// The signed-in user, filled from the top level of a login reply. A missing key leaves its field
// empty. Only imagePath is read elsewhere (the profile's head image).
class MCLoginModel
{
public:
    MCLoginModel() = default;
    explicit MCLoginModel(const QVariantMap& dic);

    static std::shared_ptr<MCLoginModel> loginModelWithDic(const QVariantMap& dic);

    QString GUID;
    QString checkCode;
    QString lastFunction;
    // Relative to the upload server's image folder.
    QString imagePath;
    QString businessName;
    QString businessType;
    QVariantList operationRange;
    QString person;
    QString personTel;
    QString detailAddress;
    // 1 to 4 as the reply says; anything else reads 0.
    int state = 0;
    // What the login sent, not what the reply said.
    QString userName;
    QString passWord;
};
