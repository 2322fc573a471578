#pragma once

#include "common/MCNavBaseViewController.h"
#include "platform/DatePickerSheet.h"

#include <QDateTime>
#include <QPointer>
#include <QString>

#include <memory>

class TRQHttpApi;

namespace platform {
class Button;
class ImageView;
class Label;
class TextField;
class View;
} // namespace platform

// The viewing appointment ("预约看车") of one car: the day of the viewing from a date sheet, a contact
// name, and the option to lock the car, with a notice about its deposit. "确认提交" sends service
// 30322 once a day is picked and a name given, and returns to the car. "记录" opens the user's
// appointment records.
class MCYuyueSeeCarCon : public MCNavBaseViewController
{
    Q_OBJECT

public:
    static const QString kNoDay; // "请选择"

    explicit MCYuyueSeeCarCon(QObject* parent = nullptr);
    ~MCYuyueSeeCarCon() override;

    QString carGUID() const { return m_carGUID; }
    void setCarGUID(const QString& carGUID) { m_carGUID = carGUID; }

    void viewDidLoad() override;
    void setButtonString() override;
    void setRightBarButtionItemEnabled() override;
    void setRightBarButtionItemHidden() override;
    void rightBarButton(platform::Button* sender) override;

    void YuyueRecords();
    void chooseTime();
    void suodingchelaing();
    void commitRecord();

    // What the form holds.
    int what() const { return m_what; }
    QString dateString() const { return m_dateString; }
    platform::Label* dayLabel() const { return m_btn1; }
    platform::TextField* nameField() const { return m_btn; }
    platform::Label* lockOption() const { return m_lg; }
    platform::View* notice() const { return m_unstroI; }
    platform::Button* submitButton() const { return m_affBtn; }
    // The brand's logo and slogan at the foot of the screen.
    QList<QWidget*> footer() const { return m_footer; }
    platform::DatePickerSheet* dateSheet() const { return m_sheet; }

private:
    void setNav();

    QString m_carGUID;
    std::unique_ptr<TRQHttpApi> m_httpApi;
    int m_what = 0;
    QDateTime m_saveDate;
    QString m_dateString;
    bool m_dayPicked = false;
    platform::Label* m_btn1 = nullptr;
    platform::TextField* m_btn = nullptr;
    platform::Label* m_lg = nullptr;
    platform::ImageView* m_suoding = nullptr;
    platform::View* m_unstroI = nullptr;
    platform::Button* m_affBtn = nullptr;
    QList<QWidget*> m_footer;
    QPointer<platform::DatePickerSheet> m_sheet;
};
