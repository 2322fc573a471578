// Submitting eight photos from 4000 × 3000 originals on the photo screen: the time from "提交" to the
// sale records on top, against the local servers in this process, and the peak memory of the process
// (over the whole run, and while submitting). A second benchmark times the uploads and the attachment
// alone, through the sell view model, to show what of the first is network and encoding.
#include "BenchSupport.h"
#include "account/Session.h"
#include "common/MCBottomButtonView.h"
#include "devserver/AccountServices.h"
#include "devserver/DevServer.h"
#include "net/ServerConfig.h"
#include "platform/ActionSheet.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/HttpClient.h"
#include "platform/ImageCropper.h"
#include "platform/NavigationController.h"
#include "platform/SecureStore.h"
#include "platform/Window.h"
#include "sell/MCCarUploadPhotoViewController.h"
#include "sell/MCSaleCarListViewController.h"
#include "sell/MCSaleCarViewModel.h"
#include "sell/MCSalePhotoView.h"
#include "sell/MMImagePathModel.h"
#include "sell/MMSaleCarInfoModel.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <unistd.h>

namespace {

// Set in main after the server has started; the benchmarks clear its log between iterations.
devserver::DevServer* g_server = nullptr;

// Unlike bench::waitUntil, this also delivers deferred deletes on each turn. processEvents alone
// leaves them pending, and closed screens would stay in memory and count towards the peak.
bool spinUntil(const std::function<bool()>& condition, int timeoutMs = 30000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Asked once more after the loop, so a condition that came true in the last turn still counts.
    // It may be called many times and should have no side effects.
    return condition();
}

// Peak resident memory of the process in MB since the start or the last clearPeak().
double peakMegabytes()
{
    // VmHWM is the kernel's high-water mark, so it catches a short spike that a reading of the
    // current memory would miss.
    return bench::statusMegabytes("VmHWM:");
}

void clearPeak()
{
    // On Linux, writing 5 to this file resets the peak to the memory resident now. If the file
    // cannot be opened the old peak stays, and the submitting figure then includes what came
    // before.
    const int refs = ::open("/proc/self/clear_refs", O_WRONLY);
    if (refs < 0)
        return;
    if (::write(refs, "5", 1) != 1)
        std::fprintf(stderr, "the peak memory could not be reset\n");
    ::close(refs);
}

// A photo-like picture: a sky-to-ground gradient with grain, so that its pictures do not compress to
// nothing.
QImage photo(QSize size, quint32 seed)
{
    // Four bytes a pixel, which lets the loop below treat a scan line as QRgb values. At 4000 ×
    // 3000 the picture takes 48 million bytes in memory.
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, QColor(120, 170, 220));
    gradient.setColorAt(0.6, QColor(200, 200, 190));
    gradient.setColorAt(1, QColor(90, 90, 80));
    painter.fillRect(image.rect(), gradient);
    // Painting has to end before the pixels are written directly through scanLine.
    painter.end();
    // The seed fixes the grain, so the same size and seed give the same picture, and the same
    // work, in every run.
    QRandomGenerator grain(seed);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // bounded(24) gives 0 to 23, so the noise runs from -12 to 11. All three channels get
            // the same value, which changes brightness and not hue. The gradient's channels lie
            // between 80 and 220, so the sums stay within 68 to 231.
            const int noise = int(grain.bounded(24)) - 12;
            const QRgb p = line[x];
            line[x] = qRgb(qBound(0, qRed(p) + noise, 255), qBound(0, qGreen(p) + noise, 255),
                           qBound(0, qBlue(p) + noise, 255));
        }
    }
    return image;
}

