// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A seeded random pupil plays the real window (offscreen) with the mouse and the
// keyboard, and after every action the window is compared with an independent
// model of the exercise: the message box text, the word list, its selection and
// cursor, the checked option button, the hidden lists and how often the handlers
// did what only they do. On a mismatch the test prints the seed and the shortest
// action sequence it can find that still shows it.
//
// The number of actions per seed comes from TAMRELO_RANDOM_ACTIONS (default
// 5000, four seeds). `make soak` sets TAMRELO_SOAK_ACTIONS to run a million
// actions in one window and report its resident memory.

#include "exercise_model.h"
#include "pupil_actions.h"
#include "window_player.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

using namespace tamrelo::robustness;
using namespace Qt::StringLiterals;

namespace {

std::size_t fromEnvironment(const char *name, std::size_t fallback)
{
    const char *value = std::getenv(name);
    if (!value || !*value)
        return fallback;
    return static_cast<std::size_t>(std::strtoull(value, nullptr, 10));
}

// The resident set in KiB as Linux reports it, or -1 where /proc is missing
// (Windows): read from VmRSS, so that no system header is needed.
long residentKiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

// Plants a fault in a fresh window before the play starts (or does nothing).
using Sabotage = std::function<void(WindowPlayer &)>;

// What a play reached, by the pupil's means.
struct Coverage
{
    long relationsByMouse = 0, relationsByKey = 0;
    long selectionsByMouse = 0, selectionsByKey = 0;
    long commandsByMouse = 0, commandsByKey = 0;
    long emptied = 0;

    void count(const Action &action, const ModelState &before, const ModelState &after)
    {
        const bool key = action.gesture == Gesture::Key;
        (key ? relationsByKey : relationsByMouse) += after.relations - before.relations;
        const long selections =
            after.listClicks - before.listClicks - (after.clears - before.clears);
        (key ? selectionsByKey : selectionsByMouse) += selections;
        (key ? commandsByKey : commandsByMouse) +=
            after.checks - before.checks + after.clears - before.clears;
        emptied += after.emptied - before.emptied;
    }

