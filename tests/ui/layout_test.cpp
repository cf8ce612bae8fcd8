// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window as the pupil first sees it: size and frame, caption and icon, the
// place, colour and font of every control, the start content and the focus.

#include "application.h"
#include "task_text.h"
#include "window_fixture.h"
#include "word_bank.h"

#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

using tamrelo::test::WindowFixture;

namespace {

QString fromCrLf(std::u16string_view text)
{
    return QString::fromStdU16String(std::u16string(text))
        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QStringList focusOrder()
{
    return {QStringLiteral("Text1(0)"),    QStringLiteral("Option1(0)"),
            QStringLiteral("Option1(1)"),  QStringLiteral("Option1(2)"),
            QStringLiteral("Option1(3)"),  QStringLiteral("Option1(5)"),
            QStringLiteral("List1(0)"),    QStringLiteral("Option1(4)"),
            QStringLiteral("Command1(0)"), QStringLiteral("Command1(1)")};
}

QStringList allControls()
{
    return focusOrder() << QStringLiteral("Label1");
}

} // namespace

class LayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { tamrelo::ui::setUpApplication(); }

    void windowHasAFixedClientAreaAndOnlyACloseButton()
    {
        WindowFixture fixture;
        QVERIFY(fixture.open());
        const QWidget &window = fixture.window();
        QCOMPARE(window.size(), QSize(461, 345));
        QCOMPARE(window.minimumSize(), QSize(461, 345));
        QCOMPARE(window.maximumSize(), QSize(461, 345));
        const Qt::WindowFlags flags = window.windowFlags();
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
        QVERIFY(flags.testFlag(Qt::WindowTitleHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    }

    void captionIsTheWebAddressAndTheTitle()
    {
        WindowFixture fixture;
        const QString caption = fixture.window().windowTitle();
        const QString title = QStringLiteral(" БЕЛ - различни думи, еднакво значение");
        QVERIFY2(caption.endsWith(title), qPrintable(caption));
        const QString address = caption.chopped(title.size());
        QVERIFY2(!address.isEmpty() && !address.contains(u' '), qPrintable(caption));
    }

    void iconIsA32PixelImageWithTransparency()
    {
        WindowFixture fixture;
        const QIcon icon = fixture.window().windowIcon();
        QVERIFY(icon.availableSizes().contains(QSize(32, 32)));
        const QImage image = icon.pixmap(32, 32).toImage();
        QCOMPARE(image.size(), QSize(32, 32));
        QVERIFY(image.hasAlphaChannel());
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(image.pixel(16, 16)), 255);
    }

    void controlsStandWhereTheirPlacesSay_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::addRow("Label1") << "Label1" << QRect(64, 0, 329, 25);
        QTest::addRow("Option1(1) абитуриент") << "Option1(1)" << QRect(64, 32, 137, 19);
        QTest::addRow("Option1(2) абстрактен") << "Option1(2)" << QRect(64, 56, 137, 19);
        QTest::addRow("Option1(3) аклиматизация") << "Option1(3)" << QRect(64, 80, 137, 19);
        QTest::addRow("Option1(0) контракт") << "Option1(0)" << QRect(64, 104, 137, 19);
        QTest::addRow("Option1(5) кратковременен") << "Option1(5)" << QRect(64, 128, 137, 19);
        QTest::addRow("Option1(4) популярен") << "Option1(4)" << QRect(64, 152, 137, 19);
        QTest::addRow("List1(0) word list") << "List1(0)" << QRect(216, 32, 161, 137);
        QTest::addRow("Command1(1) Провери") << "Command1(1)" << QRect(64, 184, 121, 25);
        QTest::addRow("Command1(0) Чисти") << "Command1(0)" << QRect(248, 184, 121, 25);
        QTest::addRow("Text1(0) message box") << "Text1(0)" << QRect(8, 216, 449, 121);
    }