// Submits a complete sale through the view model and returns the GUID the model then holds. The
// request is asynchronous, so this spins until the callback; both benchmarks need an order before
// they can send photos.
QString newOrder()
{
    MMSaleCarInfoModel info;
    info.setVehicleString(QStringLiteral("大众 朗逸 2015款 1.6L 自动舒适版"));
    info.setCityString(QStringLiteral("陕西 西安"));
    info.setLicTimeString(QStringLiteral("2015-06-18"));
    info.setKilometerString(QStringLiteral("3.2"));
    info.setTransferString(QStringLiteral("1"));
    info.setEffluentString(QStringLiteral("国5"));
    info.setForceInsString(QStringLiteral("2017-06-18"));
    info.setInsuranceString(QStringLiteral("2017-06-18"));
    info.setCheckString(QStringLiteral("2017-06-18"));
    MCSaleCarViewModel model;
    bool done = false;
    model.submitSaleCarInfo(info, [&done](const QString&) { done = true; });
    spinUntil([&] { return done; });
    return model.orderGUID();
}

// Searches the window at every depth for a visible button with exactly this text. Null means it is
// not showing yet, which is how takePhoto waits for the choice to appear.
QAbstractButton* buttonTitled(QWidget* window, const QString& title)
{
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->isVisible() && button->text() == title)
            return button;
    return nullptr;
}

// Fills the slot as a seller does: the slot, "拍照" (the camera gives the original), "选取".
bool takePhoto(platform::Window& window, MCCarUploadPhotoViewController* screen, int slot)
{
    // Each step below opens the next one asynchronously, so each is waited for before it is used.
    // False means a step did not come in time.
    screen->salePhotoView()->imageViewAction(slot);
    if (!spinUntil([&] { return buttonTitled(&window, QStringLiteral("拍照")) != nullptr; }, 5000))
        return false;
    // Looked up again rather than kept from the wait, which only answers whether the button is
    // there.
    buttonTitled(&window, QStringLiteral("拍照"))->click();
    // The longest of the three waits: the full-size original has to be loaded before the cropper
    // can show it.
    if (!spinUntil([&] { return qobject_cast<platform::ImageCropper*>(screen->presentedViewController()); }, 10000))
        return false;
    qobject_cast<platform::ImageCropper*>(screen->presentedViewController())->confirm();
    // The slot holding a picture is the sign that the crop has reached the screen.
    return spinUntil([&] { return !screen->photo(slot).isNull(); }, 5000);
}

