// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The words, sentences, lines and characters a screen reader asks of the
// message box: the same pieces as Qt's own text interface gives wherever Qt's
// search comes to an end, and an answer at the end of the text and beyond,
// where Qt's searches for ever.

#include "application.h"
#include "text_items.h"
#include "window_fixture.h"

#include <QAccessible>
#include <QTest>

#include <climits>

using tamrelo::ui::TextItem;
using tamrelo::ui::TextItemPlace;

// Compares the program's text-piece function with the default search in Qt's accessible text
// interface, then pins its answers where that search cannot serve as a reference. A minimal Qt
// text object supplies the reference answers, and both sides are brought to one item form of text,
// start and end, so they can be compared directly. The first table sweeps offsets over sample
// texts, the second gives expected pieces by hand, and the last test asks the real message box.
// The two metatype declarations let the boundary and place enums travel as columns of the second
// table.
Q_DECLARE_METATYPE(QAccessible::TextBoundaryType)
Q_DECLARE_METATYPE(TextItemPlace)

namespace {

// A text with Qt's own implementation of the three questions.
class QtText final : public QAccessibleTextInterface
{
public:
    explicit QtText(QString text) : m_text(std::move(text)) {}

    // The interface's members are pure virtual, so each needs a body before the class can be
    // instantiated. Those for selection, cursor, geometry and attributes give fixed neutral
    // answers; only text() and characterCount() carry data.
    void selection(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        // The end offset is exclusive while mid() takes a length, hence the subtraction: text(13,
        // 22) becomes mid(13, 9).
        return m_text.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(m_text.size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = -1;
        return {};
    }

    // Calls the base class's own before, at or after method, none of which is overridden here, and
    // lets it write its offsets straight into the item. Must not be called where Qt's search does
    // not end, since it would hang the test.
    TextItem ask(int offset, QAccessible::TextBoundaryType boundary, TextItemPlace place) const
    {
        TextItem item;
        switch (place) {
        case TextItemPlace::Before:
            item.text = textBeforeOffset(offset, boundary, &item.start, &item.end);
            break;
        case TextItemPlace::At:
            item.text = textAtOffset(offset, boundary, &item.start, &item.end);
            break;
        case TextItemPlace::After:
            item.text = textAfterOffset(offset, boundary, &item.start, &item.end);
            break;
        }
        return item;
    }

private:
    QString m_text;
};

// Ends in a break on purpose: the end of the text is then also the start of an empty last line,
// which the line rows below rely on.
const QString taskText =
    QStringLiteral("Да се реализира проект, представящ междупредметни връзки.\n"
                   "Тема на проекта: Тамрело.\n"
                   "а) Провери - показва грешно въведените релации\n");

QString describe(const TextItem &item)
{
    return QStringLiteral("(\"%1\", %2, %3)").arg(item.text).arg(item.start).arg(item.end);
}

} // namespace

// Qt Test runs each slot once per row of the slot of the same name ending in _data, so the two
// names must change together.
class TextItemsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { tamrelo::ui::setUpApplication(); }

    void piecesAreQtsWhereQtsSearchEnds_data();
    void piecesAreQtsWhereQtsSearchEnds();
    void theEndAndBeyondAreAnswered_data();
    void theEndAndBeyondAreAnswered();
    void theMessageBoxAnswersAtTheEndOfItsText();
};

void TextItemsTest::piecesAreQtsWhereQtsSearchEnds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addRow("the task's lines, each ending in a break") << taskText;
    QTest::addRow("a relation's echo, ending in a word")
        << QStringLiteral("абитуриент : абсолвент");
    QTest::addRow("two sentences without a break") << QStringLiteral("Първо изречение. Второ");
    QTest::addRow("one letter") << QStringLiteral("а");
}

// Every offset from before the start to past the end, every boundary type,
// before, at and after.
void TextItemsTest::piecesAreQtsWhereQtsSearchEnds()
{
    QFETCH(QString, text);
    const QtText qt(text);
    const QAccessible::TextBoundaryType boundaries[] = {
        QAccessible::CharBoundary,      QAccessible::WordBoundary, QAccessible::SentenceBoundary,
        QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary};
    const TextItemPlace places[] = {TextItemPlace::Before, TextItemPlace::At, TextItemPlace::After};
    int compared = 0;
    for (const QAccessible::TextBoundaryType boundary : boundaries) {
        for (const TextItemPlace place : places) {
            for (int offset = -2; offset <= text.size() + 1; ++offset) {
                const TextItem ours = tamrelo::ui::textItem(text, offset, boundary, place);
                // Our answer is taken first and decides whether Qt is asked at all; the check has
                // to stay ahead of ask(), which would not return. For the task text, the sentence
                // at its end starts at text.size(), so that offset is skipped here and covered by
                // the second table.
                const bool wordOrSentence = boundary == QAccessible::WordBoundary ||
                                            boundary == QAccessible::SentenceBoundary;
                // Where Qt's own search would never end: checked below.
                if (place == TextItemPlace::At && wordOrSentence && ours.start == text.size())
                    continue;
                TextItem theirs = qt.ask(offset, boundary, place);
                // Qt marks "nothing there" by a start of -1, whatever its end says.
                if (theirs.start == -1)
                    theirs = {};
                if (ours != theirs)
                    QFAIL(qPrintable(QStringLiteral("boundary %1, place %2, offset %3: %4, Qt %5")
                                         .arg(boundary)
                                         .arg(int(place))
                                         .arg(offset)
                                         .arg(describe(ours), describe(theirs))));
                ++compared;
            }
        }
    }
    // Guards against a skip condition that grows to cover everything, which would let the test
    // pass without one comparison.
    QVERIFY(compared > 0);
}

