/*
 * Answers a table's questions about an inspection report, from row counts and heights to headers,
 * footers and cells, building new widgets from the stored report when asked. The row counts and
 * fold flags are shared state: a tap on a title bar changes both through toggleSection and reloads
 * the table, which then asks again. Heights are answered apart from the views they belong to, so
 * both sides work from the same texts, fonts and widths and must change together. Setting a report
 * redraws nothing by itself.
 */
#include "cardetail/InspectionReportList.h"

#include "cardetail/InspectionReport.h"
#include "cardetail/MCReportCell.h"
#include "cardetail/ReportPictures.h"
#include "common/AttributedText.h"
#include "common/ComponentFactory.h"
#include "common/MCJianCTan.h"
#include "common/StringAdditions.h"
#include "platform/Button.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "platform/View.h"
#include "platform/ViewTag.h"

namespace {

const QColor kOrange(255, 123, 50);
const QColor kLightGrey(170, 170, 170);
const QColor kBackground(247, 247, 247);
const QColor kCaption(174, 174, 174);
const QColor kBand(240, 240, 240);
const QColor kText(0, 0, 0, 204);
const QColor kCellLine(215, 215, 213);
const QColor kTitleLine(217, 218, 214);

// Sections 0 to 4 have a title bar, an arrow, a fold flag and a summary; section 5 lies outside
// this bound and gets plain spacing views instead.
constexpr int kFoldableSections = 5;
constexpr qreal kHeaderHeight = 180;

// Image names that differ by one character: the longer one stands for a folded section, the
// shorter for an open one.
const QString kFoldedArrow = QStringLiteral("上下箭头");
const QString kOpenArrow = QStringLiteral("上下箭");

// Widths come from the screen, not from the table's frame, both for measuring and for drawing, so
// that texts wrap where they were measured to wrap.
qreal screenWidth()
{
    return platform::Screen::main().bounds().width();
}

platform::Label* label(const QRectF& frame, const QColor& colour, Qt::Alignment alignment, const QFont& font,
                       const QString& text, QWidget* superView)
{
    return ComponentFactory::labelWithFrame(frame, colour, alignment, font, text, superView);
}

platform::View* line(const QRectF& frame, const QColor& colour, QWidget* superView)
{
    platform::View* view = ComponentFactory::viewWithFrame(frame, superView);
    view->setBackgroundColor(colour);
    return view;
}

// "检测时间:   …" and the like: the caption in grey, the rest in the label's colour.
void captioned(platform::Label* target, const QString& text, int captionLength)
{
    AttributedText styled(text);
    styled.addColor(0, captionLength, kCaption);
    styled.applyTo(target);
}

int rowCount(const QString& text)
{
    // Text that is no number counts as 0 rows, since toInt then returns 0, and a negative number
    // is raised to 0.
    return std::max(0, text.toInt());
}

} // namespace

// Starts with the sections open. The counts are a copy of the unfolded ones; toggleSection edits
// the copy and takes the full count back from InspectionReport.
InspectionReportList::InspectionReportList()
    : m_rowCounts(InspectionReport::rowCounts())
    , m_foldFlags(kFoldableSections, 0)
    , m_arrows(kFoldableSections)
{
}

InspectionReportList::~InspectionReportList()
{
    // The table belongs to its parent widget. It may be gone already, and then the QPointer is
    // null, or it may outlive this object and must stop calling a data source and delegate that no
    // longer exist.
    if (m_table) {
        m_table->setDataSource(nullptr);
        m_table->setDelegate(nullptr);
    }
}

void InspectionReportList::setReport(const QVariantMap& report)
{
    // Rows and headers already built keep their old values until the table is reloaded.
    m_report = report;
}

QVariantMap InspectionReportList::shownReport() const
{
    // Before the first report an empty map stands in, so the builders need no special case and
    // show blank texts.
    return m_report.value_or(QVariantMap());
}

void InspectionReportList::createTable(QWidget* parent, const QRectF& frame)
{
    m_table = new MCJianCTan(platform::TableView::Style::Plain, parent);
    m_table->setGeometry(frame.toRect());
    m_table->setDelegate(this);
    m_table->setDataSource(this);
    m_table->setShowsVerticalScrollIndicator(false);
    m_table->setBackgroundColor(kBackground);
    // The table's own separators are off because the cells draw theirs, some of which stop short
    // of the phase column.
    m_table->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
}

platform::TableView* InspectionReportList::table() const
{
    return m_table;
}

