// Cold start to the first painted frame: the app's start-up (application, window, root screen)
// against a bare QWidget window of the same size, in the same process. Prints the ratio.
#include "RatioReporter.h"
#include "app/AppDelegate.h"
#include "platform/Application.h"
#include "platform/FileManager.h"
#include "platform/Screen.h"
#include "platform/UserDefaults.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Notes the first paint of any widget.
class PaintWatch : public QObject
{
public:
    PaintWatch() { qApp->installEventFilter(this); }
    ~PaintWatch() override { qApp->removeEventFilter(this); }

    bool waitForPaint()
    {
        QElapsedTimer timer;
        timer.start();
        while (!m_painted && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return m_painted;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType())
            m_painted = true;
        return false;
    }

private:
    bool m_painted = false;
};

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void startApp(benchmark::State& state)
{
    PaintWatch watch;
    platform::Application app;
    AppDelegate delegate;
    delegate.didFinishLaunchingWithOptions(&app, {});
    if (!watch.waitForPaint())
        state.SkipWithError("no frame painted");
    state.PauseTiming();
    settle();
    state.ResumeTiming();
}

// The very first start in the process, with the font database and style still cold; it shows the
// first-run pages, later starts the main screen.
void BM_AppFirstStartToFirstFrame(benchmark::State& state)
{
    for (auto _ : state)
        startApp(state);
}
BENCHMARK(BM_AppFirstStartToFirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_AppStartupToFirstFrame(benchmark::State& state)
{
    for (auto _ : state)
        startApp(state);
}
BENCHMARK(BM_AppStartupToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_BareWindowToFirstFrame(benchmark::State& state)
{
    const QSize size = platform::Screen::main().bounds().size().toSize();
    for (auto _ : state) {
        PaintWatch watch;
        QWidget window;
        window.resize(size);
        window.show();
        if (!watch.waitForPaint())
            state.SkipWithError("no frame painted");
        state.PauseTiming();
        settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareWindowToFirstFrame)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qtApp(argc, argv);
    // The app's settings and folders go to a scratch place, not the user's.
    QTemporaryDir scratch;
    platform::UserDefaults::setStoragePathForTesting(scratch.filePath(QStringLiteral("userdefaults.ini")));
    platform::FileManager::setDocumentsPathForTesting(scratch.filePath(QStringLiteral("Documents")));
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("BM_AppStartupToFirstFrame", "BM_BareWindowToFirstFrame", "start-up / bare window");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
