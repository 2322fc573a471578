/*
 * Lists the cities of a property list in sections by letter and hands the tapped one to a block
 * before the screen is popped. viewDidLoad fills att with the letters, and from then on a section
 * number is an index into att. Row callbacks and index touches go through citiesOf, which looks
 * the letter up in the dictionary that cityArr loads on demand. Touches on the index bar arrive
 * through eventFilter and scroll the table.
 */
#include "pickers/MCCityController.h"

#include "common/ComponentFactory.h"
#include "pickers/MCIndexBarLabel.h"
#include "platform/Font.h"
#include "platform/NavigationController.h"
#include "platform/PropertyList.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"

#include <QLabel>
#include <QMouseEvent>

namespace {

const QString kCellId = QStringLiteral("cell");
constexpr qreal kNavHeight = 64;
constexpr qreal kIndexWidth = 16;

} // namespace

MCCityController::MCCityController(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

const QVariantMap& MCCityController::cityArr()
{
    // The returned reference points into m_cityArr, so it must not outlive the controller.
    if (!m_cityArr)
        m_cityArr = platform::PropertyList::dictionaryWithContentsOfFile(QStringLiteral(":/citydict.plist"));
    return *m_cityArr;
}

void MCCityController::setButtonString()
{
    MCNavBaseViewController::setButtonString();
    titleString = QStringLiteral("鸣骋二手车");
}

void MCCityController::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    // Filled before the table exists, because its callbacks read att: section 0 is "a", section 25
    // is "z".
    for (char letter = 'a'; letter <= 'z'; ++letter)
        att.append(QString(QLatin1Char(letter)));
    const QSizeF screen = platform::Screen::main().bounds().size();
    tableView1 = ComponentFactory::tableViewWithFrame(QRectF(0, kNavHeight, screen.width(), screen.height()),
                                                      platform::TableView::Style::Plain, this, this, view());

    // The section index: one band per letter down the visible part of the list.
    const qreal indexHeight = screen.height() - kNavHeight;
    m_indexView = new MCIndexBarLabel;
    ComponentFactory::place(m_indexView, QRectF(screen.width() - kIndexWidth, kNavHeight, kIndexWidth, indexHeight),
                            view());
    m_indexView->setFont(platform::Font::system(11));
    m_indexView->setLetters(att);
    m_indexView->installEventFilter(this);
}

bool MCCityController::eventFilter(QObject* watched, QEvent* event)
{
    // The type is tested before the cast, since only a mouse event may be read as a QMouseEvent.
    // Moves count while the left button is held, so a drag along the bar keeps scrolling.
    const bool touch = event->type() == QEvent::MouseButtonPress
        || (event->type() == QEvent::MouseMove && static_cast<QMouseEvent*>(event)->buttons().testFlag(Qt::LeftButton));
    if (touch && watched == m_indexView) {
        // With 26 letters in a bar 520 high, y 45 gives 45 * 26 / 520 = 2.25, so band 2, "c". A
        // drag past the bottom can give 26 or more, which the range check drops. A letter without
        // cities is skipped because it has no row 0 to scroll to.
        const int section = m_indexView->bandAt(static_cast<QMouseEvent*>(event)->position().y());
        if (section >= 0 && section < att.size() && !citiesOf(section).isEmpty())
            tableView1->scrollToRowAtIndexPath(platform::IndexPath::indexPathForRow(0, section),
                                               platform::TableView::ScrollPosition::Top, false);
        return true;
    }
    return MCNavBaseViewController::eventFilter(watched, event);
}

QStringList MCCityController::citiesOf(int section)
{
    return cityArr().value(att.value(section)).toStringList();
}

int MCCityController::numberOfSections(platform::TableView*)
{
    return int(att.size());
}

int MCCityController::numberOfRowsInSection(platform::TableView*, int section)
{
    return int(citiesOf(section).size());
}

QString MCCityController::titleForHeaderInSection(platform::TableView*, int section)
{
    return att.value(section);
}

platform::TableViewCell* MCCityController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                 const platform::IndexPath& indexPath)
{
    platform::TableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(kCellId);
    if (!cell)
        cell = new platform::TableViewCell(platform::TableViewCell::Style::Default, kCellId);
    // A reused cell can still hold its former row's text, so the text is set for new and reused
    // cells alike.
    cell->textLabel()->setText(citiesOf(indexPath.section).value(indexPath.row));
    return cell;
}

void MCCityController::didSelectRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath)
{
    if (!changeCity)
        return;
    changeCity(citiesOf(indexPath.section).value(indexPath.row));
    if (platform::NavigationController* nav = navigationController())
        nav->popViewControllerAnimated(true);
}