void InspectionReportList::toggleSection(int section)
{
    // Only a section with a flag can fold; the spacer section or a stray index changes nothing.
    if (section < 0 || section >= m_foldFlags.size())
        return;
    // Count and flag must change together, as the count drives the number of rows and the flag the
    // arrow. Folding section 0 turns "37" into "0" and its flag into 1; the next tap restores "37"
    // and 0.
    if (m_foldFlags[section] == 1) {
        m_rowCounts[section] = InspectionReport::rowCounts().at(section);
        m_foldFlags[section] = 0;
    } else {
        m_rowCounts[section] = QStringLiteral("0");
        m_foldFlags[section] = 1;
    }
    // Without a table the new state is just kept, and shows once a table is created.
    if (m_table)
        m_table->reloadData();
}

// --- Table data ---------------------------------------------------------------------------------

int InspectionReportList::numberOfSections(platform::TableView*)
{
    return InspectionReport::kSections;
}

int InspectionReportList::numberOfRowsInSection(platform::TableView*, int section)
{
    return rowCount(m_rowCounts.value(section));
}

platform::TableViewCell* InspectionReportList::cellForRowAtIndexPath(platform::TableView*,
                                                                     const platform::IndexPath& indexPath)
{
    return cell(indexPath);
}

qreal InspectionReportList::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath)
{
    // The two picture rows take the height ReportPictures gives for the screen. The 44 of the
    // other rows is also built into the cell's lines at 43 and the phase label's offsets.
    if (indexPath.section == InspectionReport::kPictureSection
        && (indexPath.row == InspectionReport::kAppearanceRow || indexPath.row == InspectionReport::kInteriorRow))
        return ReportPictures::pictureRowHeight(ReportPictures::screenClass());
    return 44;
}

qreal InspectionReportList::heightForHeaderInSection(platform::TableView*, int section)
{
    // Must match the height factsHeader gives its block: the model name's end, 20 for the gap and
    // grey band, 44 for the title bar. An end at 100 gives 164, so 180 applies; an end at 133
    // gives 197.
    if (section == 0)
        return std::max(kHeaderHeight, modelBottom() + 20 + 44);
    return section < kFoldableSections ? 44 : 64;
}

qreal InspectionReportList::heightForFooterInSection(platform::TableView*, int section)
{
    // The 38 is made of 15 above the text, 13 below it and the grey band of 10, as footer lays
    // them out.
    return section >= kFoldableSections ? 20 : summaryHeight(section) + 38;
}

QWidget* InspectionReportList::viewForHeaderInSection(platform::TableView*, int section)
{
    return sectionHeader(section);
}

QWidget* InspectionReportList::viewForFooterInSection(platform::TableView*, int section)
{
    return footer(section);
}

// --- Headers and footers ------------------------------------------------------------------------

QWidget* InspectionReportList::sectionBar(int section, qreal buttonX)
{
    // The bar is built without a parent: sections 1 to 4 return it as their header, while section
    // 0 puts it inside its larger block. The section must be 0 to 4, because it indexes m_arrows
    // directly.
    const qreal W = screenWidth();
    platform::View* bar = ComponentFactory::viewWithFrame(QRectF(0, 0, W, 44), nullptr);
    bar->setBackgroundColor(Qt::white);
    line(QRectF(10, 15, 7, 15), kOrange, bar);
    label(QRectF(17, 0, W - 17, 44), kText, Qt::AlignLeft | Qt::AlignVCenter, platform::Font::system(16),
          InspectionReport::sectionTitles().value(section), bar);
    const QString arrow = m_foldFlags.value(section) == 1 ? kFoldedArrow : kOpenArrow;
    // A rebuilt bar replaces the entry. The QPointer turns null when an arrow is destroyed with
    // its bar, so sectionArrow cannot return a dangling pointer.
    m_arrows[section] = ComponentFactory::imageViewWithFrame(QRectF(W - 46, 14.5, 26, 15),
                                                             platform::Image::named(arrow, QSizeF(26, 15)), bar);
    m_arrows[section]->setObjectName(arrow);
    // Added after the title and arrow, the button lies over them and takes taps from buttonX to
    // the right edge. Its tag carries the section, which the handler reads back from the sender.
    ComponentFactory::buttonWithType(
        platform::Button::Type::Custom, QRectF(buttonX, 0, W - buttonX, 44), m_table,
        [this](platform::Button* sender) { toggleSection(platform::tag(sender)); }, section, QString(), bar);
    line(QRectF(0, 43, W, 1), kTitleLine, bar);
    return bar;
}

