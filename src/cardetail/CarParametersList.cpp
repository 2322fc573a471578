/*
 * Serves a grouped table of parameter names as both its data source and its delegate. Folding is
 * done through row counts: a tap on a section's title button reaches toggleSection(), which
 * changes that section's count and reloads it, and the table then asks for the new number of rows.
 * The counts, the fold flags and the names are parallel lists indexed by section.
 */
#include "cardetail/CarParametersList.h"

#include "cardetail/MCCanshuCell.h"
#include "common/ComponentFactory.h"
#include "common/MCCansTab.h"
#include "platform/Button.h"
#include "platform/Font.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "platform/View.h"
#include "platform/ViewTag.h"

namespace {

const QColor kBackground(247, 247, 247);
const QColor kText(0, 0, 0, 204);

// Five parameter sections and an empty one closing the table.
constexpr int kSections = 6;

} // namespace

// The sixth count is an empty text, which reads as 0 rows. The fold flags need the round brackets:
// braces would make a list of the two numbers 5 and 0 instead of five zeros.
CarParametersList::CarParametersList(QWidget* parent, const QRectF& frame)
    : m_rowCounts({QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                   QStringLiteral("0"), QString()})
    , m_unfolded(5, 0)
{
    const QStringList letters = {QStringLiteral("A   "), QStringLiteral("B   "), QStringLiteral("C   "),
                                 QStringLiteral("D   "), QStringLiteral("E   ")};
    // Section 0 has ten names and the others five each; toggleSection() repeats these numbers, so
    // both must change together.
    m_names = {{QStringLiteral("车型名称   "), QStringLiteral("厂家指导价(元)   "), QStringLiteral("厂商   "),
                QStringLiteral("级别   "), QStringLiteral("发动机   "), QStringLiteral("变速箱   "),
                QStringLiteral("长*宽*高(mm)   "), QStringLiteral("车身结构   "), QStringLiteral("最高车速(Km/h)   "),
                QStringLiteral("官方 0-100 Km/h   ")},
               letters,
               letters,
               letters,
               letters};
    // The parent widget owns the table; this object keeps only a QPointer to it.
    m_table = new MCCansTab(platform::TableView::Style::Grouped, parent);
    m_table->setGeometry(frame.toRect());
    m_table->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    m_table->setDelegate(this);
    m_table->setDataSource(this);
    m_table->hide();
}

CarParametersList::~CarParametersList()
{
    // The parent may have deleted the table already, which leaves the QPointer null. If the table
    // lives on, it must be detached, as it would otherwise keep calling this destroyed object.
    if (m_table) {
        m_table->setDataSource(nullptr);
        m_table->setDelegate(nullptr);
    }
}

platform::TableView* CarParametersList::table() const
{
    return m_table;
}

void CarParametersList::toggleSection(int section)
{
    // Only the five titled sections have a fold flag, so the closing section and any index outside
    // the range are ignored.
    if (section < 0 || section >= m_unfolded.size())
        return;
    // Count and flag change together: tapping section 0 gives "10" and 1, tapping it again "0" and
    // 0.
    if (m_unfolded[section] == 0) {
        m_rowCounts[section] = section == 0 ? QStringLiteral("10") : QStringLiteral("5");
        m_unfolded[section] = 1;
    } else {
        m_rowCounts[section] = QStringLiteral("0");
        m_unfolded[section] = 0;
    }
    // Reload comes last, because the table reads the new count while reloading.
    m_table->reloadSections({section});
}

int CarParametersList::numberOfSections(platform::TableView*)
{
    return kSections;
}

int CarParametersList::numberOfRowsInSection(platform::TableView*, int section)
{
    // An index past the list gives an empty text and so 0 rows; the lower bound keeps a negative
    // count from the table.
    return std::max(0, m_rowCounts.value(section).toInt());
}

platform::TableViewCell* CarParametersList::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                  const platform::IndexPath& indexPath)
{
    MCCanshuCell* cell = MCCanshuCell::tgViewWithTableView(tableView);
    // Both value() lookups give an empty text instead of failing when the section or row has no
    // name.
    cell->lable1->setText(m_names.value(indexPath.section).value(indexPath.row));
    // Set both ways on each call, so a cell that served the first row before does not keep its two
    // lines. Only the car's full name gets two.
    cell->lable2->setNumberOfLines(indexPath.section == 0 && indexPath.row == 0 ? 2 : 1);
    cell->setBackgroundColor(kBackground);
    return cell;
}

qreal CarParametersList::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&)
{
    return 44;
}

qreal CarParametersList::heightForHeaderInSection(platform::TableView*, int)
{
    return 44;
}

qreal CarParametersList::heightForFooterInSection(platform::TableView*, int)
{
    return 0;
}

QWidget* CarParametersList::viewForHeaderInSection(platform::TableView*, int section)
{
    const qreal W = platform::Screen::main().bounds().width();
    static const QStringList titles = {QStringLiteral("  基本参数"), QStringLiteral("  车身"),
                                       QStringLiteral("  变速箱"), QStringLiteral("  地盘转向"),
                                       QStringLiteral("  发动机")};
    // The closing section has no title, so it gets a plain view without a button and cannot be
    // tapped.
    if (section >= titles.size())
        return ComponentFactory::viewWithFrame(QRectF(0, 0, 100, 44), nullptr);
    platform::View* header = ComponentFactory::viewWithFrame(QRectF(0, 0, W, 44), nullptr);
    header->setBackgroundColor(Qt::white);
    ComponentFactory::labelWithFrame(QRectF(0, 0, W, 44), kText, Qt::AlignLeft | Qt::AlignVCenter,
                                     platform::Font::system(16), titles.at(section), header);
    // The button lies over the label and carries the section number as its tag, which the handler
    // reads back to know what to fold. It starts 10 from the left and ends at the right edge.
    ComponentFactory::buttonWithType(
        platform::Button::Type::Custom, QRectF(10, 0, W - 10, 44), m_table,
        [this](platform::Button* sender) { toggleSection(platform::tag(sender)); }, section, QString(), header);
    return header;
}

QWidget* CarParametersList::viewForFooterInSection(platform::TableView*, int)
{
    return ComponentFactory::viewWithFrame(QRectF(0, 0, platform::Screen::main().bounds().width(), 1), nullptr);
}
