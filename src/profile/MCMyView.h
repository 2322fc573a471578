#pragma once

#include "platform/TextFieldDelegate.h"
#include "platform/View.h"
#include "profile/MMMyInfoModel.h"
#include "wallet/InputTip.h"

#include <QString>

#include <memory>

namespace platform {
class ImageView;
class TextField;
} // namespace platform

// The personal information form: the round head image, the mood line and the rows 昵称, 性别,
// 出生日期 and 地区. The nickname is typed; the other rows only report the row touched
// (currentTextField) and never take the keyboard. The nickname and the mood take no more than the
// profile service keeps. The record it edits is the one given to creatUI.
class MCMyView : public platform::View, public platform::TextFieldDelegate
{
    Q_OBJECT
    Q_PROPERTY(QString currentTextField READ currentTextField WRITE setCurrentTextField NOTIFY currentTextFieldChanged)
    Q_PROPERTY(
        QString selectImageString READ selectImageString WRITE setSelectImageString NOTIFY selectImageStringChanged)

public:
    static constexpr int kRowTag = 2000;
    static constexpr int kFieldTag = 3000;
    static constexpr int kRows = 4;
    // The longest nickname and mood the profile service keeps; a longer one it refuses.
    static constexpr int kMaxTextLength = 64;
    // What the mood line shows while the user has none; never a mood of its own.
    static const QString kMoodPlaceholder;

    explicit MCMyView(QWidget* parent = nullptr);

    // Builds the form for the record and returns its height.
    qreal creatUI(std::shared_ptr<MMMyInfoModel> model);

    // Row height and the distance from one row to the next, by screen height.
    static qreal rowHeight();
    static qreal rowStep();
    // Where row i starts in the form.
    static qreal rowTop(int row);

    std::shared_ptr<MMMyInfoModel> uploadModel() const { return m_uploadModel; }
    platform::ImageView* myHeader() const { return m_myHeader; }
    platform::TextField* myMood() const { return m_myMood; }
    platform::TextField* field(int row) const;
    QString nickName() const { return m_nickName; }

    QString currentTextField() const { return m_currentTextField; }
    void setCurrentTextField(const QString& value);
    QString selectImageString() const { return m_selectImageString; }
    void setSelectImageString(const QString& value);

    bool textFieldShouldBeginEditing(platform::TextField* textField) override;
    bool shouldChangeCharactersInRange(platform::TextField* textField, int start, int length,
                                       const QString& replacement) override;

signals:
    void currentTextFieldChanged(const QString& value);
    void selectImageStringChanged(const QString& value);

private:
    std::shared_ptr<MMMyInfoModel> m_uploadModel;
    platform::ImageView* m_myHeader = nullptr;
    platform::TextField* m_myMood = nullptr;
    QString m_nickName;
    QString m_currentTextField;
    QString m_selectImageString;
    InputTip m_tip;
};
