/*
 * Drives an AlbumPicker over a temporary album of three one-colour pictures with a limit of two,
 * and checks which can be chosen and what is reported. The fixture writes the pictures, shows the
 * picker over the host and waits until the dialog lists every file. The tests then work the
 * dialog's own list, name field and Open button. Results come from two signal spies, one carrying
 * images and the other photos with file paths, so a picture is known by its colour in the first
 * and by its file name in the second.
 */
#include "ScrollGestures.h"
#include "platform/AlbumPicker.h"
#include "platform/OverlayTest.h"
#include "support/TestDriver.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using platform::AlbumPicker;

namespace {

const QStringList kFiles = {QStringLiteral("a.png"), QStringLiteral("b.png"), QStringLiteral("c.png")};
// Paired with kFiles by position: a.png is red, b.png green and c.png blue. SetUp indexes both
// lists with the same number, so they must stay equally long.
const QList<QColor> kColours = {Qt::red, Qt::green, Qt::blue};

// An album of three pictures that allows two.
class AlbumPickerTest : public OverlayTest
{
protected:
    void SetUp() override
    {
        OverlayTest::SetUp();
        ASSERT_TRUE(m_album.isValid());
        for (int i = 0; i < kFiles.size(); ++i) {
            QImage image(4, 4, QImage::Format_RGB32);
            image.fill(kColours[i]);
            ASSERT_TRUE(image.save(QDir(m_album.path()).filePath(kFiles[i])));
        }
        // A static setting, so it is made before the picker that is to open there.
        AlbumPicker::setStartDirectory(m_album.path());
        picker = new AlbumPicker;
        picker->setMaximumNumberOfSelection(2);
        finished = std::make_unique<QSignalSpy>(picker.data(), &AlbumPicker::didFinishPicking);
        finishedPhotos = std::make_unique<QSignalSpy>(picker.data(), &AlbumPicker::didFinishPickingPhotos);
        picker->show(&host);
        ASSERT_NE(picker->dialog(), nullptr);
        // Qt's own widget file dialog gives its parts these object names; a native dialog would
        // have no such children to find.
        list = picker->dialog()->findChild<QListView*>(QStringLiteral("listView"));
        name = picker->dialog()->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(list, nullptr);
        ASSERT_NE(name, nullptr);
        // The dialog's model reads the folder in the background. Without this wait a test could
        // click on a file that has no row yet.
        ASSERT_TRUE(TestDriver::waitUntil([this] {
            return std::all_of(kFiles.begin(), kFiles.end(), [this](const QString& f) { return indexOf(f).isValid(); });
        }));
    }

    void TearDown() override
    {
        // TearDown also runs after a failed assertion in SetUp, when there may be no picker yet,
        // and the QPointer is null too once the picker has been deleted.
        if (picker)
            picker->dismiss();
        TestDriver::processEvents();
        // The setting outlives the fixture, while m_album removes its folder on destruction, so
        // the path must not stay behind for later pickers.
        AlbumPicker::setStartDirectory(QString());
    }

    // Matches the shown text exactly and gives an invalid index when the file has no row; the wait
    // in SetUp relies on that.
    QModelIndex indexOf(const QString& file) const
    {
        for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row) {
            const QModelIndex index = list->model()->index(row, 0, list->rootIndex());
            if (index.data().toString() == file)
                return index;
        }
        return {};
    }

    // A click with Control toggles one file and keeps the rest of the selection, where a plain
    // click would replace it. The item's centre is in viewport coordinates and is converted
    // because the event goes to the window.
    void click(const QString& file)
    {
        QTest::mouseClick(gestures::windowOf(list), Qt::LeftButton, Qt::ControlModifier,
                          gestures::inWindow(list->viewport(), list->visualRect(indexOf(file)).center()));
    }

    // Sorted, so that the result does not depend on the order of the clicks.
    QStringList chosen() const
    {
        QStringList files;
        for (const QModelIndex& index : list->selectionModel()->selectedRows())
            files << index.data().toString();
        std::sort(files.begin(), files.end());
        return files;
    }

    QPushButton* doneButton() const
    {
        auto* buttons = picker->dialog()->findChild<QDialogButtonBox*>();
        return buttons ? buttons->button(QDialogButtonBox::Open) : nullptr;
    }