qreal InspectionReportList::modelBottom() const
{
    // The name starts at 73 and is as wide as the screen less 115, that is 95 on its left and 20
    // on its right. A height of 20 ends at 93 and is raised to 100; a height of 60 ends at 133.
    // factsHeader has to measure with the same font and width.
    const QString vehicle = shownReport().value(QStringLiteral("vehicle")).toString();
    const qreal height =
        StringAdditions::measureTextSize(vehicle, platform::Font::system(16), screenWidth() - 115).height();
    return std::max(73 + height, 100.0);
}

QWidget* InspectionReportList::sectionHeader(int section)
{
    if (section > 0 && section < kFoldableSections)
        return sectionBar(section, 0);
    // The spacer's label is 64 high, the same as heightForHeaderInSection answers.
    if (section != 0)
        return ComponentFactory::labelWithFrame(QRectF(0, 0, screenWidth(), 64), QColor(), Qt::Alignment(),
                                                std::nullopt, QString(), nullptr);
    return factsHeader();
}

QWidget* InspectionReportList::factsHeader()
{
    const qreal W = screenWidth();
    const QVariantMap report = shownReport();
    platform::View* block = ComponentFactory::viewWithFrame(QRectF(0, 0, W, kHeaderHeight), nullptr);
    block->setBackgroundColor(Qt::white);
    QWidget* container = ComponentFactory::imageViewWithFrame(QRectF(0, 0, W, 120), QPixmap(), block);
    const QFont font = platform::Font::system(16);
    platform::Label* time = label(QRectF(10, 10, W - 20, 30), kText, Qt::AlignLeft | Qt::AlignVCenter, font, QString(),
                                  container);
    platform::Label* checker = label(QRectF(10, 40, W - 20, 30), kText, Qt::AlignLeft | Qt::AlignVCenter, font,
                                     QString(), container);
    label(QRectF(10, 70, 80, 30), QColor(kCaption.red(), kCaption.green(), kCaption.blue(), 204),
          Qt::AlignLeft | Qt::AlignVCenter, font, QStringLiteral("检测车型:"), container);
    const QString vehicle = report.value(QStringLiteral("vehicle")).toString();
    const qreal modelHeight = StringAdditions::measureTextSize(vehicle, font, W - 115).height();
    platform::Label* model = label(QRectF(95, 73, W - 115, modelHeight), kText, Qt::AlignLeft | Qt::AlignTop, font,
                                   vehicle, container);
    model->setNumberOfLines(0);
    // The text before the time is 8 characters long, so cutting at 18 keeps the first 10
    // characters of the time. The 5 here and the 8 below are the caption lengths up to and
    // including the colon, inner spaces counted, and must follow any change of the captions.
    captioned(time, QStringLiteral("检测时间:   %1").arg(report.value(QStringLiteral("checktime")).toString()).left(18),
              5);
    captioned(checker, QStringLiteral("检  测  师:   %1").arg(report.value(QStringLiteral("checkperson")).toString()),
              8);

    // A model name over two lines pushes the title bar down; the block grows with it.
    const qreal bottom = modelBottom();
    if (bottom > 120)
        container->resize(int(W), int(bottom));
    // The band ends where the title bar begins: with the facts ending at 100 it covers 110 to 120,
    // and the bar 120 to 164.
    line(QRectF(0, bottom + 10, W, 10), kBand, block);
    QWidget* bar = sectionBar(0, 10);
    // setParent puts a widget at its new parent's origin and hides it, so the move and the show
    // have to come after it.
    bar->setParent(block);
    bar->move(0, int(bottom + 20));
    bar->show();
    block->resize(int(W), int(std::max(kHeaderHeight, bottom + 20 + 44)));
    return block;
}

QString InspectionReportList::summary(int section) const
{
    // Listed in section order, because the section number is the index.
    static const QStringList keys = {QStringLiteral("accidentSummary"), QStringLiteral("engineSummary"),
                                     QStringLiteral("appearanceSummary"), QStringLiteral("systemSummary"),
                                     QStringLiteral("driveSummary")};
    return shownReport().value(keys.value(section)).toString();
}

qreal InspectionReportList::summaryHeight(int section) const
{
    // Measured in the font it is shown in, so a long summary shows whole.
    return StringAdditions::measureTextSize(summary(section), platform::Font::system(16), screenWidth() - 20).height();
}

