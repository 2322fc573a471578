#pragma once

#include "home/MMIndexMessage.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

// The home page's requests to the main server: the home content (30106) and the instalment figures
// of a car (30325). Each completes with "YES" on success, else with the text to show: the reply
// code's message (empty for a code outside the table) or the network status text. A failure keeps
// what the last success stored. Completions stop once the view model is gone.
class MCIndexViewModel : public QObject
{
    Q_OBJECT

public:
    using Completion = std::function<void(const QString& result)>;

    static const QString kCancelledText;

    explicit MCIndexViewModel(QObject* parent = nullptr);

    void getIndexMessage(Completion completion);
    void getfeniqiinfowithGuid(const QString& guid, Completion completion);

    // The content of the last successful 30106 reply; null before one.
    std::shared_ptr<MMIndexMessage> indexMessageModel() const { return m_indexMessageModel; }
    // The whole last successful 30325 reply.
    QVariantMap dict() const { return m_dict; }

private:
    std::shared_ptr<MMIndexMessage> m_indexMessageModel;
    QVariantMap m_dict;
};
