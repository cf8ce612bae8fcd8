// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints the benchmark table from the three result files of a run: the
// start-up comparison (tamrelo_startup_compare) and the Google Benchmark JSON
// of the actions and of the core. Markdown, so that the README can carry it as
// printed.
//
//   tamrelo_bench_report STARTUP.json ACTIONS.json CORE.json
//
// Exits with 1 when a figure is missing or a benchmark stopped with an error;
// a missed target is marked in the table but is not an error of the run.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr double frameMs = 1000.0 / 60.0;
// "Well under one frame": a quarter of one, so that a school computer several
// times slower than the measuring one still answers within the frame.
constexpr double actionShareOfFrame = 0.25;
constexpr double startupRatioTarget = 1.25;
constexpr double memoryRatioTarget = 1.15;
constexpr double relationGrowthTarget = 1.5;

QJsonObject readObject(const char *path)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("cannot read ") + path);
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (!document.isObject())
        throw std::runtime_error(std::string(path) + ": " + error.errorString().toStdString());
    return document.object();
}

// One benchmark of a Google Benchmark result file, by the name it was
// registered under (before any "/argument").
QJsonObject benchmarkNamed(const QJsonObject &results, const QString &name)
{
    for (const QJsonValue &value : results.value(QStringLiteral("benchmarks")).toArray()) {
        const QJsonObject run = value.toObject();
        const QString full = run.value(QStringLiteral("name")).toString();
        if (full == name || full.startsWith(name + u'/')) {
            if (run.value(QStringLiteral("error_occurred")).toBool())
                throw std::runtime_error(
                    name.toStdString() + " stopped: " +
                    run.value(QStringLiteral("error_message")).toString().toStdString());
            return run;
        }
    }
    throw std::runtime_error("no result for " + name.toStdString());
}

double number(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isDouble())
        throw std::runtime_error(std::string("no figure \"") + key + "\"");
    return value.toDouble();
}

// The benchmark's time per iteration in milliseconds.
double milliseconds(const QJsonObject &run)
{
    const QString unit = run.value(QStringLiteral("time_unit")).toString();
    const double time = number(run, "real_time");
    if (unit == u"ns")
        return time / 1e6;
    if (unit == u"us")
        return time / 1e3;
    if (unit == u"ms")
        return time;
    if (unit == u"s")
        return time * 1e3;
    throw std::runtime_error("unknown time unit " + unit.toStdString());
}

std::string format(const char *pattern, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

struct Row
{
    std::string figure;
    std::string program;
    std::string reference;
    std::string ratio;
    std::string target;
    std::optional<bool> met; // none: a figure without a target
};

void print(const std::vector<Row> &rows)
{
    std::printf("| figure | this program | bare window / reference | ratio | target | |\n");
    std::printf("|---|---:|---:|---:|---|---|\n");
    for (const Row &row : rows)
        std::printf("| %s | %s | %s | %s | %s | %s |\n", row.figure.c_str(), row.program.c_str(),
                    row.reference.c_str(), row.ratio.c_str(), row.target.c_str(),
                    !row.met   ? ""
                    : *row.met ? "met"
                               : "**missed**");
}

Row ratioRow(std::string figure, double program, double reference, const char *pattern,
             double target)
{
    const double ratio = program / reference;
    return {std::move(figure),     format(pattern, program), format(pattern, reference),
            format("%.2f", ratio), format("≤ %.2f", target), ratio <= target};
}

Row actionRow(std::string figure, double ms)
{
    const double share = ms / frameMs;
    return {std::move(figure),
            format("%.3f ms", ms),
            format("one frame at 60 Hz, %.1f ms", frameMs),
            format("%.3f", share),
            format("≤ %.2f", actionShareOfFrame),
            share <= actionShareOfFrame};
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: tamrelo_bench_report STARTUP.json ACTIONS.json CORE.json\n");
        return 2;
    }
    try {
        const QJsonObject startup = readObject(argv[1]);
        const QJsonObject actions = readObject(argv[2]);
        const QJsonObject core = readObject(argv[3]);

        const QJsonArray programs = startup.value(QStringLiteral("programs")).toArray();
        if (programs.size() < 3)
            throw std::runtime_error("the start-up results lack a program");
        const QJsonObject program = programs.at(0).toObject();
        const QJsonObject bare = programs.at(1).toObject();
        const QJsonObject text = programs.at(2).toObject();
        const int runs = static_cast<int>(number(startup, "runs"));
        const auto mib = [](const QJsonObject &o) { return number(o, "peak_rss_kib") / 1024.0; };

        std::vector<Row> rows;
        rows.push_back(ratioRow("start-up to first frame (median of " + std::to_string(runs) +
                                    ", alternating)",
                                number(program, "startup_ms"), number(bare, "startup_ms"),
                                "%.1f ms", startupRatioTarget));
        rows.push_back(ratioRow("peak resident memory (median of " + std::to_string(runs) + ")",
                                mib(program), mib(bare), "%.1f MiB", memoryRatioTarget));
        Row textStartup = ratioRow("&nbsp;&nbsp;bare window + one line of text: start-up",
                                   number(text, "startup_ms"), number(bare, "startup_ms"),
                                   "%.1f ms", startupRatioTarget);
        Row textMemory = ratioRow("&nbsp;&nbsp;bare window + one line of text: peak memory",
                                  mib(text), mib(bare), "%.1f MiB", memoryRatioTarget);
        for (Row *row : {&textStartup, &textMemory}) {
            row->target = "(floor for any text)";
            row->met.reset();
            rows.push_back(*row);
        }

        const QJsonObject select = benchmarkNamed(actions, QStringLiteral("BM_Select"));
        const QJsonObject relation = benchmarkNamed(actions, QStringLiteral("BM_Relation"));
        const QJsonObject check = benchmarkNamed(actions, QStringLiteral("BM_Check"));
        const QJsonObject clear = benchmarkNamed(actions, QStringLiteral("BM_Clear"));
        const double first = number(relation, "relation_1_ms");
        const double last = number(relation, "relation_50_ms");
        rows.push_back(actionRow("select a synonym, repaint included", milliseconds(select)));
        rows.push_back(actionRow("one relation, repaint included (mean of a pass of 50)",
                                 milliseconds(relation)));
        rows.push_back(actionRow("slowest relation of a pass (median over passes)",
                                 number(relation, "slowest_relation_ms")));
        rows.push_back(
            actionRow("check with 50 wrong entries, repaint included", milliseconds(check)));
        rows.push_back(
            actionRow("clear (100 appends, nested click), repaint included", milliseconds(clear)));
        Row growth = ratioRow("relation 50 against relation 1, in one pass", last, first, "%.3f ms",
                              relationGrowthTarget);
        growth.reference += " (relation 1)";
        rows.push_back(growth);

        const QJsonObject pass = benchmarkNamed(core, QStringLiteral("BM_CoreFullPass"));
        rows.push_back({"core alone: 50 relations, check and clear, in memory",
                        format("%.3f ms", milliseconds(pass)), "", "", "", std::nullopt});
        print(rows);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "tamrelo_bench_report: %s\n", error.what());
        return 1;
    }
    return 0;
}