QWidget* InspectionReportList::footer(int section)
{
    const qreal W = screenWidth();
    if (section >= kFoldableSections)
        return ComponentFactory::viewWithFrame(QRectF(0, 0, W, 20), nullptr);
    const qreal f = summaryHeight(section);
    // The white part reaches down to f + 28 and the grey band fills the last 10: a summary 40 high
    // gives 68 of white in a footer of 78.
    platform::View* footer = ComponentFactory::viewWithFrame(QRectF(0, 0, W, f + 38), nullptr);
    ComponentFactory::viewWithFrame(QRectF(0, 0, W, f + 28), footer)->setBackgroundColor(Qt::white);
    platform::Label* text = label(QRectF(10, 15, W - 20, f), kText, Qt::AlignLeft | Qt::AlignTop,
                                  platform::Font::system(16), summary(section), footer);
    text->setNumberOfLines(0);
    line(QRectF(0, 15 + f + 13, W, 10), kBand, footer);
    return footer;
}

// --- Rows ---------------------------------------------------------------------------------------

MCReportCell* InspectionReportList::cell(const platform::IndexPath& indexPath)
{
    const qreal W = screenWidth();
    const int s = indexPath.section;
    const int r = indexPath.row;
    // Each call makes a new cell, so no text, colour or image of another row has to be cleared.
    auto* cell = new MCReportCell;
    cell->setBackgroundColor(Qt::transparent);
    // A row number beyond the section's table gives a default Row, which is a title row with an
    // empty title.
    const InspectionReport::Row row = InspectionReport::rows(s).value(r);
    const QVariantMap report = shownReport();

    if (row.kind == InspectionReport::RowKind::Picture) {
        if (r == InspectionReport::kAppearanceRow)
            m_pictures.buildBody(cell, InspectionReport::codes(report, QStringLiteral("appearance")));
        else
            m_pictures.buildInterior(cell, InspectionReport::codes(report, QStringLiteral("interior")));
        return cell;
    }
    // Title rows use a label of their own and return before the column lines and the mark.
    if (row.kind == InspectionReport::RowKind::Title) {
        cell->lable4->setText(row.title);
        line(QRectF(0, 43, W, 1), kCellLine, cell);
        return cell;
    }

    cell->lable1->setText(row.number);
    cell->lable2->setText(row.name);
    cell->lable3->setText(row.result);
    if (row.kind == InspectionReport::RowKind::Header) {
        cell->lable1->setTextColor(kLightGrey);
        cell->lable2->setTextColor(kLightGrey);
        cell->lable3->setFont(platform::Font::system(18));
    } else {
        cell->lable3->setFont(platform::Font::system(13));
    }
    if (s == InspectionReport::kDriveSection) {
        if (const std::optional<InspectionReport::PhaseRows> phase = InspectionReport::phaseRows(r)) {
            // The phase name stands in one label over all its phase's rows. A cell clips what it
            // holds, so each row shows its own stretch of that label.
            cell->lable1->setText(InspectionReport::rows(s).at(phase->first).number);
            // The label is as high as the whole phase and shifted up by the rows above this one.
            // In a phase of three rows it is 132 high, and the third row sets it at -88, so that
            // just its last 44 show.
            cell->lable1->setGeometry(QRectF(0, -44.0 * (r - phase->first), 70, 44.0 * phase->count).toRect());
        }
    }
    // The values run parallel to the section's rows, so the row number is the index. No mark and
    // an empty mark both leave the image unset.
    const std::optional<QString> mark = InspectionReport::mark(row, InspectionReport::values(report, s).value(r));
    if (mark && !mark->isEmpty())
        cell->imageV->setImage(platform::Image::named(*mark, QSizeF(15, 15)));
    cell->imageV->setObjectName(mark.value_or(QString()));
    // Rows with a result text keep the mark at its right; the others set it in the result column.
    if (s != 0 || (r >= 2 && r <= 19))
        cell->imageV->setGeometry(QRectF(W - 50, 15, 15, 15).toRect());

    line(QRectF(69, 0, 1, 44), kCellLine, cell);
    line(QRectF(W - 101, 0, 1, 44), kCellLine, cell);
    if (s == InspectionReport::kDriveSection) {
        // The phase column reads as one cell per phase: lines across it only under a phase's last row.
        static const QList<int> fullLines = {0, 1, 3, 6, 9, 14, 18};
        // The list holds row numbers, so moving a phase's rows in the report's table means
        // changing it too. Row 6 gets a line across the full width, row 5 one that starts at 70,
        // right of the phase column.
        const bool full = fullLines.contains(r);
        line(full ? QRectF(0, 43, W, 1) : QRectF(70, 43, W - 70, 1), kCellLine, cell);
    } else {
        line(QRectF(0, 43, W, 1), kCellLine, cell);
    }
    return cell;
}
