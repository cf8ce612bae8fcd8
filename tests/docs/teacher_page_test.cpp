// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The teacher's page (docs/teacher.md, compiled in) against the program: its
// answer key is the word bank, a row per base word in the order the window shows
// them and each row's synonyms in list order; the texts it quotes are the
// program's own, the task text's slips included; the exit statuses it gives are
// the program's and the Windows installer's; the package and installer it names
// carry the project's version.

#include "control_table.h"
#include "display_opening.h"
#include "exercise.h"
#include "fatal_report.h"
#include "task_text.h"
#include "text_convert.h"
#include "word_bank.h"

#include <QFile>
#include <QMap>
#include <QObject>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <vector>

using namespace tamrelo;
using namespace tamrelo::ui;
using namespace Qt::StringLiterals;

namespace {

QString page()
{
    QFile file(u":/teacher.md"_s);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

struct KeyRow
{
    QString baseWord;
    QStringList synonyms;
    QString count;
};

// The rows of the page's answer key: the table under the header
// "| Основна дума | Синоними | Брой |", up to the first line that is not a row.
std::vector<KeyRow> answerKey()
{
    const QStringList lines = page().split(u'\n');
    const auto header = std::find_if(lines.begin(), lines.end(), [](const QString &line) {
        return line.simplified() == u"| Основна дума | Синоними | Брой |"_s;
    });
    std::vector<KeyRow> rows;
    if (header == lines.end() || header + 1 == lines.end())
        return rows;
    for (auto line = header + 2; line != lines.end() && line->startsWith(u'|'); ++line) {
        QStringList cells = line->split(u'|');
        cells = cells.mid(1, cells.size() - 2); // the text before the first bar and after the last
        for (QString &cell : cells)
            cell = cell.trimmed();
        KeyRow row;
        row.baseWord = cells.value(0);
        for (const QString &synonym : cells.value(1).split(u','))
            row.synonyms << synonym.trimmed();
        row.count = cells.value(2);
        rows.push_back(row);
    }
    return rows;
}

// The option buttons as the window shows them, top to bottom.
std::vector<const ControlSpec *> optionsOnScreen()
{
    std::vector<const ControlSpec *> options;
    for (const ControlSpec &control : controlTable)
        if (control.kind == ControlKind::Option)
            options.push_back(&control);
    std::sort(options.begin(), options.end(), [](const ControlSpec *a, const ControlSpec *b) {
        return a->place.top < b->place.top;
    });
    return options;
}

// The page's sections: the text under each "## " heading, by heading.
QMap<QString, QString> sections()
{
    QMap<QString, QString> result;
    QString heading;
    for (const QString &line : page().split(u'\n')) {
        if (line.startsWith(u"## "_s))
            heading = line.mid(3).trimmed();
        else if (!heading.isEmpty())
            result[heading] += line + u'\n';
    }
    return result;
}

// The exit statuses a text gives: "код N" and "status N" (also "status N, or M").
QSet<int> statusesIn(const QString &text)
{
    QSet<int> statuses;
    const QRegularExpression status(u"(?:код|status(?:es)?) (\\d+)(?:,? or (\\d+))?"_s);
    for (const QRegularExpressionMatch &match : status.globalMatch(text)) {
        statuses.insert(match.captured(1).toInt());
        if (match.hasCaptured(2))
            statuses.insert(match.captured(2).toInt());
    }
    return statuses;
}

// The statuses the Windows installer and uninstaller end with: 0, and each
// SetErrorLevel of the installer's script (compiled in).
QSet<int> installerStatuses()
{
    QFile file(u":/installer.nsi"_s);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QSet<int> statuses{0};
    const QRegularExpression level(u"^\\s*SetErrorLevel (\\d+)"_s,
                                   QRegularExpression::MultilineOption);
    for (const QRegularExpressionMatch &match :
         level.globalMatch(QString::fromUtf8(file.readAll())))
        statuses.insert(match.captured(1).toInt());
    return statuses;
}

QString commandCaption(Int16 index)
{
    for (const ControlSpec &control : controlTable)
        if (control.kind == ControlKind::Command && control.index == index)
            return toQString(control.caption);
    return {};
}

} // namespace

class TeacherPageTest : public QObject
{
    Q_OBJECT

private slots:
    void answerKeyHasARowPerBaseWord()
    {
        QVERIFY2(!page().isEmpty(), "docs/teacher.md is not compiled in");
        QCOMPARE(answerKey().size(), WordBank::baseWords.size());
    }

    void answerKeyRowIsTheWordBanks_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("baseWord");
        QTest::addColumn<QStringList>("synonyms");

        const std::vector<const ControlSpec *> options = optionsOnScreen();
        for (std::size_t position = 0; position < options.size(); ++position) {
            const Int16 option = options[position]->index;
            QStringList synonyms;
            for (const WordBankEntry &entry : WordBank::synonyms)
                if (groupCodeValue(entry.groupCode) == option)
                    synonyms << toQString(entry.synonym);
            const QString baseWord = toQString(options[position]->caption);
            QTest::addRow("%d: %s", static_cast<int>(position) + 1, qPrintable(baseWord))
                << static_cast<int>(position) << baseWord << synonyms;
        }
    }

