// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The built-in content against the properties the exercise relies on.

#include "check_helpers.h"
#include "memory_window.h"
#include "word_bank.h"

#include <QMap>
#include <QObject>
#include <QSet>
#include <QTest>

using namespace tamrelo;
using namespace tamrelo::test;
using namespace Qt::StringLiterals;

namespace {

// Compares each group code with a one-character view of `code`; the view points at the parameter,
// so it must not outlive this call. Matches keep the order of the table, so expected lists have to
// be written in that order too.
QStringList synonymsOf(char16_t code)
{
    QStringList words;
    for (const WordBankEntry &entry : WordBank::synonyms)
        if (entry.groupCode == std::u16string_view(&code, 1))
            words << qs(entry.synonym);
    return words;
}

QStringList allWords()
{
    QStringList words;
    for (const std::u16string_view base : WordBank::baseWords)
        words << qs(base);
    for (const WordBankEntry &entry : WordBank::synonyms)
        words << qs(entry.synonym);
    return words;
}

} // namespace

// Most checks read the WordBank tables directly; the last one constructs a window and checks that
// the same tables arrive in its controls. Words are compared as QString, so that a failure prints
// them readably.
class WordBankTest : public QObject
{
    Q_OBJECT

private slots:
    // The number in brackets is the size of the group: 8 + 2 + 12 + 8 + 13 + 7 = 50, the whole
    // table. A word added to the bank has to be added here at its place in table order, and the
    // totals 50 and 56 further down change with it.
    void eachBaseWordHasItsGroupOfSynonyms_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("baseWord");
        QTest::addColumn<QStringList>("synonyms");

