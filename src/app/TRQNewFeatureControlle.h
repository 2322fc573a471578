#pragma once

#include "platform/CollectionViewDataSource.h"
#include "platform/ViewController.h"

#include <QRectF>
#include <QStringList>

namespace platform {
class Button;
class CollectionView;
} // namespace platform

// The first-run pages: four full-screen pictures paged sideways; the last one carries the start
// button that builds the main screen.
class TRQNewFeatureControlle : public platform::ViewController, public platform::CollectionViewDataSource
{
    Q_OBJECT

public:
    static inline const QString kCellIdentifier = QStringLiteral("Cell");

    explicit TRQNewFeatureControlle(QObject* parent = nullptr);

    void viewDidLoad() override;

    // The picture names, "1" to "4"; empty until the view is loaded.
    QStringList imageArr() const { return m_imageArr; }
    platform::CollectionView* collectionView() const { return m_collectionView; }

    int numberOfItemsInSection(platform::CollectionView* collectionView, int section) override;
    platform::CollectionViewCell* cellForItemAtIndexPath(platform::CollectionView* collectionView,
                                                         const platform::IndexPath& indexPath) override;

    // The start button's action: asks for the main screen with the home tab, logged out.
    void changeController();

    // Where the start button sits on the main screen.
    static QRectF startButtonFrame();

signals:
    // The app builds the main screen; the pages know nothing of the app that shows them.
    void mainScreenRequested();

protected:
    void loadView() override;

private:
    platform::CollectionView* m_collectionView = nullptr;
    QStringList m_imageArr;
};