    void answerKeyRowIsTheWordBanks()
    {
        QFETCH(int, position);
        QFETCH(QString, baseWord);
        QFETCH(QStringList, synonyms);

        const std::vector<KeyRow> rows = answerKey();
        QVERIFY2(static_cast<std::size_t>(position) < rows.size(),
                 "the answer key has no such row");
        const KeyRow &row = rows[static_cast<std::size_t>(position)];
        QCOMPARE(row.baseWord, baseWord);
        QCOMPARE(row.synonyms, synonyms);
        QCOMPARE(row.count, QString::number(synonyms.size()));
    }

    void quotesTheProgramsText_data()
    {
        QTest::addColumn<QString>("text");

        QTest::addRow("the window's title") << toQString(windowSpec.captionTitle);
        QTest::addRow("the check button") << commandCaption(Exercise::checkCommand);
        QTest::addRow("the clear button") << commandCaption(Exercise::clearCommand);
        QTest::addRow("the check's heading") << toQString(Exercise::checkHeading);
        QTest::addRow("the prompt after a clear") << toQString(Exercise::clearPrompt);
        const ControlSpec *top = optionsOnScreen().front();
        const auto firstSynonym = std::find_if(
            WordBank::synonyms.begin(), WordBank::synonyms.end(),
            [top](const WordBankEntry &e) { return groupCodeValue(e.groupCode) == top->index; });
        QTest::addRow("a relation's line") << toQString(top->caption) +
                                                  toQString(Exercise::relationSeparator) +
                                                  toQString(firstSynonym->synonym);
    }

    void quotesTheProgramsText()
    {
        QFETCH(QString, text);
        QVERIFY(!text.isEmpty());
        const QString quoted = u"„"_s + text + u"“"_s;
        QVERIFY2(page().contains(quoted), qPrintable(quoted + u" is not on the page"_s));
    }

    // The task text shown at start is the assignment word for word; the page
    // names its slips, and each is really in it.
    void quotesTheTaskTextsSlips_data()
    {
        QTest::addColumn<QString>("slip");
        QTest::addRow("three to five base words") << u"3-5 основни думи"_s;
        QTest::addRow("the clear button's other name") << u"Изчисти"_s;
    }

    void quotesTheTaskTextsSlips()
    {
        QFETCH(QString, slip);
        QVERIFY2(toQString(taskText).contains(slip),
                 qPrintable(slip + u" is not in the task text"_s));
        const QString quoted = u"„"_s + slip + u"“"_s;
        QVERIFY2(page().contains(quoted), qPrintable(quoted + u" is not on the page"_s));
    }

    // Every exit status a section gives is one that the program or the Windows
    // installer really ends with, and the sections name each one they are about.
    void statusesAreTheProgramsAndTheInstallers_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QSet<int>>("possible");
        QTest::addColumn<QSet<int>>("named");
        const QSet<int> program{0, ui::noDisplayExitStatus, ui::fatalExitStatus};
        const QSet<int> installer = installerStatuses();
        QTest::addRow("when the program does not start")
            << u"Ако Тамрело не се отваря"_s << program << program;
        QTest::addRow("installing on Windows")
            << u"Инсталиране в Windows"_s << installer << installer;
        QTest::addRow("the English summary")
            << u"In English"_s << (program | installer) << installer;
    }

    void statusesAreTheProgramsAndTheInstallers()
    {
        QFETCH(QString, section);
        QFETCH(QSet<int>, possible);
        QFETCH(QSet<int>, named);
        QVERIFY2(installerStatuses().size() > 1, "the installer's script is not compiled in");
        const QString text = sections().value(section);
        QVERIFY2(!text.isEmpty(), qPrintable(u"no section "_s + section));
        const QSet<int> given = statusesIn(text);
        for (const int status : given)
            QVERIFY2(possible.contains(status),
                     qPrintable(u"%1 gives status %2, which nothing ends with"_s.arg(section).arg(
                         status)));
        for (const int status : named)
            QVERIFY2(given.contains(status),
                     qPrintable(u"%1 does not give status %2"_s.arg(section).arg(status)));
    }

    void namesTheProjectsVersion_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addRow("the Debian package") << u"tamrelo_(\\S+?)_amd64\\.deb"_s;
        QTest::addRow("the Windows installer") << u"tamrelo-(\\S+?)-setup\\.exe"_s;
    }

    void namesTheProjectsVersion()
    {
        QFETCH(QString, file);
        const QString text = page();
        const QRegularExpression name(file);
        int named = 0;
        for (const QRegularExpressionMatch &match : name.globalMatch(text)) {
            QCOMPARE(match.captured(1), QStringLiteral(TAMRELO_VERSION));
            ++named;
        }
        QVERIFY2(named > 0, "the page does not name the file");
    }
};

QTEST_GUILESS_MAIN(TeacherPageTest)
#include "teacher_page_test.moc"
