/*
 * Keeps a single title label as wide as its row, first at construction and again on each resize.
 */
#include "community/MCLeftViewCell.h"

#include "platform/Font.h"

#include <QLabel>
#include <QResizeEvent>

MCLeftViewCell::MCLeftViewCell(const QString& reuseIdentifier, QWidget* parent)
    : platform::TableViewCell(Style::Default, reuseIdentifier, parent)
{
    m_titleL = new QLabel(contentView());
    // QLabel would otherwise guess the format and render a title that looks like markup as rich
    // text.
    m_titleL->setTextFormat(Qt::PlainText);
    m_titleL->setFont(platform::Font::system(16));
    m_titleL->setGeometry(0, 5, width(), 20);
}

void MCLeftViewCell::resizeEvent(QResizeEvent* event)
{
    platform::TableViewCell::resizeEvent(event);
    // Takes the width from the event, while top and height stay at 5 and 20.
    m_titleL->setGeometry(0, 5, event->size().width(), 20);
}