    void controlsStandWhereTheirPlacesSay()
    {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        WindowFixture fixture;
        QWidget *control = fixture.control<QWidget>(name);
        QVERIFY(control);
        QCOMPARE(control->parentWidget(), &fixture.window());
        QCOMPARE(control->geometry(), place);
        QVERIFY(control->isVisible());
        QVERIFY(control->isEnabled());
    }

    // Sampled from a grab of the whole window, as it reaches the screen, at the
    // corners of each rectangle, where no text or indicator is drawn.
    void backgroundFillsEachColouredControl_data()
    {
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QColor>("colour");
        const QColor green(128, 255, 128);
        QTest::addRow("window") << QRect(0, 170, 60, 40) << QColor(192, 192, 255);
        QTest::addRow("window between the buttons")
            << QRect(186, 176, 61, 39) << QColor(192, 192, 255);
        QTest::addRow("Label1") << QRect(64, 0, 329, 25) << QColor(255, 192, 128);
        QTest::addRow("Option1(1)") << QRect(64, 32, 137, 19) << green;
        QTest::addRow("Option1(2)") << QRect(64, 56, 137, 19) << green;
        QTest::addRow("Option1(3)") << QRect(64, 80, 137, 19) << green;
        QTest::addRow("Option1(0)") << QRect(64, 104, 137, 19) << green;
        QTest::addRow("Option1(5)") << QRect(64, 128, 137, 19) << green;
        QTest::addRow("Option1(4)") << QRect(64, 152, 137, 19) << green;
        QTest::addRow("Command1(1) Провери") << QRect(64, 184, 121, 25) << QColor(0, 192, 0);
        QTest::addRow("Command1(0) Чисти") << QRect(248, 184, 121, 25) << QColor(255, 0, 0);
    }

    void backgroundFillsEachColouredControl()
    {
        QFETCH(QRect, place);
        QFETCH(QColor, colour);
        WindowFixture fixture;
        QVERIFY(fixture.open());
        const QImage shot = fixture.window().grab().toImage();
        const QRect inner = place.adjusted(1, 1, -2, -2);
        for (const QPoint &point :
             {inner.topLeft(), inner.topRight(), inner.bottomLeft(), inner.bottomRight(),
              QPoint(inner.right(), inner.center().y())}) {
            QVERIFY2(shot.pixelColor(point) == colour,
                     qPrintable(QStringLiteral("(%1, %2) is %3")
                                    .arg(point.x())
                                    .arg(point.y())
                                    .arg(shot.pixelColor(point).name())));
        }
    }

    void pressedCommandButtonLooksPressed()
    {
        WindowFixture fixture;
        QVERIFY(fixture.open());
        QPushButton *button = fixture.command(1);
        const QImage up = button->grab().toImage();
        button->setDown(true);
        const QImage down = button->grab().toImage();
        button->setDown(false);
        QVERIFY(up != down);
    }

    void everyControlUsesTheWindowFont()
    {
        WindowFixture fixture;
        for (const QString &name : allControls()) {
            const QFont font = fixture.control<QWidget>(name)->font();
            QCOMPARE(font.family(), QStringLiteral("Times New Roman"));
            QCOMPARE(font.pointSize(), 12);
            QCOMPARE(font.weight(), QFont::Normal);
            QVERIFY(!font.italic() && !font.underline() && !font.strikeOut());
            QCOMPARE(font.styleHint(), QFont::Serif);
        }
    }

