#pragma once

#include "platform/TextFieldDelegate.h"
#include "platform/View.h"
#include "profile/MMMyCarModel.h"

#include <QPointer>
#include <QString>

#include <memory>

namespace platform {
class AlertView;
class Label;
class TextField;
} // namespace platform

// The my-car form: 车型 (the car-type chain), 车牌号, 车辆识别代码, 发动机号码 (typed in capitals, each
// held to its length however the text comes in) and 车辆购买日期 (a date sheet). The rows that are
// not typed only report the row touched (currentTextField). The record it edits is the one given to
// creatUI; a typed field writes into it when its editing ends.
class MCMyCarView : public platform::View, public platform::TextFieldDelegate
{
    Q_OBJECT
    Q_PROPERTY(QString currentTextField READ currentTextField WRITE setCurrentTextField NOTIFY currentTextFieldChanged)

public:
    enum Row { CarModel, Plate, Vin, Engine, BuyTime, RowCount };
    static constexpr int kFieldTag = 3000;

    // The most characters a typed row holds and what the user is told past it; 0 for other rows.
    static int limit(int row);
    static QString limitMessage(int row);

    explicit MCMyCarView(QWidget* parent = nullptr);

    void creatUI(std::shared_ptr<MMMyCarModel> model);

    static qreal rowHeight();
    // Where row i starts in the form.
    static qreal rowTop(int row);

    std::shared_ptr<MMMyCarModel> myCarModel() const { return m_myCarModel; }
    platform::Label* carLabel() const { return m_carLabel; }
    platform::TextField* field(int row) const;
    // Row 0's text: the car model, or the grey "请选择" while there is none.
    void showCarName(const QString& name);

    QString currentTextField() const { return m_currentTextField; }
    void setCurrentTextField(const QString& value);

    bool textFieldShouldBeginEditing(platform::TextField* textField) override;
    bool shouldChangeCharactersInRange(platform::TextField* textField, int start, int length,
                                       const QString& replacement) override;
    void textFieldDidEndEditing(platform::TextField* textField) override;

signals:
    void currentTextFieldChanged(const QString& value);

private:
    std::shared_ptr<MMMyCarModel> m_myCarModel;
    platform::Label* m_carLabel = nullptr;
    QString m_currentTextField;
    QPointer<platform::AlertView> m_limitTip;
};
