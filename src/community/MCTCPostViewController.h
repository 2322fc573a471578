/*
 * Fills in the hooks of ForumComposer for complaints: the title, the busy text, the operation
 * name, the fields to send and the form's layout.
 */
#pragma once

#include "community/ForumComposer.h"

// The complaint composer ("吐槽") of the 吐槽 list.
class MCTCPostViewController : public ForumComposer
{
    Q_OBJECT

public:
    explicit MCTCPostViewController(QObject* parent = nullptr);

protected:
    QString navigationTitle() const override { return QStringLiteral("吐槽"); }
    QString busyText() const override { return QStringLiteral("正在发表吐槽..."); }
    QString operation() const override { return QStringLiteral("putComplaint"); }
    QVariantMap fields(const QString& images) const override;
    void createUI() override;
};
