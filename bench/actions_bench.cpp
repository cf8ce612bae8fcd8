// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The cost of each pupil action on the real window, repaint included, on the
// offscreen platform. The click goes to the widget as the pupil's would (QTest);
// then the event loop takes its turn, and that is where Qt paints what the
// action changed. Each figure runs from the press to the end of that repaint;
// getting the window ready for a step is not timed.
//
//   select     a click on a synonym in the list (List1_Click)
//   relation   a click on a base word that relates the selected synonym
//              (Option1_Click), each of the fifty of a pass timed on its own;
//              the time is the mean of the fifty, and the counters give
//              relation 1 and relation 50 (medians over the passes) and their ratio
//   check      "Провери" with fifty wrong entries in the answer log
//   clear      "Чисти" after a pass: a hundred appends and the nested click
//
//   tamrelo_bench_actions [--smoke] [--screen-reader] [Google Benchmark options]
//
// --smoke runs each step once, to see that it still works (CTest).
// --screen-reader runs the same steps with an assistive technology listening
// (bench/with-reader: the real display, Qt's AT-SPI bridge, a client on the
// accessibility bus), and stops unless QAccessible is active.
//
// Under callgrind --collect-atstart=no only the timed steps are counted, one
// dump per benchmark (FILE.1 select, .2 relation, .3 check, .4 clear); with
// --smoke that is one select, one pass of fifty relations, one check, one clear.

#include "application.h"
#include "exercise.h"
#include "main_window.h"
#include "window_accessibility.h"
#include "word_bank.h"

#include <QAccessible>
#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <benchmark/benchmark.h>

// Under callgrind with --collect-atstart=no, only the timed steps are counted,
// and each benchmark's count goes into a dump of its own (no-ops otherwise).
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define TAMRELO_COUNT_TOGGLE() CALLGRIND_TOGGLE_COLLECT
#define TAMRELO_COUNT_DUMP(name) CALLGRIND_DUMP_STATS_AT(name)
#else
#define TAMRELO_COUNT_TOGGLE() ((void)0)
#define TAMRELO_COUNT_DUMP(name) ((void)(name))
#endif

#include <cstdio>
#include <cstring>

#include <algorithm>
#include <array>
#include <chrono>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int synonymCount = static_cast<int>(tamrelo::WordBank::synonyms.size());
constexpr int optionCount = static_cast<int>(tamrelo::WordBank::baseWords.size());

// Counts paint events anywhere in the application, to see that each timed step
// really ended with a repaint.
class PaintCounter final : public QObject
{
public:
    int count() const { return m_count; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_count;
        return false;
    }

private:
    int m_count = 0;
};

PaintCounter *paints = nullptr;

QString toQString(std::u16string_view text)
{
    return QString(reinterpret_cast<const QChar *>(text.data()),
                   static_cast<qsizetype>(text.size()));
}

// The event loop's turn after an action: the posted events, the repaint among them.
void settle()
{
    QCoreApplication::processEvents();
}

// One timed step: the action and the repaint that follows it, in seconds; a
// negative result when nothing was repainted.
template <typename Action> double timed(Action action)
{
    const int paintsBefore = paints->count();
    const auto start = std::chrono::steady_clock::now();
    TAMRELO_COUNT_TOGGLE();
    action();
    settle();
    TAMRELO_COUNT_TOGGLE();
    const auto end = std::chrono::steady_clock::now();
    if (paints->count() == paintsBefore)
        return -1;
    return std::chrono::duration<double>(end - start).count();
}

// The real window, made and shown as the program does it, and the pupil's hands.
class Pupil
{
public:
    // A fatal error ends the benchmark as it ends the program: the report on
    // standard error and a non-zero exit.
    Pupil() : m_window(std::make_unique<tamrelo::ui::MainWindow>())
    {
        tamrelo::ui::attachAccessibility(*m_window);
        m_window->load();
        m_window->show();
        if (!QTest::qWaitForWindowExposed(m_window.get()))
            throw std::runtime_error("the window was not exposed");
        m_list = find<QListWidget>("List1(0)");
        m_box = find<QPlainTextEdit>("Text1(0)");
        m_check = find<QPushButton>("Command1(1)");
        m_clear = find<QPushButton>("Command1(0)");
        for (int i = 0; i < optionCount; ++i)
            m_options.push_back(find<QRadioButton>("Option1(" + std::to_string(i) + ")"));
        for (const tamrelo::WordBankEntry &entry : tamrelo::WordBank::synonyms)
            m_rightOption[toQString(entry.synonym)] = tamrelo::groupCodeValue(entry.groupCode);
        settle();
    }

