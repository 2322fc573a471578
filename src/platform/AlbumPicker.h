#pragma once

#include "platform/PickedPhoto.h"

#include <QFileDialog>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QWidget;

namespace platform {

// The photo album: the user picks several pictures, which come back in the order picked, as images
// decoded whole (for a screen that uses one at once) or as photos kept as their files (for a screen
// that holds several). On the desktop the album is the file system: a file dialog drawn inside the
// app's window, showing pictures only. Reports once, then closes and deletes itself.
class AlbumPicker : public QObject
{
    Q_OBJECT

public:
    explicit AlbumPicker(QObject* parent = nullptr);
    ~AlbumPicker() override;

    // How many pictures the album takes; 0 for no limit. A pick beyond it is refused when it is
    // made: it does not become selected, and while typed names exceed it the album cannot be closed
    // with them.
    int maximumNumberOfSelection() const { return m_maximum; }
    void setMaximumNumberOfSelection(int maximum);

    // The folder the album opens in: the user's pictures folder unless set.
    static QString startDirectory();
    static void setStartDirectory(const QString& path);

    // Covers host (without one, the app's window) with the album.
    void show(QWidget* host = nullptr);
    // Closes the album without reporting.
    void dismiss();

    QFileDialog* dialog() const { return m_dialog; }

signals:
    // Pictures that cannot be read are skipped; the list may be empty. Decoded only when something
    // listens.
    void didFinishPicking(const QList<QImage>& images);
    // The same pick, none of it decoded; pictures without a readable header are skipped, those too
    // large to decode are in the list (PickedPhoto::isTooLarge).
    void didFinishPickingPhotos(const QList<platform::PickedPhoto>& photos);
    void didCancel();

private:
    void finish(const QStringList& files);
    // The dialog reports files in folder order; the album's order is the order of picking.
    QStringList inPickOrder(const QStringList& files) const;
    void trackPicks();
    // The names in the dialog's name field, as paths.
    QStringList typedFiles() const;
    bool withinLimit(qsizetype count) const { return m_maximum <= 0 || count <= m_maximum; }
    // Disables the dialog's done button while the typed names exceed the limit.
    void holdTypedToLimit();
    void close();

    int m_maximum = 0;
    QPointer<QFileDialog> m_dialog;
    QStringList m_pickOrder;
    bool m_done = false;
};

} // namespace platform
