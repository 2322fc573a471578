#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

// One friend topic of a forum topic list. Texts are kept as the forum sends them (encoded);
// a missing key leaves its field without a value.
class MCFamilyGroup
{
public:
    MCFamilyGroup() = default;
    explicit MCFamilyGroup(const QVariantMap& dict);
    static MCFamilyGroup familyGroupWithDict(const QVariantMap& dict) { return MCFamilyGroup(dict); }

    std::optional<QString> user;
    std::optional<QString> content;
    std::optional<QString> createDate;
    std::optional<QString> image;
    QVariant images; // a text normally; any other value counts as no pictures
    QVariantList comments;
    std::optional<QString> agree;
    QString topicid;
    QString idf;
    QString charF; // "1" hides the comment and like buttons

    // The stored paths of the pictures (empty when there are none).
    QStringList pictures() const;
};