void TextItemsTest::theEndAndBeyondAreAnswered_data()
{
    // Values in a row follow this column order, and Qt Test checks that their types match the
    // columns exactly. That is why the sizes below are cast to int.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QAccessible::TextBoundaryType>("boundary");
    QTest::addColumn<TextItemPlace>("place");
    QTest::addColumn<QString>("piece");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");

    const QString echo = QStringLiteral("абитуриент : абсолвент");
    const int taskEnd = int(taskText.size());
    const int echoEnd = int(echo.size());
    const QString lastLine = QStringLiteral("а) Провери - показва грешно въведените релации\n");
    // Counted back from the end with the break included, so lastLine must stay identical to the
    // last line of taskText.
    const int lastLineStart = taskEnd - int(lastLine.size());
    const auto at = TextItemPlace::At;
    const auto before = TextItemPlace::Before;
    const auto after = TextItemPlace::After;

    QTest::addRow("the sentence at the end") << taskText << taskEnd << QAccessible::SentenceBoundary
                                             << at << QString() << taskEnd << taskEnd;
    QTest::addRow("the sentence at -1, the end")
        << taskText << -1 << QAccessible::SentenceBoundary << at << QString() << taskEnd << taskEnd;
    QTest::addRow("the word at the end of a word")
        << echo << echoEnd << QAccessible::WordBoundary << at << QString() << echoEnd << echoEnd;
    // The echo has 22 characters and its last word 9, so the piece runs from 13 to 22.
    QTest::addRow("the word before the end of a word")
        << echo << echoEnd << QAccessible::WordBoundary << before << QStringLiteral("абсолвент")
        << echoEnd - 9 << echoEnd;
    // A character needs something to stand on, so the end gives -1 for both offsets, unlike words,
    // sentences and lines, which give an empty piece there.
    QTest::addRow("no character at the end")
        << taskText << taskEnd << QAccessible::CharBoundary << at << QString() << -1 << -1;
    QTest::addRow("the empty line after the last break")
        << taskText << taskEnd << QAccessible::LineBoundary << at << QString() << taskEnd
        << taskEnd;
    // A line's piece includes its closing break, so it reaches right up to taskEnd.
    QTest::addRow("the last line before the end")
        << taskText << taskEnd << QAccessible::LineBoundary << before << lastLine << lastLineStart
        << taskEnd;
    QTest::addRow("nothing after the end")
        << taskText << taskEnd << QAccessible::SentenceBoundary << after << QString() << -1 << -1;
    QTest::addRow("nothing one past the end")
        << taskText << taskEnd + 1 << QAccessible::SentenceBoundary << at << QString() << -1 << -1;
    // At both extremes of int, a neighbouring offset such as offset + 1 or offset - 1 would
    // overflow if it were computed before the range check.
    QTest::addRow("nothing at the largest offset")
        << taskText << INT_MAX << QAccessible::WordBoundary << at << QString() << -1 << -1;
    QTest::addRow("nothing before the smallest offset")
        << taskText << INT_MIN << QAccessible::LineBoundary << before << QString() << -1 << -1;
    // Offset 0 is also the end here, yet the answer is "nothing" and not an empty piece at 0.
    QTest::addRow("nothing in an empty text")
        << QString() << 0 << QAccessible::NoBoundary << at << QString() << -1 << -1;
}

void TextItemsTest::theEndAndBeyondAreAnswered()
{
    QFETCH(QString, text);
    QFETCH(int, offset);
    QFETCH(QAccessible::TextBoundaryType, boundary);
    QFETCH(TextItemPlace, place);
    QFETCH(QString, piece);
    QFETCH(int, start);
    QFETCH(int, end);
    const TextItem item = tamrelo::ui::textItem(text, offset, boundary, place);
    // Comparing the descriptions makes a failure print the text and both offsets at once.
    QCOMPARE(describe(item), describe({piece, start, end}));
}

// The message box's own accessible answers through the pieces above: at its
// end, Qt's default would not return.
void TextItemsTest::theMessageBoxAnswersAtTheEndOfItsText()
{
    tamrelo::test::WindowFixture fixture;
    // Qt keeps ownership of the interface, so nothing is deleted here.
    QAccessibleInterface *box = QAccessible::queryAccessibleInterface(fixture.messageBox());
    QVERIFY(box && box->textInterface());
    QAccessibleTextInterface *text = box->textInterface();
    const int end = text->characterCount();
    // An empty text has no piece at its end, so the offsets expected below hold only for a box
    // with some text.
    QVERIFY(end > 0);
    for (const QAccessible::TextBoundaryType boundary :
         {QAccessible::WordBoundary, QAccessible::SentenceBoundary}) {
        // Both start at 0, which differs from end, so a call that left them unwritten would fail
        // the checks.
        int start = 0;
        int stop = 0;
        // Offset -1 stands for the end of the text, as in the table above.
        QCOMPARE(text->textAtOffset(-1, boundary, &start, &stop), QString());
        QCOMPARE(start, end);
        QCOMPARE(stop, end);
    }
}

// Creates the application object before any slot runs, which the window in the last test needs.
QTEST_MAIN(TextItemsTest)
#include "text_items_test.moc"
