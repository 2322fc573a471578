/*
 * Runs one round of choosing pictures in an embedded Qt file dialog. trackPicks follows the list's
 * selection and keeps m_pickOrder, while typedFiles reads the name field; the limit is applied to
 * both. An accepted dialog leads to finish, which sorts the files into pick order, loads them,
 * closes and emits the results. m_done latches the first outcome, be it finish, cancel or dismiss,
 * so later ones are ignored and the picker cannot be shown again. The dialog belongs to the host
 * widget, not to the picker, and either may go first.
 */
#include "platform/AlbumPicker.h"

#include "platform/View.h"
#include "platform/Window.h"

#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QImageReader>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPalette>
#include <QPushButton>
#include <QStandardPaths>

#include <algorithm>
#include <functional>

namespace platform {

namespace {

// Shared by all pickers of the process; empty means the user's pictures folder.
QString g_startDirectory;

// Gives the dialog one filter with its patterns in the parentheses; for the formats jpg and png it
// reads "图片 (*.jpg *.png)".
QString pictureFilter()
{
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns.append(QStringLiteral("*.") + QString::fromLatin1(format));
    return QStringLiteral("图片 (%1)").arg(patterns.join(QLatin1Char(' ')));
}

// The album's dialog, which does not close on a choice its picker refuses.
class AlbumDialog : public QFileDialog
{
public:
    AlbumDialog(QWidget* parent, std::function<bool()> acceptable)
        : QFileDialog(parent)
        , m_acceptable(std::move(acceptable))
    {
    }

