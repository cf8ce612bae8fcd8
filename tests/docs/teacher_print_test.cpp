// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The teacher's page as the program installs it (packaging/make-teacher-page's
// HTML of docs/teacher.md, compiled in): printed, it is the title, the answer key
// (the word bank, a row per base word in the window's order) and what "Провери"
// and "Чисти" show, and that fits on one A4 page with the page's own margins and
// print font, as Qt's text layout sets it, with a quarter of the page to spare
// for a browser's taller lines.

#include "control_table.h"
#include "exercise.h"
#include "text_convert.h"
#include "word_bank.h"

#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTextDocument>

#include <algorithm>
#include <vector>

using namespace tamrelo;
using namespace tamrelo::ui;
using namespace Qt::StringLiterals;

namespace {

QString page()
{
    QFile file(u":/teacher.html"_s);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The rules of the print stylesheet: what @media print holds.
QString printRules()
{
    const QRegularExpressionMatch match =
        QRegularExpression(u"@media print \\{(.*?)\\n\\}"_s,
                           QRegularExpression::DotMatchesEverythingOption)
            .match(page());
    return match.captured(1);
}

// What a browser prints: the title and the sections that the print rules do
// not hide (those of class "screen").
QString printedPart()
{
    const QString text = page();
    QString printed = QRegularExpression(u"<h1>.*?</h1>"_s).match(text).captured(0);
    const QRegularExpression section(u"<section class=\"(\\w+)\"[^>]*>(.*?)</section>"_s,
                                     QRegularExpression::DotMatchesEverythingOption);
    for (const QRegularExpressionMatch &match : section.globalMatch(text)) {
        if (match.captured(1) != u"screen"_s)
            printed += match.captured(2);
    }
    return printed;
}

double cssNumber(const QString &rules, const QString &pattern)
{
    return QRegularExpression(pattern).match(rules).captured(1).toDouble();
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

} // namespace

class TeacherPrintTest : public QObject
{
    Q_OBJECT

private slots:
    void printRulesHideTheRestAndSetA4()
    {
        QVERIFY2(!page().isEmpty(), "the teacher's page is not compiled in");
        const QString rules = printRules();
        QVERIFY2(rules.contains(u".screen { display: none; }"_s), qPrintable(rules));
        QVERIFY(page().contains(u"@page { size: A4; margin: 15mm; }"_s));
        QVERIFY(cssNumber(rules, u"body \\{ font-size: ([0-9.]+)pt;"_s) >= 10);
    }

    // Each row of the printed key is the word bank's, in the window's order.
    void printedKeyRowIsTheWordBanks_data()
    {
        QTest::addColumn<QString>("row");
        for (const ControlSpec *option : optionsOnScreen()) {
            QStringList synonyms;
            for (const WordBankEntry &entry : WordBank::synonyms)
                if (groupCodeValue(entry.groupCode) == option->index)
                    synonyms << toQString(entry.synonym);
            const QString baseWord = toQString(option->caption);
            QTest::addRow("%s", qPrintable(baseWord))
                << u"<tr><td>%1</td><td>%2</td><td class=\"number\">%3</td></tr>"_s.arg(
                       baseWord, synonyms.join(u", "_s), QString::number(synonyms.size()));
        }
    }

    void printedKeyRowIsTheWordBanks()
    {
        QFETCH(QString, row);
        QVERIFY2(printedPart().contains(row), qPrintable(row));
    }

    void printedPartHoldsWhatTheTeacherNeeds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addRow("the title") << u"<h1>Тамрело за учителя</h1>"_s;
        QTest::addRow("the key's heading") << u"<h2>Отговорите</h2>"_s;
        QTest::addRow("the check's heading") << u"„"_s + toQString(Exercise::checkHeading) + u"“"_s;
        QTest::addRow("the prompt after a clear")
            << u"„"_s + toQString(Exercise::clearPrompt) + u"“"_s;
    }

    void printedPartHoldsWhatTheTeacherNeeds()
    {
        QFETCH(QString, text);
        QVERIFY2(printedPart().contains(text), qPrintable(text));
    }

    void printedPartFitsOnOneA4Page()
    {
        const QString rules = printRules();
        const double pointSize = cssNumber(rules, u"body \\{ font-size: ([0-9.]+)pt;"_s);
        const double marginMm =
            cssNumber(page(), u"@page \\{ size: A4; margin: ([0-9.]+)mm; \\}"_s);
        QVERIFY(pointSize > 0 && marginMm > 0);

        QFont font(u"Liberation Serif"_s);
        font.setPointSizeF(pointSize);
        QCOMPARE(QFontInfo(font).family(), u"Liberation Serif"_s);
        QTextDocument document;
        document.setDefaultFont(font);
        document.setDocumentMargin(0);
        // The page's table rules (one-pixel borders, a little padding) as Qt's
        // rich text takes them.
        QString html = printedPart();
        html.replace(u"<table>"_s, u"<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">"_s);
        document.setHtml(u"<html><body>"_s + html + u"</body></html>"_s);

        const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
        const auto pixels = [dpi](double mm) { return mm / 25.4 * dpi; };
        const QSizeF content(pixels(210 - 2 * marginMm), pixels(297 - 2 * marginMm));
        document.setTextWidth(content.width());
        const double used = document.size().height() / content.height();
        qInfo("printed part: %.0f %% of an A4 page's height at %.1f pt", used * 100, pointSize);
        QVERIFY2(used <= 0.75, qPrintable(u"%1 % of the page"_s.arg(used * 100, 0, 'f', 0)));
    }
};

QTEST_MAIN(TeacherPrintTest)
#include "teacher_print_test.moc"