    std::string report() const
    {
        std::ostringstream out;
        out << "relations " << relationsByMouse << " by mouse, " << relationsByKey
            << " by keyboard; selection changes " << selectionsByMouse << " / " << selectionsByKey
            << "; commands " << commandsByMouse << " / " << commandsByKey << "; the list ran empty "
            << emptied << " times";
        return out.str();
    }
};

struct Outcome
{
    bool failed = false;
    std::size_t step = 0; // actions done when the mismatch showed; 0: right after opening
    std::vector<std::string> differences;
    std::vector<std::string> done; // what each action did, when asked for
    Coverage coverage;
};

// The kind of a difference: its text up to the first colon.
std::string kindOf(const std::vector<std::string> &differences)
{
    return differences.empty() ? std::string()
                               : differences.front().substr(0, differences.front().find(':'));
}

Outcome play(const std::vector<Action> &actions, const Sabotage &sabotage, bool describe)
{
    Outcome outcome;
    WindowPlayer player;
    if (sabotage)
        sabotage(player);
    ExerciseModel model;
    model.setPageStep(player.pageStep());
    outcome.differences = differences(model.state(), player.observe());
    for (std::size_t i = 0; i < actions.size() && outcome.differences.empty(); ++i) {
        const ModelState before = model.state();
        std::string what = player.perform(actions[i], model);
        outcome.coverage.count(actions[i], before, model.state());
        QCoreApplication::processEvents();
        if (describe)
            outcome.done.push_back(std::move(what));
        outcome.step = i + 1;
        outcome.differences = differences(model.state(), player.observe());
    }
    outcome.failed = !outcome.differences.empty();
    return outcome;
}

// The shortest sequence found that still ends in the same kind of mismatch:
// chunks of halving size are cut out while the mismatch stays, within a budget.
std::vector<Action> shrink(std::vector<Action> failing, const std::string &kind,
                           const Sabotage &sabotage)
{
    QElapsedTimer clock;
    clock.start();
    const auto stillFails = [&](const std::vector<Action> &candidate, std::size_t &step) {
        const Outcome outcome = play(candidate, sabotage, false);
        step = outcome.step;
        return outcome.failed && kindOf(outcome.differences) == kind;
    };
    for (std::size_t chunk = failing.size() / 2; chunk >= 1 && clock.elapsed() < 120'000;
         chunk /= 2) {
        for (std::size_t start = 0; start < failing.size() && clock.elapsed() < 120'000;) {
            std::vector<Action> candidate(failing.begin(),
                                          failing.begin() + static_cast<long>(start));
            const std::size_t end = std::min(failing.size(), start + chunk);
            candidate.insert(candidate.end(), failing.begin() + static_cast<long>(end),
                             failing.end());
            std::size_t step = 0;
            if (stillFails(candidate, step)) {
                candidate.resize(step);
                failing = std::move(candidate);
            } else {
                start += chunk;
            }
        }
    }
    return failing;
}

// Plays `count` actions from `seed`; on a mismatch reports it, shrinks it and fails.
Coverage playAndCompare(std::uint32_t seed, std::size_t count, const Sabotage &sabotage = {},
                        std::vector<Action> *shrunkOut = nullptr)
{
    std::vector<Action> actions = randomActions(seed, count);
    const Outcome outcome = play(actions, sabotage, false);
    if (!outcome.failed)
        return outcome.coverage;

    actions.resize(outcome.step);
    const std::vector<Action> shortest = shrink(actions, kindOf(outcome.differences), sabotage);
    const Outcome shown = play(shortest, sabotage, true);
    if (shrunkOut)
        *shrunkOut = shortest;

    std::ostringstream report;
    report << "seed " << seed << ": the window left the rules after action " << outcome.step
           << ":\n";
    for (const std::string &difference : outcome.differences)
        report << "    " << difference << "\n";
    report << "  shortest sequence found (" << shortest.size()
           << " actions from a fresh window):\n";
    for (std::size_t i = 0; i < shown.done.size(); ++i)
        report << "    " << (i + 1) << ". " << shown.done[i] << "\n";
    report << "  then:\n";
    for (const std::string &difference : shown.differences)
        report << "    " << difference << "\n";
    if (shrunkOut)
        std::fputs(report.str().c_str(), stdout);
    else
        QTest::qFail(report.str().c_str(), __FILE__, __LINE__);
    return outcome.coverage;
}

// Swallows the events that `match` picks, as a faulty toolkit or binding would.
class Swallow final : public QObject
{
public:
    explicit Swallow(std::function<bool(QObject *, QEvent *)> match) : m_match(std::move(match)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override { return m_match(watched, event); }

private:
    std::function<bool(QObject *, QEvent *)> m_match;
};

} // namespace

Q_DECLARE_METATYPE(Sabotage)

class RandomPupilTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == u"offscreen",
                 "run with QT_QPA_PLATFORM=offscreen");
    }

    void windowKeepsToTheRulesWhateverThePupilDoes_data()
    {
        QTest::addColumn<std::uint32_t>("seed");
        const std::size_t seeds = fromEnvironment("TAMRELO_RANDOM_SEEDS", 4);
        for (std::uint32_t seed = 1; seed <= seeds; ++seed)
            QTest::addRow("seed %u", seed) << seed;
    }

    void windowKeepsToTheRulesWhateverThePupilDoes()
    {
        QFETCH(std::uint32_t, seed);
        const std::size_t count = fromEnvironment("TAMRELO_RANDOM_ACTIONS", 5000);
        QElapsedTimer clock;
        clock.start();
        const Coverage coverage = playAndCompare(seed, count);
        if (QTest::currentTestFailed())
            return;
        std::printf("seed %u: %zu actions in %.1f s: %s\n", seed, count,
                    static_cast<double>(clock.elapsed()) / 1000.0, coverage.report().c_str());
    }

    // The comparison is only worth something if it notices a fault: plant one
    // (an event the window never gets) and the run must end in a short sequence
    // that shows it.
    void aPlantedFaultIsFoundAndShrunkToAFewActions_data()
    {
        QTest::addColumn<Sabotage>("sabotage");
        QTest::addColumn<int>("longest");
        QTest::addColumn<QString>("lastAction");

        QTest::addRow("the word list never gets Home") << Sabotage([](WindowPlayer &player) {
            player.installEventFilter(new Swallow([](QObject *, QEvent *event) {
                return event->type() == QEvent::KeyPress &&
                       static_cast<QKeyEvent *>(event)->key() == Qt::Key_Home &&
                       QApplication::focusWidget() &&
                       QApplication::focusWidget()->inherits("QListWidget");
            }));
        }) << 4 << u"press Home"_s;
        QTest::addRow("\"Провери\" never gets the mouse button's release")
            << Sabotage([](WindowPlayer &player) {
                   player.installEventFilter(new Swallow([](QObject *watched, QEvent *event) {
                       const auto *button = qobject_cast<QPushButton *>(watched);
                       return event->type() == QEvent::MouseButtonRelease && button &&
                              button->text() == u"Провери";
                   }));
               })
            << 1 << u"click \"Провери\""_s;
    }

    void aPlantedFaultIsFoundAndShrunkToAFewActions()
    {
        QFETCH(Sabotage, sabotage);
        QFETCH(int, longest);
        QFETCH(QString, lastAction);
        std::vector<Action> shortest;
        playAndCompare(7, 3000, sabotage, &shortest);
        QVERIFY2(!shortest.empty(), "the planted fault went unnoticed");
        QVERIFY2(static_cast<int>(shortest.size()) <= longest,
                 qPrintable(QStringLiteral("shrunk only to %1 actions").arg(shortest.size())));
        const Outcome shown = play(shortest, sabotage, true);
        QVERIFY(shown.failed);
        QVERIFY2(QString::fromStdString(shown.done.back()).startsWith(lastAction),
                 shown.done.back().c_str());
    }

    // A long run in one window: the same comparison after every action, and the
    // resident memory after a warm-up and at the end.
    void residentMemoryStaysFlatOverALongRun()
    {
        const std::size_t count = fromEnvironment("TAMRELO_SOAK_ACTIONS", 0);
        if (count == 0)
            QSKIP("a soak run: make soak (TAMRELO_SOAK_ACTIONS=1000000)");
        const auto seed = static_cast<std::uint32_t>(fromEnvironment("TAMRELO_SOAK_SEED", 2024));
        const std::size_t warmUp = std::min<std::size_t>(count / 10, 50'000);
        const std::vector<Action> actions = randomActions(seed, count);

        QElapsedTimer clock;
        clock.start();
        const long atStart = residentKiB();
        if (atStart < 0)
            QSKIP("no /proc/self/status to read the resident memory from");
        long afterWarmUp = 0;
        WindowPlayer player;
        ExerciseModel model;
        model.setPageStep(player.pageStep());
        for (std::size_t i = 0; i < actions.size(); ++i) {
            player.perform(actions[i], model);
            QCoreApplication::processEvents();
            const std::vector<std::string> found = differences(model.state(), player.observe());
            if (!found.empty()) {
                std::string report =
                    "seed " + std::to_string(seed) + ", action " + std::to_string(i + 1) + ":";
                for (const std::string &difference : found)
                    report += "\n    " + difference;
                QFAIL(report.c_str());
            }
            if (i + 1 == warmUp)
                afterWarmUp = residentKiB();
            if ((i + 1) % 100'000 == 0)
                std::printf("soak: %zu actions, resident %ld KiB, %.0f s\n", i + 1, residentKiB(),
                            static_cast<double>(clock.elapsed()) / 1000.0);
            std::fflush(stdout);
        }
        const long atEnd = residentKiB();
        std::printf("soak: seed %u, %zu actions in %.0f s; resident memory %ld KiB at start, "
                    "%ld KiB after %zu actions of warm-up, %ld KiB at the end: %+ld KiB since "
                    "the warm-up\n",
                    seed, count, static_cast<double>(clock.elapsed()) / 1000.0, atStart,
                    afterWarmUp, warmUp, atEnd, atEnd - afterWarmUp);
        QVERIFY2(atEnd - afterWarmUp < 1024, "resident memory grew by 1 MiB or more");
    }
};

QTEST_MAIN(RandomPupilTest)
#include "random_pupil_test.moc"
