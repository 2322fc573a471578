#pragma once

#include "platform/Button.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/UserDefaults.h"
#include "platform/Window.h"
#include "support/TestDriver.h"

#include <QLabel>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

// A phone window with a navigation stack on a given root screen, and a fresh settings store.
class PickerHost
{
public:
    explicit PickerHost(platform::ViewController* root)
    {
        platform::UserDefaults::setStoragePathForTesting(m_settings.filePath(QStringLiteral("defaults.ini")));
        nav = std::make_unique<platform::NavigationController>(root);
        window = std::make_unique<platform::Window>();
        window->setRootViewController(nav.get());
        window->makeKeyAndVisible();
        TestDriver::processEvents();
    }

    ~PickerHost()
    {
        window.reset();
        nav.reset();
        TestDriver::processEvents();
    }

    platform::ViewController* top() const { return nav->topViewController(); }

    // Taps the back button at the left of the top screen's navigation bar.
    bool tapBack() const
    {
        for (platform::Button* button : driver.findAll<platform::Button>()) {
            const QPoint at = button->mapTo(window.get(), QPoint(0, 0));
            if (at.x() < 20 && at.y() < 64)
                return driver.tap(button);
        }
        return false;
    }

    // The texts a user sees in a list, top to bottom: section headers and rows alike.
    static QStringList shownTexts(platform::TableView* table)
    {
        struct Shown
        {
            int y;
            int x;
            QString text;
        };
        QList<Shown> shown;
        const QRect visible = table->rect();
        for (QLabel* label : table->findChildren<QLabel*>()) {
            if (!label->isVisibleTo(table) || label->text().isEmpty())
                continue;
            const QRect at(label->mapTo(table, QPoint(0, 0)), label->size());
            if (at.intersects(visible))
                shown.append({at.top(), at.left(), label->text()});
        }
        std::sort(shown.begin(), shown.end(),
                  [](const Shown& a, const Shown& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
        QStringList texts;
        for (const Shown& s : shown)
            texts.append(s.text);
        return texts;
    }

    std::unique_ptr<platform::NavigationController> nav;
    std::unique_ptr<platform::Window> window;
    TestDriver driver;

private:
    QTemporaryDir m_settings;
};
