#pragma once

#include "platform/View.h"
#include "sell/MMSaleCarIndexModel.h"

namespace platform {
class ImageView;
}

// The body of the sell start: the server's banner with its note laid over the banner's foot, then the
// selling steps under the heading "卖车流程" and the acceptance deadline.
class MCSaleCarIndexView : public platform::View
{
    Q_OBJECT

public:
    static const QString kDefaultConduct;

    explicit MCSaleCarIndexView(QWidget* parent = nullptr);

    MMSaleCarIndexModel indexModel() const { return m_indexModel; }
    void setIndexModel(const MMSaleCarIndexModel& model) { m_indexModel = model; }

    // Builds the subviews from the model; the height they need.
    double creatUI();

    platform::ImageView* bannerView() const { return m_banner; }

private:
    MMSaleCarIndexModel m_indexModel;
    platform::ImageView* m_banner = nullptr;
};
