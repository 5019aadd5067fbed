// The client against the floor it is built on, measured side by side in one run:
//   cold start to the login page's load, against a bare one-window web view and Chromium in
//   app mode; login to the main window's first page and a page command to its page, against a
//   bare view doing the same; memory of the whole process tree with the main window open; and
//   memory growth over many login/logout cycles and page commands; and what the client's
//   engine settings cost a script-heavy page.
// Times are taken from outside: every page tells the stand-in when it has loaded.
// Run on a display (xvfb-run); --quick for a short run. --only=part,part... runs only those
// parts (start, memory, script, handover, commands, cycles, walk); --only=accessibility, run on a
// session bus where the desktop's accessibility bus launcher runs, measures instead what a screen
// reader at work costs: start, memory and a page command, the client told that one is at work
// against the same client told none is; --commands=N and --rounds=N
// set the length of the page-command walk and the number of timed hand-overs and commands;
// --pauses shows where the event loop stood still in each hand-over.
#include "ClientFixture.h"
#include "HandoverTimeline.h"
#include "MemoryUse.h"
#include "browser/BrowserPage.h"
#include "browser/BrowserView.h"
#include "session/PageCommand.h"
#include "session/ServiceAddress.h"
#include "windows/ClientStartup.h"
#include "windows/login/LoginWindow.h"
#include "windows/main/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <numeric>
#include <unistd.h>

