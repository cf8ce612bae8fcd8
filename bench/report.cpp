// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints the benchmark tables from the result files of a run: per font set the
// start-up comparison (bench/startup-set: tamrelo_startup_compare's medians,
// callgrind's instructions to the first frame, the grab of the program's first
// frame), and the Google Benchmark JSON of the actions (without and with a
// screen reader listening) and of the core. Markdown, so that the README can
// carry it as printed.
//
//   tamrelo_bench_report --reference DIR ACTIONS.json DISPLAY_ACTIONS.json
//                        READER_ACTIONS.json CORE.json
//                        --set NAME FACES SET_DIR [--set ...]
//
// The program's first frame at set NAME is compared pixel by pixel with
// DIR/NAME.png, the first frame as it was before the start-up work on the
// measuring machine; a set without a reference there says so. Where the set's
// directory has ui_window_faces_probe's drawings (faces/), the window, its
// context menus and the fatal box drawn with the restriction to the window's
// faces are compared pixel by pixel with those drawn without it.
//
// Exits with 1 when a figure is missing or a benchmark stopped with an error;
// a missed target is marked in the table but is not an error of the run.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>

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
// Against the window with one line of text: the floor for any Qt window that
// shows text, which lists every installed face. The program lists only the
// window's own faces, so with more fonts it starts in a fraction of that time.
struct StartupTargets
{
    double wall;
    double instructions;
    double memory;
};

StartupTargets startupTargets(const std::string &set)
{
    if (set == "noto-2800")
        return {0.65, 0.40, 0.85};
    if (set == "noto-1000")
        return {1.15, 0.60, 1.08};
    return {1.15, 1.10, 1.08};
}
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

struct StartupRow
{
    std::string faces;
    std::string figure;
    std::vector<double> values; // program, bare window, one line of text
    const char *pattern;
    double target; // 0: a measure without a target
};

// What a font set's drawings showed: the first frame against the reference, and
// the window, its menus and the fatal box with the restriction against without.
struct FrameCheck
{
    std::string faces;
    std::string firstFrame;
    std::string restriction;
};

void printStartup(const std::vector<StartupRow> &rows, const std::vector<FrameCheck> &frames)
{
    std::printf("| font faces | figure | this program | bare window | one line of text | program "
                "/ bare | one line / bare | program / one line | target | |\n");
    std::printf("|---:|---|---:|---:|---:|---:|---:|---:|---|---|\n");
    for (const StartupRow &row : rows) {
        if (row.values.size() == 3 && row.target == 0) {
            std::printf("| %s | %s | %s | | %s | | | %.2f | | |\n", row.faces.c_str(),
                        row.figure.c_str(), format(row.pattern, row.values[0]).c_str(),
                        format(row.pattern, row.values[2]).c_str(), row.values[0] / row.values[2]);
            continue;
        }
        if (row.values.size() != 3) {
            std::printf("| %s | %s | — | — | — | | | | ≤ %.2f | |\n", row.faces.c_str(),
                        row.figure.c_str(), row.target);
            continue;
        }
        const double toText = row.values[0] / row.values[2];
        std::printf(
            "| %s | %s | %s | %s | %s | %.2f | %.2f | %.2f | ≤ %.2f | %s |\n", row.faces.c_str(),
            row.figure.c_str(), format(row.pattern, row.values[0]).c_str(),
            format(row.pattern, row.values[1]).c_str(), format(row.pattern, row.values[2]).c_str(),
            row.values[0] / row.values[1], row.values[2] / row.values[1], toText, row.target,
            toText <= row.target ? "met" : "**missed**");
    }
    std::printf("\n| font faces | the program's first frame against the one before the start-up "
                "work | the window, its three context menus and the fatal box, with the "
                "restriction to the window's faces against without (offscreen) |\n"
                "|---:|---|---|\n");
    for (const FrameCheck &frame : frames)
        std::printf("| %s | %s | %s |\n", frame.faces.c_str(), frame.firstFrame.c_str(),
                    frame.restriction.c_str());
    std::printf("\n");
}