    int listCount() const { return m_list->count(); }
    int selectedRow() const { return m_list->currentRow(); }
    int boxLines() const { return m_box->document()->blockCount(); }
    QString boxText() const { return m_box->toPlainText(); }

    // Brings the synonym at `row` into view; untimed, as the pupil's scrolling.
    void showSynonym(int row)
    {
        m_list->scrollToItem(m_list->item(row));
        settle();
    }

    void clickSynonym(int row)
    {
        QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {},
                          m_list->visualItemRect(m_list->item(row)).center());
    }

    // On the round indicator, which is always inside the button's hit area.
    void clickOption(int index)
    {
        QRadioButton *button = m_options.at(static_cast<std::size_t>(index));
        QStyleOptionButton option;
        option.initFrom(button);
        const QRect indicator =
            button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button);
        QTest::mouseClick(button, Qt::LeftButton, {}, indicator.center());
    }

    void clickCheck() { QTest::mouseClick(m_check, Qt::LeftButton); }
    void clickClear() { QTest::mouseClick(m_clear, Qt::LeftButton); }

    // A base word that the synonym on top of the list does not mean.
    int wrongOptionForTop() const
    {
        return (m_rightOption.at(m_list->item(0)->text()) + 1) % optionCount;
    }

    void selectTop()
    {
        showSynonym(0);
        clickSynonym(0);
        settle();
    }

    // Untimed: relates every synonym left, each to a wrong base word.
    bool relateAllWrongly()
    {
        while (listCount() > 0) {
            const int before = listCount();
            selectTop();
            clickOption(wrongOptionForTop());
            settle();
            if (listCount() != before - 1)
                return false;
        }
        return true;
    }