    void windowOpensWithItsStartContent()
    {
        WindowFixture fixture;
        QVERIFY(fixture.open());
        QCOMPARE(fixture.label()->text(), QStringLiteral("Тамрело"));
        QVERIFY(fixture.label()->alignment().testFlag(Qt::AlignHCenter));
        for (int i = 0; i < 6; ++i)
            QCOMPARE(fixture.option(i)->text(),
                     QString::fromStdU16String(std::u16string(tamrelo::WordBank::baseWords[i])));
        QCOMPARE(fixture.command(0)->text(), QStringLiteral("Чисти"));
        QCOMPARE(fixture.command(1)->text(), QStringLiteral("Провери"));

        QStringList synonyms;
        for (const auto &entry : tamrelo::WordBank::synonyms)
            synonyms.append(QString::fromStdU16String(std::u16string(entry.synonym)));
        QCOMPARE(fixture.words(), synonyms);
        QVERIFY(fixture.list()->selectedItems().isEmpty());
        QCOMPARE(fixture.list()->currentRow(), -1);
        QCOMPARE(fixture.checkedOptions(), 0);

        QPlainTextEdit *box = fixture.messageBox();
        QCOMPARE(fixture.text(), fromCrLf(tamrelo::taskText));
        QCOMPARE(box->verticalScrollBar()->value(), 0);
        QVERIFY(box->verticalScrollBar()->isVisible());
        QVERIFY(box->verticalScrollBar()->maximum() > 0);
        QVERIFY(!box->horizontalScrollBar()->isVisible());
        // The first line is longer than the box is wide and wraps.
        QVERIFY(box->document()->firstBlock().layout()->lineCount() > 1);
        QCOMPARE(box->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);

        QCOMPARE(QApplication::focusWidget(), box);
        // Filling the controls ran no handler: nothing was unchecked, nothing written.
        QCOMPARE(fixture.log().list1Clicks(), 0);
        QCOMPARE(fixture.log().entries.filter(QStringLiteral("Text1(0)")).size(), 0);
    }

    void focusChainFollowsTheFocusOrder()
    {
        WindowFixture fixture;
        QStringList chain;
        QWidget *widget = fixture.messageBox();
        do {
            if (widget->focusPolicy() & Qt::TabFocus)
                chain.append(widget->objectName());
            widget = widget->nextInFocusChain();
        } while (widget != fixture.messageBox());
        QCOMPARE(chain, focusOrder());
        QCOMPARE(fixture.label()->focusPolicy(), Qt::NoFocus);
    }

    // Inside the group of option buttons the toolkit's convention holds: Tab enters
    // the group once, at the focused or checked button, and leaves it with the next Tab.
    void tabWalksTheWindowAndEntersTheOptionGroupOnce()
    {
        WindowFixture fixture;
        QVERIFY(fixture.open());
        QStringList forward;
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            forward.append(QApplication::focusWidget()->objectName());
        }
        QCOMPARE(forward,
                 QStringList({"Option1(0)", "List1(0)", "Command1(0)", "Command1(1)", "Text1(0)"}));
        QStringList backward;
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            backward.append(QApplication::focusWidget()->objectName());
        }
        QCOMPARE(backward,
                 QStringList({"Command1(1)", "Command1(0)", "List1(0)", "Option1(0)", "Text1(0)"}));
    }

    void everyControlHasABulgarianAccessibleNameAndDescription_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("accessibleName");
        for (int i = 0; i < 6; ++i)
            QTest::addRow("Option1(%d)", i)
                << QStringLiteral("Option1(%1)").arg(i)
                << QString::fromStdU16String(std::u16string(tamrelo::WordBank::baseWords[i]));
        QTest::addRow("word list") << "List1(0)"
                                   << "Синоними";
        QTest::addRow("message box") << "Text1(0)"
                                     << "Съобщения";
        QTest::addRow("Провери") << "Command1(1)"
                                 << "Провери";
        QTest::addRow("Чисти") << "Command1(0)"
                               << "Чисти";
        QTest::addRow("Label1") << "Label1"
                                << "Тамрело";
    }

    void everyControlHasABulgarianAccessibleNameAndDescription()
    {
        QFETCH(QString, name);
        QFETCH(QString, accessibleName);
        WindowFixture fixture;
        QWidget *control = fixture.control<QWidget>(name);
        QCOMPARE(control->accessibleName(), accessibleName);
        const QString description = control->accessibleDescription();
        QVERIFY(!description.isEmpty());
        for (const QChar c : description)
            QVERIFY2(!c.isLetter() || c.script() == QChar::Script_Cyrillic,
                     qPrintable(description));
        // No new visible text: no tooltip, no mnemonic.
        QVERIFY(control->toolTip().isEmpty());
    }
};

QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