void BM_SubmitEightPhotosToTheRecords(benchmark::State& state)
{
    // The folder goes when the function returns, so it has to outlive the loop, in which each
    // photo is taken from this file.
    QTemporaryDir pictures;
    const QString original = pictures.filePath(QStringLiteral("original.jpg"));
    // Made once and outside the measured time; all eight slots get this same original.
    photo(QSize(4000, 3000), 7).save(original, "JPEG", 90);
    platform::Camera::setPictureFile(original);

    double submitPeak = 0;
    double processPeak = 0;
    // Each iteration has a window, a navigation controller and a photo screen of its own, so it
    // starts with empty slots and a new order. None of this set-up is timed.
    for (auto _ : state) {
        platform::Window window;
        auto* root = new platform::ViewController;
        platform::NavigationController nav(root);
        window.setRootViewController(&nav);
        window.makeKeyAndVisible();
        auto* screen = new MCCarUploadPhotoViewController;
        screen->setOrderGUID(newOrder());
        nav.pushViewController(screen, false);
        for (int slot = 0; slot < MCCarUploadPhotoViewController::kSlotCount; ++slot) {
            if (!takePhoto(window, screen, slot)) {
                state.SkipWithError("a photo could not be taken");
                break;
            }
        }
        QCoreApplication::processEvents();
        // Read before the reset, which would lose it. With a peak of 400 MB while taking photos
        // and 300 MB while submitting, the counters show 300 for submitting and 400 for the
        // process.
        processPeak = std::max(processPeak, peakMegabytes());
        clearPeak();

        // Started only after the photos are taken; with UseManualTime the result rests on this
        // clock alone.
        QElapsedTimer timer;
        timer.start();
        screen->bottomButtonView()->confirmButton()->click();
        // Arrival means that the records screen is on top of the navigation stack, so the time
        // covers everything from the click to that push.
        const bool arrived = spinUntil(
            [&] { return qobject_cast<MCSaleCarListViewController*>(nav.topViewController()); });
        // SetIterationTime takes seconds: 1,500,000,000 ns becomes 1.5, reported as 1,500 ms.
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        submitPeak = std::max(submitPeak, peakMegabytes());
        processPeak = std::max(processPeak, submitPeak);
        if (!arrived)
            state.SkipWithError("the records did not open");
        // Removes what the submission left for deletion, so that it does not weigh on the next
        // iteration's peak.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The servers' log keeps every upload; a run must not carry the last one's.
        g_server->clearReceived();
    }
    // The camera must not keep a path into the folder that is about to be removed.
    platform::Camera::setPictureFile(QString());
    state.counters["peak_MB_submitting"] = submitPeak;
    state.counters["peak_MB_process"] = processPeak;
}
// The count is fixed at three because an iteration takes eight large photos before the part that
// is timed.
BENCHMARK(BM_SubmitEightPhotosToTheRecords)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The network part alone: eight cropped photos up, their paths attached.
void BM_UploadEightCroppedPhotosAndAttach(benchmark::State& state)
{
    // Built before the loop, so drawing them is not measured. Each seed gives its picture a
    // different grain, so the eight uploads differ.
    QList<QImage> cropped;
    for (quint32 k = 0; k < 8; ++k)
        cropped.append(photo(QSize(375, 266), k));
    // One order serves all iterations; each attaches its newly uploaded paths to it.
    const QString order = newOrder();
    for (auto _ : state) {
        MCSaleCarViewModel model;
        QString uploaded;
        model.uploadImageArray(cropped, [&uploaded](const QString& result) { uploaded = result; });
        // An empty string stands for no answer yet. If the wait times out it is still empty, and
        // the check below reports the failure.
        spinUntil([&] { return !uploaded.isEmpty(); });
        QString attached;
        // Runs after the upload because it needs the names the model collected there. The eight
        // labels match the eight photos in number.
        model.uploadImagePath(
            MMImagePathModel(model.nameArray(),
                             {"left45", "center", "right45", "top", "driverLic", "lic1", "lic2", "lic3"}),
            order, [&attached](const QString& result) { attached = result; });
        spinUntil([&] { return !attached.isEmpty(); });
        // The upload answers with the number of photos as text and the attachment with YES;
        // anything else, including no answer, marks the run as failed.
        if (uploaded != QLatin1String("8") || attached != QLatin1String("YES"))
            state.SkipWithError("the photos were not stored");
        // The log holds the uploaded pictures, so it is emptied after each iteration, with the
        // clock stopped.
        state.PauseTiming();
        g_server->clearReceived();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UploadEightCroppedPhotosAndAttach)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char* argv[])
{
    bench::BenchApplication app(argc, argv);
    platform::SecureStore::forceMemoryFallbackForTesting();

    devserver::DevServer server;
    if (!bench::startLocalServers(server))
        return 1;
    g_server = &server;

    // A seller signed in as the login screen would.
    const QString phone = QStringLiteral("13800138000");
    const QString password = QStringLiteral("secret123");
    // The account must exist before the login request below asks for it.
    devserver::AccountServices::of(server)->addAccount(phone, password);
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("service"), QStringLiteral("90001"));
    form.addQueryItem(QStringLiteral("user"), phone);
    form.addQueryItem(QStringLiteral("password"), password);
    form.addQueryItem(QStringLiteral("type"), QStringLiteral("0"));
    // Stays empty until the callback runs, which tells a missing answer from one that has arrived.
    std::optional<platform::HttpResponse> login;
    QObject context;
    platform::HttpClient::postForm(ServerConfig::urlForApiPath(ServerConfig::mainApiPath()),
                                   form.toString(QUrl::FullyEncoded).toUtf8(), &context,
                                   [&login](const platform::HttpResponse& response) { login = response; });
    spinUntil([&] { return login.has_value(); });
    // The session needs the check code and user GUID that the server gives out at login, so the
    // login goes over HTTP instead of being made up here.
    const QVariantMap keys = QJsonDocument::fromJson(login ? login->body : QByteArray()).object().toVariantMap();
    Session::storeLogin(phone, password, keys.value(QStringLiteral("checkCode")).toString(),
                        keys.value(QStringLiteral("userGUID")).toString());

    return bench::runBenchmarks(argc, argv);
}