private:
    template <typename Widget> Widget *find(const std::string &name) const
    {
        auto *widget = m_window->findChild<Widget *>(QString::fromStdString(name));
        if (widget == nullptr)
            throw std::runtime_error("the window has no " + name);
        return widget;
    }

    std::unique_ptr<tamrelo::ui::MainWindow> m_window;
    QListWidget *m_list = nullptr;
    QPlainTextEdit *m_box = nullptr;
    QPushButton *m_check = nullptr;
    QPushButton *m_clear = nullptr;
    std::vector<QRadioButton *> m_options;
    std::map<QString, int> m_rightOption;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void BM_Select(benchmark::State &state)
{
    Pupil pupil;
    pupil.showSynonym(0);
    int row = 0;
    for (auto _ : state) {
        // Every click changes the selection: row 0, row 1, row 0, ...
        row = 1 - row;
        const double seconds = timed([&] { pupil.clickSynonym(row); });
        if (seconds < 0 || pupil.selectedRow() != row) {
            state.SkipWithError("the click selected nothing or painted nothing");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_Relation(benchmark::State &state)
{
    Pupil pupil;
    std::vector<std::vector<double>> byNumber(synonymCount);
    for (auto _ : state) {
        // A pass starts from a full list; the clear that makes it is not timed.
        pupil.clickClear();
        settle();
        if (pupil.listCount() != synonymCount) {
            state.SkipWithError("the clear did not bring the fifty synonyms back");
            break;
        }
        double total = 0;
        bool failed = false;
        for (int number = 0; number < synonymCount && !failed; ++number) {
            pupil.selectTop();
            const int option = pupil.wrongOptionForTop();
            const double seconds = timed([&] { pupil.clickOption(option); });
            failed = seconds < 0 || pupil.listCount() != synonymCount - number - 1 ||
                     pupil.boxLines() != number + 2;
            byNumber[static_cast<std::size_t>(number)].push_back(seconds);
            total += seconds;
        }
        if (failed) {
            state.SkipWithError("a base-word click made no relation or painted nothing");
            break;
        }
        state.SetIterationTime(total / synonymCount);
    }
    if (byNumber.back().empty())
        return;
    const double first = median(byNumber.front());
    const double last = median(byNumber.back());
    std::vector<double> medians;
    for (const std::vector<double> &times : byNumber)
        medians.push_back(median(times));
    state.counters["relation_1_ms"] = first * 1e3;
    state.counters["relation_50_ms"] = last * 1e3;
    state.counters["slowest_relation_ms"] = *std::max_element(medians.begin(), medians.end()) * 1e3;
    state.counters["relation_50_to_1"] = last / first;
}

void BM_Check(benchmark::State &state)
{
    Pupil pupil;
    if (!pupil.relateAllWrongly()) {
        state.SkipWithError("the pass made no relations");
        return;
    }
    for (auto _ : state) {
        const double seconds = timed([&] { pupil.clickCheck(); });
        // The heading, fifty wrong entries, and the empty line after the last break.
        if (seconds < 0 || pupil.boxLines() != synonymCount + 2) {
            state.SkipWithError("the check did not report fifty wrong entries");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_Clear(benchmark::State &state)
{
    Pupil pupil;
    const QString prompt = toQString(tamrelo::Exercise::clearPrompt);
    for (auto _ : state) {
        if (!pupil.relateAllWrongly()) {
            state.SkipWithError("the pass made no relations");
            break;
        }
        const double seconds = timed([&] { pupil.clickClear(); });
        if (seconds < 0 || pupil.listCount() != synonymCount || pupil.selectedRow() != 0 ||
            pupil.boxText() != prompt) {
            state.SkipWithError("the clear did not restore the list and show the prompt");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

// Registers the benchmarks; a smoke run (--smoke) runs each step once, only to
// see that it still builds and works.
void registerBenchmarks(bool smoke)
{
    const auto repeat = [smoke](benchmark::internal::Benchmark *b, int passes) {
        b->UseManualTime()->Unit(benchmark::kMillisecond);
        if (smoke)
            b->Iterations(1);
        else if (passes > 0)
            b->Iterations(passes);
        else
            b->MinTime(0.2);
    };
    const auto counted = [](const char *name, void (*run)(benchmark::State &)) {
        return benchmark::RegisterBenchmark(name, [name, run](benchmark::State &state) {
            run(state);
            TAMRELO_COUNT_DUMP(name);
        });
    };
    repeat(counted("BM_Select", BM_Select), 0);
    repeat(counted("BM_Relation", BM_Relation), 30);
    repeat(counted("BM_Check", BM_Check), 0);
    repeat(counted("BM_Clear", BM_Clear), 30);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    bool smoke = false;
    bool screenReader = false;
    for (int i = 1; i < argc;) {
        bool *flag = std::strcmp(argv[i], "--smoke") == 0           ? &smoke
                     : std::strcmp(argv[i], "--screen-reader") == 0 ? &screenReader
                                                                    : nullptr;
        if (flag == nullptr) {
            ++i;
            continue;
        }
        *flag = true;
        for (int j = i; j < argc; ++j)
            argv[j] = argv[j + 1];
        --argc;
    }
    registerBenchmarks(smoke);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    QApplication app(argc, argv);
    tamrelo::ui::setUpApplication();
    // The bridge connects to the accessibility bus from the event loop.
    for (int waited = 0; screenReader && !QAccessible::isActive() && waited < 100; ++waited)
        QTest::qWait(50);
    if (screenReader && !QAccessible::isActive()) {
        std::fprintf(stderr, "tamrelo_bench_actions: no assistive technology is listening\n");
        return 1;
    }
    PaintCounter counter;
    app.installEventFilter(&counter);
    paints = &counter;
    try {
        benchmark::RunSpecifiedBenchmarks();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "tamrelo_bench_actions: %s\n", error.what());
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}
