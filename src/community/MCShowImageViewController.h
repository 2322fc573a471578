#pragma once

#include "community/MCShowImageView.h"
#include "platform/ViewController.h"

#include <QPointer>
#include <QStringList>

// The picture viewer: full screen, paging through named pictures from the one tapped, zooming
// on a double tap; a single tap closes it.
class MCShowImageViewController : public platform::ViewController
{
    Q_OBJECT

public:
    explicit MCShowImageViewController(QObject* parent = nullptr);

    // 2000 + the index of the first picture shown.
    qint64 clickTag() const { return m_clickTag; }
    void setClickTag(qint64 clickTag) { m_clickTag = clickTag; }
    QStringList imageViews() const { return m_imageViews; }
    void setImageViews(const QStringList& imageViews) { m_imageViews = imageViews; }

    MCShowImageView* showImageView() const { return m_view; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    qint64 m_clickTag = 2000;
    QStringList m_imageViews;
    QPointer<MCShowImageView> m_view;
};
