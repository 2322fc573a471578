#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

// The home page content of a 30106 reply: the banner's local pictures and the new-car and
// practice-car blocks. A block value the reply leaves out takes its default; an empty text from the
// server stays empty. A block that is not a dictionary counts as left out.
class MMIndexMessage
{
public:
    MMIndexMessage() = default;
    explicit MMIndexMessage(const QVariantMap& dic);

    static std::shared_ptr<MMIndexMessage> initModelWithDic(const QVariantMap& dic);

    // Always the four local banner pictures "轮播图-1" to "轮播图-4".
    QStringList imageArray() const { return m_imageArray; }
    QString nCImagePath() const { return m_nCImagePath; }
    QString nCTitle() const { return m_nCTitle; }
    QString nCMessage() const { return m_nCMessage; }
    QString tCImagePath() const { return m_tCImagePath; }
    QString tCTitle() const { return m_tCTitle; }
    QString tCMessage() const { return m_tCMessage; }

private:
    QStringList m_imageArray;
    QString m_nCImagePath;
    QString m_nCTitle;
    QString m_nCMessage;
    QString m_tCImagePath;
    QString m_tCTitle;
    QString m_tCMessage;
};
