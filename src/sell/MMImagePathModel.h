#pragma once

#include <QString>
#include <QStringList>

// The stored paths of an order's eight photos by slot ("" for a slot without one): four of the car,
// then four of its papers, as the photo attachment sends them.
class MMImagePathModel
{
public:
    MMImagePathModel() = default;
    // paths[i] belongs to the slot named by imageNames[i] (an upload key of the photo slot table); a
    // later name for the same slot wins, a name of no slot or without a path beside it sets nothing.
    MMImagePathModel(const QStringList& paths, const QStringList& imageNames);

    static MMImagePathModel initModelWithArray(const QStringList& paths, const QStringList& imageNames);

    QString left45Image() const { return m_paths[0]; }
    QString centerImage() const { return m_paths[1]; }
    QString right45Image() const { return m_paths[2]; }
    QString topImage() const { return m_paths[3]; }
    QString driverLicImage() const { return m_paths[4]; }
    QString lic1Image() const { return m_paths[5]; }
    QString lic2Image() const { return m_paths[6]; }
    QString lic3Image() const { return m_paths[7]; }

    static constexpr int kSlotCount = 8;
    // Slot 0 to 7.
    QString pathOfSlot(int slot) const;
    void setPathOfSlot(int slot, const QString& path);

private:
    QString m_paths[kSlotCount];
};
