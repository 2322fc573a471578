/*
 * Keeps the header and footer views of a table's sections in step with what is in view. One hash,
 * keyed by section and header or footer, links the parts: show fills it through make and places
 * the views from the layout, while keepOnly and the drop calls empty it into the reuse pool or the
 * discard callback. An entry may hold null, which records that the section has nothing to show, so
 * the delegate is not asked again until that key is dropped.
 */
#include "platform/TableViewSupplementaryViews.h"

#include "platform/Font.h"
#include "platform/TableView.h"
#include "platform/TableViewDelegate.h"
#include "platform/TableViewHeaderFooterView.h"
#include "platform/TableViewReusePool.h"

#include <QLabel>
#include <QPalette>

namespace platform {

namespace {

const QColor plainHeaderBackground(247, 247, 247);
const QColor groupedTitleColor(109, 109, 114);

} // namespace

TableViewSupplementaryViews::TableViewSupplementaryViews(TableView& table, const TableViewLayout& layout,
                                                         TableViewReusePool& pool,
                                                         std::function<void(QWidget*)> discard)
    : m_table(table)
    , m_layout(layout)
    , m_pool(pool)
    , m_discard(std::move(discard))
{
}

void TableViewSupplementaryViews::drop(const Key& key)
{
    auto it = m_views.find(key);
    if (it == m_views.end())
        return;
    if (QWidget* view = it.value()) {
        auto* reusable = qobject_cast<TableViewHeaderFooterView*>(view);
        if (reusable && !reusable->reuseIdentifier().isEmpty()) {
            // The view is not taken from its parent here, so it must be hidden to vanish from the
            // table; make shows it again if the delegate hands it back.
            reusable->hide();
            m_pool.enqueue(reusable);
        } else {
            m_discard(view);
        }
    }
    m_views.erase(it);
}

void TableViewSupplementaryViews::dropSection(int section)
{
    drop(Key{section, true});
    drop(Key{section, false});
}

void TableViewSupplementaryViews::dropAll()
{
    // No key is in an empty list, so every view is dropped.
    keepOnly({});
}

void TableViewSupplementaryViews::keepOnly(const QList<Key>& keys)
{
    // The keys are copied first because drop erases from the hash while the loop runs.
    const QList<Key> shown = m_views.keys();
    for (const Key& key : shown) {
        if (!keys.contains(key))
            drop(key);
    }
}

void TableViewSupplementaryViews::show(const QList<Key>& keys, const QRectF& visible)
{
    for (const Key& key : keys) {
        auto it = m_views.find(key);
        if (it == m_views.end())
            it = m_views.insert(key, make(key));
        if (QWidget* view = it.value()) {
            // A header's place depends on the visible rectangle, so views already made are placed
            // again on each call.
            const QRectF rect = key.header ? m_layout.floatingHeaderRect(key.section, visible)
                                           : m_layout.footerRect(key.section);
            view->setGeometry(TableViewLayout::pixelRect(rect));
            // Raising puts the view above its siblings in the content view, and later keys above
            // earlier ones.
            view->raise();
        }
    }
}

QWidget* TableViewSupplementaryViews::make(const Key& key)
{
    QWidget* view = nullptr;
    // The delegate's view wins; the title is used only when it returns null or there is no
    // delegate.
    if (TableViewDelegate* delegate = m_table.delegate())
        view = key.header ? delegate->viewForHeaderInSection(&m_table, key.section)
                          : delegate->viewForFooterInSection(&m_table, key.section);
    const TableViewLayout::Section& section = m_layout.section(key.section);
    const QString title = key.header ? section.headerTitle : section.footerTitle;
    if (!view && !title.isEmpty()) {
        auto* label = new QLabel;
        label->setTextFormat(Qt::PlainText);
        label->setText(title);
        QPalette palette = label->palette();
        if (m_table.style() == TableView::Style::Plain) {
            label->setFont(Font::boldSystem(14));
            label->setContentsMargins(15, 0, 15, 0);
            label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            palette.setColor(QPalette::Window, plainHeaderBackground);
            // A label paints no background by default, and rows would show through a floating
            // header.
            label->setAutoFillBackground(true);
        } else {
            label->setFont(Font::system(13));
            label->setContentsMargins(15, 6, 15, 6);
            label->setAlignment(Qt::AlignLeft | (key.header ? Qt::AlignBottom : Qt::AlignTop));
            palette.setColor(QPalette::WindowText, groupedTitleColor);
        }
        label->setPalette(palette);
        view = label;
    }
    if (view) {
        QWidget* content = m_table.contentView();
        if (view->parentWidget() != content)
            view->setParent(content);
        // setParent hides a widget and drop hides a reused one, so both need showing.
        view->show();
    }
    return view;
}

} // namespace platform
