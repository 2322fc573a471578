#include "appraisal/MCEstimateIndexViewController.h"

MCEstimateIndexViewController::MCEstimateIndexViewController(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

void MCEstimateIndexViewController::setButtonString()
{
    MCNavBaseViewController::setButtonString();
    titleString = QStringLiteral("车辆评估");
}
