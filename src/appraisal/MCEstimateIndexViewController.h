#pragma once

#include "common/MCNavBaseViewController.h"

// The appraisal form ("车辆评估"). For now the frame only: its bar with the title and the way back.
class MCEstimateIndexViewController : public MCNavBaseViewController
{
    Q_OBJECT

public:
    explicit MCEstimateIndexViewController(QObject* parent = nullptr);

    void setButtonString() override;
};
