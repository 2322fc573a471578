/*
 * Hosts the picture view on a screen of its own, hiding the navigation bar on appearing and
 * restoring it when a single tap pops the screen. The tag and the picture names are read once, in
 * viewDidLoad, so both have to be set before the view loads.
 */
#include "community/MCShowImageViewController.h"

#include "common/ScreenRegistry.h"
#include "community/MCShowImageView.h"
#include "platform/NavigationController.h"

namespace {

// Runs during static initialisation, so the screen is registered under its name without anyone
// calling in here.
[[maybe_unused]] const bool registered = ScreenRegistry::add<MCShowImageViewController>("MCShowImageViewController");

} // namespace

MCShowImageViewController::MCShowImageViewController(QObject* parent)
    : platform::ViewController(parent)
{
}

void MCShowImageViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    m_view = new MCShowImageView(QRectF(view()->rect()), m_clickTag, m_imageViews, view());
    m_view->setRemoveImg([this] {
        // Without a navigation controller there is nothing to pop, and the tap does nothing.
        if (platform::NavigationController* nav = navigationController()) {
            nav->setNavigationBarHidden(false);
            nav->popViewControllerAnimated(true);
        }
    });
    m_view->show();
}

void MCShowImageViewController::viewWillAppear(bool animated)
{
    platform::ViewController::viewWillAppear(animated);
    if (platform::NavigationController* nav = navigationController())
        nav->setNavigationBarHidden(true);
}