// How two drawings compare, pixel by pixel; empty where they are identical.
std::string difference(QImage a, QImage b)
{
    if (a.size() != b.size())
        return "in size, " + std::to_string(a.width()) + " × " + std::to_string(a.height()) +
               " against " + std::to_string(b.width()) + " × " + std::to_string(b.height());
    a = a.convertToFormat(QImage::Format_RGB32);
    b = b.convertToFormat(QImage::Format_RGB32);
    long differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *rowA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *rowB = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            differing += rowA[x] != rowB[x] ? 1 : 0;
    }
    if (differing == 0)
        return {};
    return "in " + std::to_string(differing) + (differing == 1 ? " pixel" : " pixels");
}

// How the grabbed first frame compares with the reference one.
std::string compareFrames(const QString &grabPath, const QString &referencePath)
{
    const QImage grab(grabPath);
    if (grab.isNull())
        throw std::runtime_error("no grab of the first frame: " + grabPath.toStdString());
    const QImage reference(referencePath);
    if (reference.isNull())
        return "no reference (" + referencePath.toStdString() + ")";
    const std::string differs = difference(grab, reference);
    return differs.empty() ? "pixel-identical" : "**differs** " + differs;
}

// The line "KEY: value" of what ui_window_faces_probe printed.
std::string probeLine(const QString &path, const QByteArray &key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray &line : file.readAll().split('\n'))
        if (line.startsWith(key + ": "))
            return line.mid(key.size() + 2).toStdString();
    return {};
}

// How the probe's drawings with the restriction compare with those without,
// and what the restriction did and which face was drawn.
std::string compareRestriction(const QString &facesDir)
{
    const QDir dir(facesDir);
    if (!dir.exists())
        return "not drawn (no ui_window_faces_probe in the build)";
    // Every drawing the probe saved with the restriction, against its twin.
    const QStringList names =
        QDir(dir.filePath(QStringLiteral("restricted"))).entryList({QStringLiteral("*.png")});
    if (names.isEmpty())
        throw std::runtime_error("no drawings in " + facesDir.toStdString());
    std::string differs;
    for (const QString &name : names) {
        const QImage with(dir.filePath(QStringLiteral("restricted/") + name));
        const QImage without(dir.filePath(QStringLiteral("unrestricted/") + name));
        if (with.isNull() || without.isNull())
            throw std::runtime_error("no drawing " + name.toStdString() + " in " +
                                     facesDir.toStdString());
        if (const std::string d = difference(with, without); !d.empty())
            differs += (differs.empty() ? "" : ", ") + name.toStdString() + " " + d;
    }
    const std::string outcome =
        probeLine(dir.filePath(QStringLiteral("restricted.txt")), "outcome");
    const std::string face = probeLine(dir.filePath(QStringLiteral("restricted.txt")), "face");
    const std::string faceWithout =
        probeLine(dir.filePath(QStringLiteral("unrestricted.txt")), "face");
    std::string verdict = differs.empty() ? "pixel-identical" : "**differs**: " + differs;
    verdict += " (" + outcome + ", " + face + " drawn";
    if (faceWithout != face)
        verdict += "; **" + faceWithout + " without**";
    return verdict + ")";
}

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

