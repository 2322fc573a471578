#pragma once

#include "cardetail/ReportPictureViews.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <QList>
#include <QPointer>
#include <QRectF>
#include <QStringList>
#include <QVariantMap>

#include <optional>

class MCJianCTan;
class MCReportCell;

namespace platform {
class ImageView;
class TableView;
} // namespace platform

// The car page's "检测报告" tab: the report (30321) as a table of foldable sections. Section 0's
// header carries the inspection time, inspector and model above its title bar; each section's
// footer its written summary. The table is made on the first report and kept for later ones.
class InspectionReportList : public platform::TableViewDataSource, public platform::TableViewDelegate
{
public:
    InspectionReportList();
    ~InspectionReportList() override;

    const std::optional<QVariantMap>& report() const { return m_report; }
    void setReport(const QVariantMap& report);

    // The table on the parent at the frame; none before.
    void createTable(QWidget* parent, const QRectF& frame);
    platform::TableView* table() const;

    // Folds or unfolds the section.
    void toggleSection(int section);
    // The sections' row counts as texts; a folded section's is "0".
    const QStringList& rowCounts() const { return m_rowCounts; }
    // The arrow of a section's title bar as last built.
    platform::ImageView* sectionArrow(int section) const { return m_arrows.value(section); }

    ReportPictureViews& pictures() { return m_pictures; }
    const ReportPictureViews& pictures() const { return m_pictures; }

    int numberOfSections(platform::TableView* tableView) override;
    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    qreal heightForHeaderInSection(platform::TableView* tableView, int section) override;
    qreal heightForFooterInSection(platform::TableView* tableView, int section) override;
    QWidget* viewForHeaderInSection(platform::TableView* tableView, int section) override;
    QWidget* viewForFooterInSection(platform::TableView* tableView, int section) override;

private:
    QVariantMap shownReport() const;
    // Section 0's block of inspection facts and title bar, the other sections' title bars.
    QWidget* sectionHeader(int section);
    QWidget* factsHeader();
    // Where the header's model name ends, at 100 at the least.
    qreal modelBottom() const;
    QWidget* sectionBar(int section, qreal buttonX);
    QWidget* footer(int section);
    // A section's written summary and the height it takes.
    QString summary(int section) const;
    qreal summaryHeight(int section) const;
    MCReportCell* cell(const platform::IndexPath& indexPath);

    std::optional<QVariantMap> m_report;
    QPointer<MCJianCTan> m_table;
    QStringList m_rowCounts;
    QList<int> m_foldFlags; // sections 0 to 4: 1 folded
    QList<QPointer<platform::ImageView>> m_arrows;
    ReportPictureViews m_pictures;
};