namespace {

StandinService& service()
{
    return ClientFixture::service();
}

double median(QList<double> values)
{
    if (values.isEmpty())
        return -1;
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

void row(const char* what, double client, double floor, double chromium = -1)
{
    std::printf("%-46s %10.1f %10.1f %7.2f", what, client, floor, floor > 0 ? client / floor : 0);
    if (chromium > 0)
        std::printf(" %10.1f %7.2f", chromium, client / chromium);
    std::printf("\n");
    std::fflush(stdout);
}

int beaconsFor(const QString& page)
{
    const auto beacons = service().beacons();
    return int(std::count_if(beacons.begin(), beacons.end(),
                             [&](const StandinService::Beacon& b) { return b.page == page; }));
}

struct Program
{
    QString path;
    QStringList arguments;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
};

// A program started for one measurement, stopped when the measurement is done.
class Running
{
public:
    explicit Running(const Program& program)
    {
        m_process.setProgram(program.path);
        m_process.setArguments(program.arguments);
        m_process.setProcessEnvironment(program.environment);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.start();
        m_started = m_process.waitForStarted();
    }
    ~Running()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

    bool started() const { return m_started; }
    qint64 pid() const { return m_process.processId(); }

private:
    QProcess m_process;
    bool m_started = false;
};

// Starts the program, waits for `loads` more loads of the page, and returns the time to the
// last of them (ms) and the process tree's memory then (KiB, after a short settling time).
std::pair<double, qint64> launch(const Program& program, const QString& page, int loads,
                                 bool measureMemory)
{
    const int before = beaconsFor(page);
    const qint64 start = service().clock().elapsed();
    const Running running(program);
    if (!running.started() ||
        !ClientFixture::waitFor([&] { return beaconsFor(page) >= before + loads; }, 60000))
        return {-1, 0};
    const double ms = double(service().beacons().last().atMs - start);
    qint64 memory = 0;
    if (measureMemory) {
        (void)ClientFixture::waitFor([] { return false; }, 3000);
        memory = processTreePssKiB(running.pid());
    }
    return {ms, memory};
}

// Work a script-heavy page of the service does (an address book read, copied, sorted, shown
// and searched), as a page that times itself and reports the time in its load beacon.
QString scriptWorkloadPage()
{
    const QString html = uR"HTML(<!DOCTYPE html><meta charset="utf-8"><body><script>
var started = performance.now();
var contacts = [];
for (var i = 0; i < 200000; ++i)
    contacts.push({ name: '客户' + (i * 7919 % 200000), phone: '138' + (10000000 + i),
                    group: ['客户', '同事', '朋友'][i % 3] });
var copy = JSON.parse(JSON.stringify(contacts));
copy.sort(function (a, b) { return a.name < b.name ? -1 : a.name > b.name ? 1 : 0; });
var rows = [];
for (var j = 0; j < 5000; ++j)
    rows.push('<tr><td>' + copy[j].name + '</td><td>' + copy[j].phone + '</td><td>' +
              copy[j].group + '</td></tr>');
document.body.innerHTML = '<table>' + rows.join('') + '</table>';
var found = copy.filter(function (c) { return /88$/.test(c.phone); }).length;
new Image().src = '%1?beacon=workload-' + Math.round(performance.now() - started) + '-' + found;
</script></body>)HTML"_qs.arg(ServiceBaseUrl());
    return u"data:text/html;charset=utf-8,"_qs + QString::fromLatin1(QUrl::toPercentEncoding(html));
}

// Runs the workload page in the program; its own time in ms, or -1.
double scriptWorkloadMs(const Program& program)
{
    const qsizetype before = service().beacons().size();
    const Running running(program);
    const auto reported = [&] {
        const auto beacons = service().beacons();
        for (qsizetype i = before; i < beacons.size(); ++i) {
            if (beacons.at(i).page.startsWith(u"workload-"))
                return beacons.at(i).page.section(u'-', 1, 1).toDouble();
        }
        return -1.0;
    };
    if (!running.started() || !ClientFixture::waitFor([&] { return reported() >= 0; }, 60000))
        return -1;
    return reported();
}

// The median time of a page command to its page, as this benchmark measures it in a run of its
// own in the environment given (which must find the stand-in's port free); -1 when it failed.
double pageCommandMs(const QProcessEnvironment& environment, int rounds)
{
    QProcess run;
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.start(QCoreApplication::applicationFilePath(),
              {u"--only=commands"_qs, u"--rounds=%1"_qs.arg(rounds)});
    if (!run.waitForFinished(600000))
        return -1;
    for (const QByteArray& line : run.readAllStandardOutput().split('\n')) {
        if (line.startsWith("page command to its page shown"))
            return line.mid(46).simplified().split(' ').value(0).toDouble();
    }
    return -1;
}

// What a screen reader at work costs the client: started while the accessibility bus says one is
// at work (the client then has the engine build every page's accessible tree), against started
// while it says none is. Each measurement alternates between the two.
int measureAccessibility(int coldRounds, int rounds)
{
    QProcessEnvironment plain = QProcessEnvironment::systemEnvironment();
    plain.remove(u"QT_LINUX_ACCESSIBILITY_ALWAYS_ON"_qs);
    plain.remove(u"QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY"_qs);
    QProcessEnvironment assisted = plain;
    assisted.insert(u"QT_LINUX_ACCESSIBILITY_ALWAYS_ON"_qs, u"1"_qs);
    const Program plainClient{QStringLiteral(YF_CLIENT), {}, plain};
    const Program assistedClient{QStringLiteral(YF_CLIENT), {}, assisted};

    std::printf("%-46s %10s %10s %7s\n", "measure (median)", "assisted", "plain", "ratio");
    QList<double> assistedStart, plainStart;
    for (int i = 0; i < coldRounds; ++i) {
        assistedStart << launch(assistedClient, u"fun=login"_qs, 1, false).first;
        plainStart << launch(plainClient, u"fun=login"_qs, 1, false).first;
    }
    row("cold start to login page loaded, ms", median(assistedStart), median(plainStart));

    service().setRememberedLogin(true);
    QList<double> assistedMemory, plainMemory;
    for (int i = 0; i < coldRounds; ++i) {
        assistedMemory << launch(assistedClient, u"ac=main"_qs, 2, true).second / 1024.0;
        plainMemory << launch(plainClient, u"ac=main"_qs, 2, true).second / 1024.0;
    }
    service().setRememberedLogin(false);
    row("memory, main window open (PSS of tree), MiB", median(assistedMemory), median(plainMemory));

    // The runs of the page commands start their own stand-in.
    ClientFixture::stopService();
    row("page command to its page shown, ms", pageCommandMs(assisted, rounds),
        pageCommandMs(plain, rounds));
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    // The baselines run on the engine's defaults, whatever the client sets for itself.
    const QByteArray givenSwitches = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    prepareClientProcess();
    QApplication app(argc, argv);
    configureClientApplication(app);
    const QStringList arguments = QCoreApplication::arguments();
    const auto option = [&](const QString& name) {
        for (const QString& argument : arguments) {
            if (argument.startsWith(u"--"_qs + name + u'='))
                return argument.section(u'=', 1);
        }
        return QString();
    };
    const bool quick = arguments.contains(u"--quick"_qs);
    const QStringList only = option(u"only"_qs).split(u',', Qt::SkipEmptyParts);
    const auto wants = [&](const QString& part) { return only.isEmpty() || only.contains(part); };
    const int coldRounds = quick ? 2 : 5;
    const int navigationRounds =
        option(u"rounds"_qs).isEmpty() ? (quick ? 5 : 30) : option(u"rounds"_qs).toInt();
    const int cycles = quick ? 20 : 200;
    // Each hand-over's longest pauses of the event loop, where they begin from the login window's
    // hide.
    const bool showPauses = arguments.contains(u"--pauses"_qs);
    const int commands =
        option(u"commands"_qs).isEmpty() ? (quick ? 100 : 1000) : option(u"commands"_qs).toInt();

    if (!ClientFixture::startService()) {
        std::fprintf(stderr, "port 8011 on 127.0.0.1 is taken\n");
        return 1;
    }
    service().setBeacons(true);
    if (only == QStringList{u"accessibility"_qs})
        return measureAccessibility(coldRounds, navigationRounds);
    QProcessEnvironment engineDefaults = QProcessEnvironment::systemEnvironment();
    if (givenSwitches.isEmpty())
        engineDefaults.remove(u"QTWEBENGINE_CHROMIUM_FLAGS"_qs);
    else
        engineDefaults.insert(u"QTWEBENGINE_CHROMIUM_FLAGS"_qs,
                              QString::fromLocal8Bit(givenSwitches));
    QTemporaryDir chromiumProfile;
    const Program client{QStringLiteral(YF_CLIENT), {}};
    const Program bare{QStringLiteral(YF_BARE_VIEW), {loginAddress()}, engineDefaults};
    const QString chromiumPath = QStandardPaths::findExecutable(u"chromium"_qs);
    const Program chromium{chromiumPath,
                           {u"--app="_qs + loginAddress(), u"--no-sandbox"_qs,
                            u"--user-data-dir="_qs + chromiumProfile.path(), u"--no-first-run"_qs,
                            u"--disable-background-networking"_qs, u"--disable-component-update"_qs,
                            u"--disable-sync"_qs, u"--disable-default-apps"_qs,
                            u"--password-store=basic"_qs},
                           engineDefaults};

    std::printf("%-46s %10s %10s %7s %10s %7s\n", "measure (median)", "client", "bare view",
                "ratio", "chromium", "ratio");

    // Cold start, to the login page's load.
    QList<double> clientStart, bareStart, chromiumStart;
    for (int i = 0; wants(u"start"_qs) && i < coldRounds; ++i) {
        clientStart << launch(client, u"fun=login"_qs, 1, false).first;
        bareStart << launch(bare, u"fun=login"_qs, 1, false).first;
        if (!chromiumPath.isEmpty())
            chromiumStart << launch(chromium, u"fun=login"_qs, 1, false).first;
    }
    if (wants(u"start"_qs))
        row("cold start to login page loaded, ms", median(clientStart), median(bareStart),
            median(chromiumStart));

    // Memory with the main window open: the service remembers the login, so every program goes
    // straight on to the start page (the client loads it in its login window first).
    if (wants(u"memory"_qs)) {
        service().setRememberedLogin(true);
        const qint64 clientMemory = launch(client, u"ac=main"_qs, 2, true).second;
        const qint64 bareMemory = launch(bare, u"ac=main"_qs, 1, true).second;
        const qint64 chromiumMemory =
            chromiumPath.isEmpty() ? -1 : launch(chromium, u"ac=main"_qs, 1, true).second;
        service().setRememberedLogin(false);
        row("memory, main window open (PSS of tree), MiB", clientMemory / 1024.0,
            bareMemory / 1024.0, chromiumMemory / 1024.0);
    }

    // What the client's engine settings cost a script-heavy page: the bare view with them
    // and without.
    const Program bareWorkload{
        QStringLiteral(YF_BARE_VIEW), {scriptWorkloadPage()}, engineDefaults};
    const Program tunedWorkload{QStringLiteral(YF_BARE_VIEW), {scriptWorkloadPage()}};
    QList<double> tunedScript, defaultScript;
    for (int i = 0; wants(u"script"_qs) && i < coldRounds; ++i) {
        tunedScript << scriptWorkloadMs(tunedWorkload);
        defaultScript << scriptWorkloadMs(bareWorkload);
    }
    if (wants(u"script"_qs))
        row("script-heavy page, client's engine settings, ms", median(tunedScript),
            median(defaultScript));

    // In this process: the client's windows, and a bare view on a profile of its own.
    ClientFixture f;
    f.start();
    const qint64 self = QCoreApplication::applicationPid();

    if (!ClientFixture::waitForDocument(f.login()->browserView(), loginAddress()))
        return 1;
    QWebEngineProfile bareProfile;
    QWebEngineView bareView;
    bareView.setPage(new QWebEnginePage(&bareProfile, &bareView));
    bareView.resize(1024, 768);
    bareView.show();
    // Loads the address (or runs the script) until the view has finished loading `arrival`.
    const auto bareLoad = [&](const QString& address, const QString& script = {},
                              const QString& arrival = {}) {
        const QString expected = arrival.isEmpty() ? address : arrival;
        bool finished = false;
        const auto connection =
            QObject::connect(bareView.page(), &QWebEnginePage::loadFinished, &bareView,
                             [&](bool) { finished = bareView.url().toString() == expected; });
        const qint64 start = service().clock().elapsed();
        if (script.isEmpty())
            bareView.load(QUrl(address));
        else
            bareView.page()->runJavaScript(script);
        (void)ClientFixture::waitFor([&] { return finished; }, 20000);
        QObject::disconnect(connection);
        return double(service().clock().elapsed() - start);
    };

    // Login submitted to the first page of the main window.
    QList<double> clientLogin, bareLogin, loginWindowPart, mainWindowPart, mainWindowBuilt,
        mainWindowPage;
    HandoverTimeline timeline(service().clock());
    QList<double> steps[HandoverTimeline::StepCount];
    const QString submit = u"document.getElementById('user').value = '%1';"
                           u"document.getElementById('password').value = '%2';"
                           u"document.forms[0].submit();"_qs.arg(StandinService::DemoUser,
                                                                 StandinService::DemoPassword);
    for (int i = 0; wants(u"handover"_qs) && i < navigationRounds; ++i) {
        (void)ClientFixture::waitForDocument(f.login()->browserView(), loginAddress());
        timeline.reset();
        // Connected after the login window's own handler: noted once the hand-over has run.
        const auto completed =
            QObject::connect(f.login()->browserView(), &BrowserView::DocumentComplete, &timeline,
                             [&] { timeline.note(HandoverTimeline::LoginDocumentComplete); });
        ClientFixture::StartPageWatch startPage(f);
        if (!f.submitLogin(StandinService::DemoUser, StandinService::DemoPassword))
            return 1;
        const qint64 start = service().clock().elapsed();
        (void)ClientFixture::waitFor([&] { return f.main() != nullptr; });
        // The main window is built, loaded and shown within the login window's handler.
        const qint64 built = service().clock().elapsed();
        if (!startPage.wait())
            return 1;
        clientLogin << double(service().clock().elapsed() - start);
        // The start page loads twice: in the login window, which tells the login, then in the
        // main window.
        const auto beacons = service().beacons();
        if (beacons.size() >= 2 && beacons.last().page == u"ac=main") {
            loginWindowPart << double(beacons.at(beacons.size() - 2).atMs - start);
            mainWindowPart << double(beacons.last().atMs - beacons.at(beacons.size() - 2).atMs);
            mainWindowBuilt << double(built - beacons.at(beacons.size() - 2).atMs);
            mainWindowPage << double(beacons.last().atMs - built);
            // From the login window's hide, where the hand-over begins.
            const qint64 begin = timeline.at(HandoverTimeline::LoginHidden);
            for (int step = 0; step < HandoverTimeline::StepCount; ++step) {
                const qint64 at = timeline.at(HandoverTimeline::Step(step));
                if (at >= 0)
                    steps[step] << double(at - begin);
            }
            if (showPauses) {
                std::printf("  hand-over %d, longest pauses of the event loop:", i + 1);
                for (const auto& [at, length] : timeline.pauses(5))
                    std::printf(" %lld ms at %+lld;", length, at - begin);
                std::printf("\n");
            }
        }
        QObject::disconnect(completed);
        f.main()->browserView()->Navigate(pageAddress(u"?fun=logout"));
        (void)ClientFixture::waitFor([&] { return f.login() && !f.main(); });
        (void)ClientFixture::waitForDocument(f.login()->browserView(), loginAddress());

        bareLoad(loginAddress());
        bareLogin << bareLoad(pageAddress(u"?ac=main"), submit);
        bareLoad(pageAddress(u"?fun=logout"), {}, loginAddress());
    }
    if (wants(u"handover"_qs)) {
        row("login submitted to first page shown, ms", median(clientLogin), median(bareLogin));
        row("  of which: start page in the login window, ms", median(loginWindowPart),
            median(bareLogin));
        row("  of which: main window made, page loaded, ms", median(mainWindowPart),
            median(bareLogin));
        row("    the window built and shown, ms", median(mainWindowBuilt), median(bareLogin));
        row("    then its page loaded, ms", median(mainWindowPage), median(bareLogin));
        std::printf("  steps from the login window's hide (median ms):\n");
        for (int step = 0; step < HandoverTimeline::StepCount; ++step)
            std::printf("    %-40s %7.1f\n",
                        qPrintable(HandoverTimeline::name(HandoverTimeline::Step(step))),
                        median(steps[step]));
    }

    // A page command to its page.
    if (!f.logIn())
        return 1;
    bareLoad(loginAddress());
    bareLoad(pageAddress(u"?ac=main"), submit);

    // What opening any new browser window costs: a bare window made and its first page loaded.
    QList<double> bareNewWindow;
    for (int i = 0; wants(u"commands"_qs) && i < navigationRounds; ++i) {
        const qint64 start = service().clock().elapsed();
        auto* window = new QWebEngineView;
        window->setPage(new QWebEnginePage(&bareProfile, window));
        window->resize(1024, 768);
        bool finished = false;
        QObject::connect(window->page(), &QWebEnginePage::loadFinished, window,
                         [&](bool ok) { finished = ok; });
        window->load(QUrl(pageAddress(u"?ac=main")));
        window->show();
        (void)ClientFixture::waitFor([&] { return finished; }, 20000);
        bareNewWindow << double(service().clock().elapsed() - start);
        delete window;
    }
    QList<double> clientCommand, bareCommand;
    const QList<PageCommand>& menuCommands = pageCommands();
    for (int i = 0; wants(u"commands"_qs) && i < navigationRounds; ++i) {
        const PageCommand& command = menuCommands.at(i % 13);
        const QString address = pageAddress(command.suffix);
        const qint64 start = service().clock().elapsed();
        f.main()->findChild<QAction*>(command.item)->trigger();
        (void)ClientFixture::waitForDocument(f.main()->browserView(), address);
        clientCommand << double(service().clock().elapsed() - start);
        bareCommand << bareLoad(address);
    }
    if (wants(u"commands"_qs)) {
        row("  a bare new window, first page loaded, ms", median(bareNewWindow), median(bareLogin));
        row("page command to its page shown, ms", median(clientCommand), median(bareCommand));
        row("login hand-over against a page command, ms", median(clientLogin),
            median(clientCommand));
    }

    // Growth: this process and its engine helpers, after warming up and at the end.
    qint64 warm = 0;
    for (int i = 0; wants(u"cycles"_qs) && i < cycles; ++i) {
        if (i == 10)
            warm = processTreePssKiB(self);
        f.main()->browserView()->Navigate(pageAddress(u"?fun=logout"));
        (void)ClientFixture::waitFor([&] { return f.login() && !f.main(); });
        if (!f.logIn())
            return 1;
    }
    if (wants(u"cycles"_qs)) {
        const qint64 afterCycles = processTreePssKiB(self);
        std::printf("%-46s %10.1f %10.1f %6.1f%%\n", "memory after login/logout cycles, MiB",
                    afterCycles / 1024.0, warm / 1024.0, 100.0 * (afterCycles - warm) / warm);
        std::printf("  (%d cycles; the second column is after the first 10)\n", cycles);
    }

    // The same walk through the pages twice: by the client's page commands, then by the bare
    // view in this process (so on the client's engine settings). Each view's own renderer,
    // where the pages' scripts live, is shown apart.
    const auto walk = [&](const char* who, const std::function<void(const PageCommand&)>& go,
                          const std::function<qint64()>& rendererPid) {
        qint64 warmPages = 0;
        qint64 halfway = 0;
        qint64 warmRenderer = 0;
        // Memory is read with the window idle for a moment, as between a user's commands.
        const auto idle = [] { (void)ClientFixture::waitFor([] { return false; }, 1500); };
        for (int i = 0; i < commands; ++i) {
            if (i == 50) {
                idle();
                warmPages = processTreePssKiB(self);
                warmRenderer = processPssKiB(rendererPid());
            }
            if (i == commands / 2)
                halfway = processTreePssKiB(self);
            go(menuCommands.at(i % menuCommands.size()));
        }
        idle();
        const qint64 end = processTreePssKiB(self);
        std::printf("%-46s %10.1f %10.1f %6.1f%%\n",
                    qPrintable(u"memory after %1 pages by %2, MiB"_qs.arg(commands).arg(
                        QString::fromLatin1(who))),
                    end / 1024.0, warmPages / 1024.0, 100.0 * (end - warmPages) / warmPages);
        std::printf("  (second column after the first 50; halfway %.1f MiB; the view's renderer "
                    "%+.1f MiB)\n",
                    halfway / 1024.0, (processPssKiB(rendererPid()) - warmRenderer) / 1024.0);
    };
    if (!wants(u"walk"_qs)) {
        f.stop();
        return 0;
    }
    walk(
        "page commands",
        [&](const PageCommand& command) {
            f.main()->findChild<QAction*>(command.item)->trigger();
            (void)ClientFixture::waitForDocument(f.main()->browserView(),
                                                 pageAddress(command.suffix));
        },
        [&] { return qint64(f.main()->browserView()->browserPage()->renderProcessPid()); });
    walk(
        "the bare view", [&](const PageCommand& command) { bareLoad(pageAddress(command.suffix)); },
        [&] { return qint64(bareView.page()->renderProcessPid()); });
    f.stop();
    return 0;
}