int usage()
{
    std::fprintf(stderr, "usage: tamrelo_bench_report --reference DIR ACTIONS.json "
                         "DISPLAY_ACTIONS.json READER_ACTIONS.json CORE.json --set NAME FACES "
                         "SET_DIR [--set ...]\n");
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QString referenceDir;
    std::vector<const char *> files;
    struct FontSet
    {
        std::string name;
        std::string faces;
        std::string dir;
    };
    std::vector<FontSet> sets;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--reference" && i + 1 < argc) {
            referenceDir = QString::fromLocal8Bit(argv[++i]);
        } else if (arg == "--set" && i + 3 < argc) {
            sets.push_back({argv[i + 1], argv[i + 2], argv[i + 3]});
            i += 3;
        } else if (!arg.empty() && arg[0] != '-') {
            files.push_back(argv[i]);
        } else {
            return usage();
        }
    }
    if (files.size() != 4 || sets.empty() || referenceDir.isEmpty())
        return usage();
    try {
        const QJsonObject actions = readObject(files[0]);
        const QJsonObject displayActions = readObject(files[1]);
        const QJsonObject readerActions = readObject(files[2]);
        const QJsonObject core = readObject(files[3]);

        std::vector<StartupRow> startupRows;
        std::vector<FrameCheck> frames;
        for (const FontSet &set : sets) {
            const QJsonObject startup = readObject((set.dir + "/startup.json").c_str());
            const QJsonObject counted = readObject((set.dir + "/instructions.json").c_str());
            const QJsonArray programs = startup.value(QStringLiteral("programs")).toArray();
            if (programs.size() != 3)
                throw std::runtime_error(set.dir + ": not three start-up programs");
            const int runs = static_cast<int>(number(startup, "runs"));
            std::vector<double> wall;
            std::vector<double> memory;
            for (const QJsonValue &value : programs) {
                wall.push_back(number(value.toObject(), "startup_ms"));
                memory.push_back(number(value.toObject(), "peak_rss_kib") / 1024.0);
            }
            std::vector<double> instructions;
            for (const QJsonValue &value : counted.value(QStringLiteral("instructions")).toArray())
                instructions.push_back(value.toDouble() / 1e6);
            const StartupTargets targets = startupTargets(set.name);
            startupRows.push_back({set.faces,
                                   "first frame, wall time (median of " + std::to_string(runs) +
                                       ", A B C interleaved)",
                                   wall, "%.1f ms", targets.wall});
            startupRows.push_back({set.faces, "instructions to the first frame (callgrind)",
                                   instructions, "%.1f M", targets.instructions});
            if (const QJsonValue all = counted.value(QStringLiteral("all_text_instructions"));
                all.isDouble())
                startupRows.push_back({set.faces,
                                       "&nbsp;&nbsp;the program's text in plain labels alone "
                                       "(instructions)",
                                       {all.toDouble() / 1e6, 0, instructions.at(2)},
                                       "%.1f M",
                                       0});
            startupRows.push_back({set.faces,
                                   "peak resident memory (median of " + std::to_string(runs) + ")",
                                   memory, "%.1f MiB", targets.memory});
            frames.push_back({set.faces,
                              compareFrames(QString::fromStdString(set.dir + "/first-frame.png"),
                                            referenceDir + u'/' + QString::fromStdString(set.name) +
                                                QStringLiteral(".png")),
                              compareRestriction(QString::fromStdString(set.dir + "/faces"))});
        }
        printStartup(startupRows, frames);

        // The figures of one run of the action benchmarks, in the table's order.
        const auto actionFigures = [](const QJsonObject &results) {
            const QJsonObject relation = benchmarkNamed(results, QStringLiteral("BM_Relation"));
            return std::vector<double>{
                milliseconds(benchmarkNamed(results, QStringLiteral("BM_Select"))),
                milliseconds(relation),
                number(relation, "slowest_relation_ms"),
                milliseconds(benchmarkNamed(results, QStringLiteral("BM_Check"))),
                milliseconds(benchmarkNamed(results, QStringLiteral("BM_Clear"))),
                number(relation, "relation_50_ms"),
                number(relation, "relation_1_ms")};
        };
        const std::vector<std::string> actionNames = {
            "select a synonym, repaint included",
            "one relation, repaint included (mean of a pass of 50)",
            "slowest relation of a pass (median over passes)",
            "check with 50 wrong entries, repaint included",
            "clear (100 appends, nested click), repaint included",
            "relation 50 against relation 1, in one pass"};
        std::vector<Row> rows;
        // With a screen reader, each figure beside the same one on the same
        // display with none listening.
        const auto actionRows = [&](const std::vector<double> &figures, const std::string &suffix,
                                    const std::vector<double> *without) {
            for (std::size_t i = 0; i < actionNames.size(); ++i) {
                Row row = i + 1 < actionNames.size()
                              ? actionRow(actionNames[i] + suffix, figures[i])
                              : ratioRow(actionNames[i] + suffix, figures[5], figures[6], "%.3f ms",
                                         relationGrowthTarget);
                if (i + 1 == actionNames.size())
                    row.reference += " (relation 1)";
                if (without != nullptr)
                    row.program += format(" (%.3f ms with none)", (*without)[i]);
                rows.push_back(row);
            }
        };
        const std::vector<double> display = actionFigures(displayActions);
        actionRows(actionFigures(actions), "", nullptr);
        actionRows(actionFigures(readerActions), ", screen reader listening (Xvfb, AT-SPI)",
                   &display);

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
