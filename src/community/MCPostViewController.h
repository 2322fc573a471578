#pragma once

#include "community/ForumComposer.h"

namespace platform {
class PickerSheet;
}

// The guide composer ("发布攻略"): a title, a guide type from a picker, pictures and the text.
class MCPostViewController : public ForumComposer
{
    Q_OBJECT

public:
    explicit MCPostViewController(QObject* parent = nullptr);

    // The guide types, in the picker's order.
    static QStringList guideTypes();

    // Opens the guide-type picker; returns the sheet shown.
    platform::PickerSheet* GLType();
    platform::Button* typeButton() const { return m_btn; }

protected:
    QString navigationTitle() const override { return QStringLiteral("发布攻略"); }
    QString busyText() const override { return QStringLiteral("正在发表攻略..."); }
    QString operation() const override { return QStringLiteral("putNews"); }
    QVariantMap fields(const QString& images) const override;
    void createUI() override;

private:
    platform::Button* m_btn = nullptr;
};