        QTest::addRow("0: контракт (8)")
            << 0 << u"контракт"_s
            << QStringList{u"договор"_s,  u"задължение"_s, u"конвенция"_s, u"пакт"_s,
                           u"съгласие"_s, u"съглащение"_s, u"уговорка"_s,  u"условие"_s};
        QTest::addRow("1: абитуриент (2)")
            << 1 << u"абитуриент"_s << QStringList{u"абсолвент"_s, u"зрелостник"_s};
        QTest::addRow("2: абстрактен (12)")
            << 2 << u"абстрактен"_s
            << QStringList{u"въображаем"_s,   u"измислен"_s,      u"имагинерен"_s,
                           u"невъзможен"_s,   u"неосъществим"_s,  u"неприложим"_s,
                           u"нереален"_s,     u"несъществуващ"_s, u"отвлечен"_s,
                           u"предполагаем"_s, u"утопичен"_s,      u"фиктивен"_s};
        QTest::addRow("3: аклиматизация (8)")
            << 3 << u"аклиматизация"_s
            << QStringList{u"адаптация"_s,  u"нагаждане"_s,  u"натурализация"_s,
                           u"окумодация"_s, u"пригаждане"_s, u"приспособяване"_s,
                           u"приучване"_s,  u"свикване"_s};
        QTest::addRow("4: популярен (13)")
            << 4 << u"популярен"_s
            << QStringList{u"бележит"_s,  u"демократичен"_s, u"достъпен"_s,  u"знаменит"_s,
                           u"известен"_s, u"именит"_s,       u"народен"_s,   u"обичан"_s,
                           u"познат"_s,   u"прочут"_s,       u"разбираем"_s, u"разпространен"_s,
                           u"уважаван"_s};
        QTest::addRow("5: кратковременен (7)")
            << 5 << u"кратковременен"_s
            << QStringList{u"ефимерен"_s, u"мигновен"_s, u"моментен"_s, u"непродължителен"_s,
                           u"нетраен"_s,  u"преходен"_s, u"тленен"_s};
    }

    void eachBaseWordHasItsGroupOfSynonyms()
    {
        QFETCH(int, option);
        QFETCH(QString, baseWord);
        QFETCH(QStringList, synonyms);

        QCOMPARE(qs(WordBank::baseWords[static_cast<std::size_t>(option)]), baseWord);
        // The option number becomes its digit character, so option 3 selects the entries whose
        // code is "3". This works for single digits, which is all that the options 0 to 5 need.
        QCOMPARE(synonymsOf(static_cast<char16_t>(u'0' + option)), synonyms);
    }

    void everyGroupCodeIsOneDigitFromZeroToFive()
    {
        for (const WordBankEntry &entry : WordBank::synonyms) {
            // The size is tested first, so an empty code fails the check without its first
            // character being read.
            QVERIFY2(entry.groupCode.size() == 1 && entry.groupCode[0] >= u'0' &&
                         entry.groupCode[0] <= u'5',
                     qPrintable(qs(entry.synonym) + u" → \""_s + qs(entry.groupCode) + u'"'));
        }
    }

    void synonymsAreAllDifferentAndNoneIsABaseWord()
    {
        QSet<QString> seen;
        for (const std::u16string_view base : WordBank::baseWords)
            seen.insert(qs(base));
        // A set drops duplicates, so a size of 6 also shows that the base words differ from one
        // another.
        QCOMPARE(seen.size(), 6);
        for (const WordBankEntry &entry : WordBank::synonyms) {
            // Checked before the insertion, so that a repeated word is named in the failure; the
            // final size alone would not tell which it was.
            QVERIFY2(!seen.contains(qs(entry.synonym)), qPrintable(qs(entry.synonym)));
            seen.insert(qs(entry.synonym));
        }
        QCOMPARE(seen.size(), 56);
    }

    void listOrderIsStrictlyAscendingByCodePoint()
    {
        // Starts at 1 because each entry is compared with the one before it. The strict < also
        // refuses two equal neighbours.
        for (std::size_t i = 1; i < WordBank::synonyms.size(); ++i) {
            const std::u16string_view before = WordBank::synonyms[i - 1].synonym;
            const std::u16string_view after = WordBank::synonyms[i].synonym;
            // string_view compares UTF-16 units by value, with no locale's collation. For the
            // Cyrillic letters used here that is the same as code point order.
            QVERIFY2(before < after, qPrintable(qs(before) + u" ≮ "_s + qs(after)));
        }
    }

    void everyWordIsLowercaseCyrillicOnly()
    {
        for (const QString &word : allWords()) {
            QVERIFY(!word.isEmpty());
            for (const QChar c : word)
                QVERIFY2(c.unicode() >= 0x0430 && c.unicode() <= 0x044F,
                         qPrintable(word + u": U+"_s + QString::number(c.unicode(), 16)));
        }
    }

    void longestSynonymHasFifteenLettersAndShortestFour()
    {
        // QMap keeps its keys sorted, so the first key is the shortest length and the last key the
        // longest. Each length holds all its words, so comparing with a one-word list also proves
        // that no other synonym is as long or as short.
        QMap<qsizetype, QStringList> byLength;
        for (const WordBankEntry &entry : WordBank::synonyms)
            byLength[qs(entry.synonym).size()] << qs(entry.synonym);

        QCOMPARE(byLength.lastKey(), 15);
        QCOMPARE(byLength.last(), QStringList{u"непродължителен"_s});
        QCOMPARE(byLength.firstKey(), 4);
        QCOMPARE(byLength.first(), QStringList{u"пакт"_s});
    }

    void windowStartsWithTheTableInAllFourLists()
    {
        // Nothing is called between construction and the checks, so the lists and captions must be
        // filled by the constructor.
        MemoryWindow window;
        QStringList words, codes;
        for (const WordBankEntry &entry : WordBank::synonyms) {
            words << qs(entry.synonym);
            codes << qs(entry.groupCode);
        }
        QCOMPARE(words.size(), 50);

        // Lists 0 and 2 hold the words, lists 1 and 3 the codes. A word and its code share a
        // position, which is what links the two lists.
        QCOMPARE(qsl(window.list1(0).items()), words);
        QCOMPARE(qsl(window.list1(1).items()), codes);
        QCOMPARE(qsl(window.list1(2).items()), words);
        QCOMPARE(qsl(window.list1(3).items()), codes);
        for (Int16 i = 0; i < 4; ++i)
            QCOMPARE(window.list1(i).ListIndex(), Int16{-1});

        // A few positions the exercise's examples name.
        QCOMPARE(words.at(0), u"абсолвент"_s);
        // абсолвент belongs to group 1, абитуриент; пакт, at position 31 below, has code "0" and
        // so belongs to контракт.
        QCOMPARE(codes.at(0), u"1"_s);
        QCOMPARE(words.at(5), u"договор"_s);
        QCOMPARE(words.at(31), u"пакт"_s);
        QCOMPARE(codes.at(31), u"0"_s);
        QCOMPARE(words.at(49), u"фиктивен"_s);

        // The last position, not the count: 50 - 1 = 49.
        QCOMPARE(window.exercise().variables().lastItemIndex, Int16{49});
        QVERIFY(window.list2().items().empty());
        for (Int16 i = 0; i < 6; ++i) {
            QCOMPARE(qs(window.option1(i).Caption()),
                     qs(WordBank::baseWords[static_cast<std::size_t>(i)]));
            QVERIFY(!window.option1(i).checked());
        }
    }
};

// Creates a QCoreApplication and no GUI, so what these tests use, MemoryWindow included, has to
// work without widgets or a display.
QTEST_GUILESS_MAIN(WordBankTest)
#include "word_bank_test.moc"
