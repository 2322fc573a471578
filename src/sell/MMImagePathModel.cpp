/*
 * Sorts uploaded paths into photo slots by matching each image's name against the names in
 * imageDictionary, whose keys are slot numbers as text.
 */
#include "sell/MMImagePathModel.h"

#include "net/MCNetMessageDictionary.h"

MMImagePathModel::MMImagePathModel(const QStringList& paths, const QStringList& imageNames)
{
    const QVariantMap slotKeys = MCNetMessageDictionary::imageDictionary();
    // Paths and names pair by index, and the shorter list ends the loop. An unmatched name is
    // dropped, and a repeated one leaves its last path.
    for (qsizetype i = 0; i < imageNames.size() && i < paths.size(); ++i) {
        for (int slot = 0; slot < kSlotCount; ++slot) {
            if (slotKeys.value(QString::number(slot)).toString() == imageNames.at(i))
                m_paths[slot] = paths.at(i);
        }
    }
}

MMImagePathModel MMImagePathModel::initModelWithArray(const QStringList& paths, const QStringList& imageNames)
{
    return MMImagePathModel(paths, imageNames);
}

QString MMImagePathModel::pathOfSlot(int slot) const
{
    return slot >= 0 && slot < kSlotCount ? m_paths[slot] : QString();
}

void MMImagePathModel::setPathOfSlot(int slot, const QString& path)
{
    if (slot >= 0 && slot < kSlotCount)
        m_paths[slot] = path;
}