    void accept() override
    {
        // The check sits in accept itself, so it does not depend on whether the done button
        // happens to be enabled.
        if (m_acceptable())
            QFileDialog::accept();
    }

private:
    std::function<bool()> m_acceptable;
};

} // namespace

AlbumPicker::AlbumPicker(QObject* parent)
    : QObject(parent)
{
}

AlbumPicker::~AlbumPicker()
{
    // The dialog is the host's child and would otherwise stay behind. The pointer is already null
    // when the host took the dialog with it.
    if (m_dialog)
        m_dialog->deleteLater();
}

void AlbumPicker::setMaximumNumberOfSelection(int maximum)
{
    m_maximum = maximum;
}

QString AlbumPicker::startDirectory()
{
    if (!g_startDirectory.isEmpty())
        return g_startDirectory;
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
}

void AlbumPicker::setStartDirectory(const QString& path)
{
    g_startDirectory = path;
}

void AlbumPicker::show(QWidget* host)
{
    if (!host) {
        Window* window = Window::key();
        host = window ? window->overlayHost() : nullptr;
    }
    // Does nothing without a host, while the album is already open, or after this picker has
    // reported or been dismissed.
    if (!host || m_dialog || m_done)
        return;

    // Drawn inside the phone window like every other sheet, not as a desktop dialog of its own.
    m_dialog = new AlbumDialog(host, [this] { return withinLimit(typedFiles().size()); });
    m_dialog->setWindowFlags(Qt::Widget);
    // As a child it would let the screen under it show through.
    View::fillBackground(m_dialog, Qt::white);
    // The lookups by object name here and in trackPicks and typedFiles find widgets of Qt's own
    // dialog; a native one has none of them.
    m_dialog->setOption(QFileDialog::DontUseNativeDialog);
    m_dialog->setFileMode(QFileDialog::ExistingFiles);
    m_dialog->setAcceptMode(QFileDialog::AcceptOpen);
    m_dialog->setNameFilter(pictureFilter());
    m_dialog->setViewMode(QFileDialog::List);
    m_dialog->setDirectory(startDirectory());
    m_dialog->setLabelText(QFileDialog::LookIn, QStringLiteral("位置"));
    m_dialog->setLabelText(QFileDialog::FileName, QStringLiteral("照片"));
    m_dialog->setLabelText(QFileDialog::FileType, QStringLiteral("类型"));
    m_dialog->setLabelText(QFileDialog::Accept, QStringLiteral("完成"));
    m_dialog->setLabelText(QFileDialog::Reject, QStringLiteral("取消"));
    // The side list of places does not fit a phone's width.
    if (auto* sidebar = m_dialog->findChild<QWidget*>(QStringLiteral("sidebar")))
        sidebar->hide();
    m_dialog->setGeometry(host->rect());

    trackPicks();
    connect(m_dialog, &QFileDialog::filesSelected, this, &AlbumPicker::finish);
    connect(m_dialog, &QDialog::rejected, this, [this] {
        if (m_done)
            return;
        m_done = true;
        close();
        emit didCancel();
    });
    m_dialog->show();
    m_dialog->raise();
}

void AlbumPicker::dismiss()
{
    m_done = true;
    close();
}

void AlbumPicker::finish(const QStringList& files)
{
    if (m_done)
        return;
    m_done = true;
    // Reads the dialog's name field to rank typed names, so it runs while the dialog still exists.
    const QStringList picked = inPickOrder(files);
    QList<QImage> images;
    // Every picture decoded whole at once is what a screen holding photos avoids.
    if (isSignalConnected(QMetaMethod::fromSignal(&AlbumPicker::didFinishPicking))) {
        for (const QString& file : picked) {
            QImageReader reader(file);
            // Applies the orientation stored in the file, without which a photo taken sideways
            // would come out turned.
            reader.setAutoTransform(true);
            const QImage image = reader.read();
            if (!image.isNull())
                images.append(image);
        }
    }
    QList<PickedPhoto> photos;
    for (const QString& file : picked) {
        const PickedPhoto photo = PickedPhoto::fromFile(file);
        if (!photo.isNull())
            photos.append(photo);
    }
    // Hides the dialog before listeners run. Deletion of the dialog and this picker is only
    // scheduled, so both signals can still be emitted.
    close();
    emit didFinishPicking(images);
    emit didFinishPickingPhotos(photos);
}

void AlbumPicker::trackPicks()
{
    auto* list = m_dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
    if (!list || !list->selectionModel())
        return;
    QItemSelectionModel* selection = list->selectionModel();
    connect(selection, &QItemSelectionModel::selectionChanged, this,
            [this, selection](const QItemSelection& selected, const QItemSelection& deselected) {
                for (const QModelIndex& index : deselected.indexes()) {
                    // A selected row may report one index per column; counting only column 0 takes
                    // each file once.
                    if (index.column() == 0)
                        m_pickOrder.removeAll(index.data(QFileSystemModel::FilePathRole).toString());
                }
                // Several at once (a range, all) are taken top down.
                QModelIndexList picked = selected.indexes();
                std::sort(picked.begin(), picked.end(),
                          [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
                QModelIndexList refused;
                for (const QModelIndex& index : picked) {
                    const QString path = index.data(QFileSystemModel::FilePathRole).toString();
                    // A folder is a place to open, not a pick.
                    if (index.column() != 0 || m_pickOrder.contains(path) || QFileInfo(path).isDir())
                        continue;
                    // With a limit of 3 and two already picked, a range of three more adds its top
                    // file and refuses the other two.
                    if (withinLimit(m_pickOrder.size() + 1))
                        m_pickOrder.append(path);
                    else
                        refused.append(index);
                }
                // Each call here re-enters this handler with the refused file as deselected, which
                // removes nothing because it was never added. Waiting until the loop is over means
                // the nested calls see a finished m_pickOrder.
                for (const QModelIndex& index : refused)
                    selection->select(index, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
                holdTypedToLimit();
            });
    // Connected after the dialog's own handlers, which enable the done button for any existing names.
    if (auto* name = m_dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        connect(name, &QLineEdit::textChanged, this, &AlbumPicker::holdTypedToLimit);
}

QStringList AlbumPicker::typedFiles() const
{
    auto* name = m_dialog ? m_dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
    if (!name || name->text().trimmed().isEmpty())
        return {};
    const QDir folder = m_dialog->directory();
    const QString text = name->text();
    // Without quotes the whole text is one name, spaces included. Paths are made absolute and
    // clean so that they can be compared with those from the list.
    if (!text.contains(QLatin1Char('"')))
        return {QDir::cleanPath(folder.absoluteFilePath(text.trimmed()))};
    // Several names come quoted: "a.png" "b.png".
    QStringList typed;
    const QStringList tokens = text.split(QLatin1Char('"'));
    // Splitting at the quotes puts the names at odd positions: "a.png" "b.png" gives an empty
    // part, a.png, a space, b.png and an empty part, so entries 1 and 3 are taken.
    for (qsizetype i = 1; i < tokens.size(); i += 2)
        typed.append(QDir::cleanPath(folder.absoluteFilePath(tokens.at(i))));
    return typed;
}

void AlbumPicker::holdTypedToLimit()
{
    auto* buttons = m_dialog ? m_dialog->findChild<QDialogButtonBox*>() : nullptr;
    QPushButton* done = buttons ? buttons->button(QDialogButtonBox::Open) : nullptr;
    // Only ever disables the button; enabling it again is left to the dialog's own handlers when
    // the text changes.
    if (done && !withinLimit(typedFiles().size()))
        done->setEnabled(false);
}

QStringList AlbumPicker::inPickOrder(const QStringList& files) const
{
    // Picked in the list first, in the order picked; then names typed in, in the order typed.
    const QStringList typed = typedFiles();
    // Typed names rank after all picks. With picks c, a and typed names a, c, b, the ranks are c
    // 0, a 1 and b 2 + 2 = 4, so a, b, c becomes c, a, b. A file found in neither list ranks last.
    auto rank = [&](const QString& file) {
        const QString clean = QDir::cleanPath(file);
        if (const qsizetype picked = m_pickOrder.indexOf(clean); picked >= 0)
            return picked;
        if (const qsizetype at = typed.indexOf(clean); at >= 0)
            return m_pickOrder.size() + at;
        return m_pickOrder.size() + typed.size();
    };
    QStringList ordered = files;
    // The stable sort keeps the dialog's order among files of equal rank.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&](const QString& a, const QString& b) { return rank(a) < rank(b); });
    return ordered;
}

void AlbumPicker::close()
{
    if (m_dialog) {
        m_dialog->hide();
        m_dialog->deleteLater();
    }
    deleteLater();
}

} // namespace platform