    // The colours of the pictures the album reported, in the order given.
    QList<QColor> reported() const
    {
        // Needs a report to have arrived, since first() must not be called on an empty spy. One
        // pixel is enough because each picture is filled with a single colour.
        QList<QColor> colours;
        for (const QImage& image : finished->first().first().value<QList<QImage>>())
            colours << image.pixelColor(0, 0);
        return colours;
    }

    // The files of the photos the album reported, in the order given.
    QStringList reportedFiles() const
    {
        QStringList files;
        for (const platform::PickedPhoto& photo : finishedPhotos->first().first().value<QList<platform::PickedPhoto>>())
            files << QFileInfo(photo.filePath()).fileName();
        return files;
    }

    QTemporaryDir m_album;
    QPointer<AlbumPicker> picker;
    std::unique_ptr<QSignalSpy> finished;
    std::unique_ptr<QSignalSpy> finishedPhotos;
    QListView* list = nullptr;
    QLineEdit* name = nullptr;
};

TEST_F(AlbumPickerTest, AChoiceBeyondTheLimitIsRefusedWhenItIsMade)
{
    click(QStringLiteral("c.png"));
    click(QStringLiteral("a.png"));
    click(QStringLiteral("b.png"));
    EXPECT_EQ(chosen(), (QStringList{QStringLiteral("a.png"), QStringLiteral("c.png")}));
    // The name field is checked as well as the selection, because a refused file could still be
    // left in its text.
    EXPECT_FALSE(name->text().contains(QStringLiteral("b.png"))) << name->text().toStdString();

    // Giving one back makes room for another.
    click(QStringLiteral("c.png"));
    click(QStringLiteral("b.png"));
    EXPECT_EQ(chosen(), (QStringList{QStringLiteral("a.png"), QStringLiteral("b.png")}));

    ASSERT_NE(doneButton(), nullptr);
    gestures::tap(doneButton());
    ASSERT_TRUE(TestDriver::waitUntil([this] { return finished->size() == 1; }));
    EXPECT_EQ(reported(), (QList<QColor>{Qt::red, Qt::green}));
    // There is no second wait: the photos must have been reported by the time the images are seen.
    ASSERT_EQ(finishedPhotos->size(), 1);
    EXPECT_EQ(reportedFiles(), (QStringList{QStringLiteral("a.png"), QStringLiteral("b.png")}));
}

TEST_F(AlbumPickerTest, ChoosingAllAtOnceKeepsTheFirstUpToTheLimit)
{
    QStringList listed;
    for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row)
        listed << list->model()->index(row, 0, list->rootIndex()).data().toString();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    // The expectation follows the order the dialog lists the files in, not kFiles, and is sorted
    // only to compare with chosen().
    QStringList firstTwo = listed.mid(0, 2);
    std::sort(firstTwo.begin(), firstTwo.end());
    EXPECT_EQ(chosen(), firstTwo) << listed.join(QLatin1Char(' ')).toStdString();
}

TEST_F(AlbumPickerTest, TooManyTypedNamesCannotBeTakenUntilSomeAreRemoved)
{
    name->setFocus();
    name->setText(QStringLiteral("\"c.png\" \"a.png\" \"b.png\""));
    ASSERT_NE(doneButton(), nullptr);
    EXPECT_FALSE(doneButton()->isEnabled());
    QTest::keyClick(name, Qt::Key_Return);
    // Return and a direct accept() are the ways round the disabled button. The call goes by name
    // because QFileDialog does not make accept() public.
    QMetaObject::invokeMethod(picker->dialog(), "accept");
    TestDriver::processEvents();
    EXPECT_TRUE(finished->isEmpty());
    EXPECT_TRUE(picker->dialog()->isVisible());

    name->setText(QStringLiteral("\"c.png\" \"a.png\""));
    EXPECT_TRUE(doneButton()->isEnabled());
    gestures::tap(doneButton());
    ASSERT_TRUE(TestDriver::waitUntil([this] { return finished->size() == 1; }));
    // The typed order is kept: c.png before a.png gives blue before red.
    EXPECT_EQ(reported(), (QList<QColor>{Qt::blue, Qt::red}));
    ASSERT_EQ(finishedPhotos->size(), 1);
    EXPECT_EQ(reportedFiles(), (QStringList{QStringLiteral("c.png"), QStringLiteral("a.png")}));
}

} // namespace
