// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window as the pupil first sees it: size and frame, caption and icon, the
// place, colour and font of every control, the start content and the focus.

#include "application.h"
#include "task_text.h"
#include "window_fixture.h"
#include "word_bank.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

using tamrelo::test::WindowFixture;

namespace {

// The task text is stored with "\r\n" line ends, while a Qt text box gives its plain text back
// with "\n", so the two can be compared only after this change. A lone "\r" or "\n" passes through
// unchanged.
QString fromCrLf(std::u16string_view text)
{
    return QString::fromStdU16String(std::u16string(text))
        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Object names in the order Tab is expected to visit them. The order follows neither the index nor
// the place on the window: Option1(5) comes before the word list and Option1(4) after it. The
// message box must stay first, because the walk along the focus chain starts there.
QStringList focusOrder()
{
    return {QStringLiteral("Text1(0)"),    QStringLiteral("Option1(0)"),
            QStringLiteral("Option1(1)"),  QStringLiteral("Option1(2)"),
            QStringLiteral("Option1(3)"),  QStringLiteral("Option1(5)"),
            QStringLiteral("List1(0)"),    QStringLiteral("Option1(4)"),
            QStringLiteral("Command1(0)"), QStringLiteral("Command1(1)")};
}

// The label takes no focus, so it is missing from the focus order and is added here. That makes
// eleven names, the number the accessibility checks below count on.
QStringList allControls()
{
    return focusOrder() << QStringLiteral("Label1");
}

} // namespace

// Each test builds its own WindowFixture, so what one test clicks or focuses does not reach the
// next. A test with a partner ending in _data runs once for each row of that partner, with a new
// window each time.
class LayoutTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once, before the first test, so the application-wide setup is in place
    // before any window is built.
    void initTestCase() { tamrelo::ui::setUpApplication(); }

    void windowHasAFixedClientAreaAndOnlyACloseButton()
    {
        WindowFixture fixture;
        QVERIFY(fixture.open());
        const QWidget &window = fixture.window();
        QCOMPARE(window.size(), QSize(461, 345));
        // Equal minimum and maximum sizes are what keep the window from being resized; the current
        // size alone would not show that.
        QCOMPARE(window.minimumSize(), QSize(461, 345));
        QCOMPARE(window.maximumSize(), QSize(461, 345));
        const Qt::WindowFlags flags = window.windowFlags();
        // Without this hint Qt may add its default title bar buttons, so the flags checked below
        // would not fully decide which ones appear.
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
        // The title starts with a space, and that space separates it from the address. Once the
        // title is chopped off, what is left must be one unbroken, non-empty word; its exact value
        // is not checked.
        const QString title = QStringLiteral(" БЕЛ - различни думи, еднакво значение");
        QVERIFY2(caption.endsWith(title), qPrintable(caption));
        const QString address = caption.chopped(title.size());
        QVERIFY2(!address.isEmpty() && !address.contains(u' '), qPrintable(caption));
    }

    // The window's icon is compiled in as XPM; the desktop's icon (the PNG that
    // the package installs and the Windows icon holds) must be the same pixels:
    // 32 x 32, at most 256 colours and a transparency mask.
    void iconIsTheDesktopIconIn256ColoursWithAMask()
    {
        WindowFixture fixture;
        const QIcon icon = fixture.window().windowIcon();
        QVERIFY(icon.availableSizes().contains(QSize(32, 32)));
        // Both images are converted to the same premultiplied format. There a fully transparent
        // pixel becomes zero whatever colour its file gave it, so hidden colours under the mask
        // cannot make the comparison fail.
        const QImage image =
            icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage desktop = QImage(QStringLiteral(TAMRELO_DESKTOP_ICON))
                                   .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // The sizes are checked before the loop because it reads both images at the same
        // coordinates. A PNG that could not be loaded gives a null image of size 0 x 0 and stops
        // here.
        QCOMPARE(image.size(), QSize(32, 32));
        QCOMPARE(desktop.size(), QSize(32, 32));
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                QVERIFY2(pixel == desktop.pixel(x, y),
                         qPrintable(QStringLiteral("pixel %1, %2: #%3 against the PNG's #%4 "
                                                   "(scripts/make-window-icon)")
                                        .arg(x)
                                        .arg(y)
                                        .arg(pixel, 8, 16, QLatin1Char('0'))
                                        .arg(desktop.pixel(x, y), 8, 16, QLatin1Char('0'))));
                QVERIFY2(qAlpha(pixel) == 0 || qAlpha(pixel) == 255, "a mask, no partial alpha");
                // Only opaque pixels count towards the 256 colours; the transparent area is not a
                // colour of its own.
                if (qAlpha(pixel) == 255)
                    colours.insert(pixel);
            }
        }
        QVERIFY(colours.size() <= 256);
        // A transparent corner and an opaque middle together rule out a mask that hides everything
        // and one that hides nothing.
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(image.pixel(16, 16)), 255);
    }

    // Places are in window coordinates. From top to bottom the options run 1, 2, 3, 0, 5, 4, so an
    // index does not tell a position; each is 19 high and starts 24 below the one before. Likewise
    // Command1(1) is the left button and Command1(0) the right one.
    void controlsStandWhereTheirPlacesSay_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        // Qt Test turns a bare literal into a QString, which the column's type and the later
        // QFETCH require.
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
        // geometry() is relative to the parent widget, so it can be compared with window
        // coordinates only if the window itself is the parent.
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
        // The two window rows are patches that no control covers. This one ends at x 59, left of
        // the controls that start at 64, and at y 209, above the message box at 216.
        QTest::addRow("window") << QRect(0, 170, 60, 40) << QColor(192, 192, 255);
        // The left button ends at x 184 and the right one starts at 248, so 186 to 246 is bare
        // window. From y 176 to 214 the patch lies below the word list, which ends at 168, and
        // above the message box.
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
        // Moves the sample points off the outermost pixels. For Label1, which spans (64, 0) to
        // (392, 24), the corners become x 65 and 390, y 1 and 22.
        const QRect inner = place.adjusted(1, 1, -2, -2);
        for (const QPoint &point :
             {inner.topLeft(), inner.topRight(), inner.bottomLeft(), inner.bottomRight(),
              QPoint(inner.right(), inner.center().y())}) {
            // The colour must match exactly. Window coordinates index the image directly, which
            // holds at a device pixel ratio of 1.
            QVERIFY2(shot.pixelColor(point) == colour,
                     qPrintable(QStringLiteral("(%1, %2) is %3")
                                    .arg(point.x())
                                    .arg(point.y())
                                    .arg(shot.pixelColor(point).name())));
        }
    }

    // Grabs the button in both states and asks only that the pictures differ, not how. setDown()
    // changes the look without emitting pressed() or clicked(), so the button's action is not
    // started.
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

    // A QFont holds what was asked for, a QFontInfo what the system found for it. The request is
    // checked first, then the face found, so a wrong setting and a missing font fail on different
    // lines.
    void everyControlUsesTheWindowFont()
    {
        WindowFixture fixture;
        for (const QString &name : allControls()) {
            const QFont font = fixture.control<QWidget>(name)->font();
            QCOMPARE(font.family(), QStringLiteral("Times New Roman"));
            QCOMPARE(font.pointSize(), 12);
            QCOMPARE(font.weight(), QFont::Normal);
            QVERIFY(!font.italic() && !font.underline() && !font.strikeOut());
            // The hint guides Qt's choice when the family is not installed, so that it looks for
            // another serif.
            QCOMPARE(font.styleHint(), QFont::Serif);
            // The face actually drawn: "Times New Roman" itself or, as installed
            // by scripts/install-deps, its metric twin; a serif with Cyrillic.
            const QFontInfo face(font);
            QVERIFY2(face.family() == u"Times New Roman" || face.family() == u"Liberation Serif",
                     qPrintable(name + QStringLiteral(": ") + face.family()));
            QVERIFY(QFontDatabase::writingSystems(face.family()).contains(QFontDatabase::Cyrillic));
            QCOMPARE(face.pointSize(), 12);
            QVERIFY(!face.italic() && !face.bold());
        }
    }

    void windowOpensWithItsStartContent()
    {
        WindowFixture fixture;
        QVERIFY(fixture.open());
        QCOMPARE(fixture.label()->text(), QStringLiteral("Тамрело"));
        QVERIFY(fixture.label()->alignment().testFlag(Qt::AlignHCenter));
        // Option i carries base word i of the bank; the index ties them together, not the position
        // on the window.
        for (int i = 0; i < 6; ++i)
            QCOMPARE(fixture.option(i)->text(),
                     QString::fromStdU16String(std::u16string(tamrelo::WordBank::baseWords[i])));
        QCOMPARE(fixture.command(0)->text(), QStringLiteral("Чисти"));
        QCOMPARE(fixture.command(1)->text(), QStringLiteral("Провери"));

        QStringList synonyms;
        for (const auto &entry : tamrelo::WordBank::synonyms)
            synonyms.append(QString::fromStdU16String(std::u16string(entry.synonym)));
        // Comparing whole lists checks the order and the count as well: the words stand in the
        // bank's order, with none left out or repeated.
        QCOMPARE(fixture.words(), synonyms);
        QVERIFY(fixture.list()->selectedItems().isEmpty());
        // Qt keeps the current row apart from the selection, so an empty selection does not prove
        // that no row is current.
        QCOMPARE(fixture.list()->currentRow(), -1);
        QCOMPARE(fixture.checkedOptions(), 0);

        QPlainTextEdit *box = fixture.messageBox();
        QCOMPARE(fixture.text(), fromCrLf(tamrelo::taskText));
        QCOMPARE(box->verticalScrollBar()->value(), 0);
        QVERIFY(box->verticalScrollBar()->isVisible());
        // A range above zero shows that the text is taller than the box. Without it, the scroll
        // position of 0 checked above would hold for any short text.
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

    // Walks Qt's focus chain once around and keeps the names of the widgets that accept Tab. The
    // chain is a ring that also holds widgets Tab passes over, so each one's policy has to be
    // tested.
    void focusChainFollowsTheFocusOrder()
    {
        WindowFixture fixture;
        QStringList chain;
        QWidget *widget = fixture.messageBox();
        // The loop ends on the widget it starts from, so the condition has to come after the first
        // step; tested first, it would stop at once with an empty chain.
        do {
            if (widget->focusPolicy() & Qt::TabFocus)
                chain.append(widget->objectName());
            widget = widget->nextInFocusChain();
        } while (widget != fixture.messageBox());
        QCOMPARE(chain, focusOrder());
        QCOMPARE(fixture.label()->focusPolicy(), Qt::NoFocus);
    }

    // The six option rows are made in a loop: their names come from the word bank, and they share
    // one description.
    void everyControlHasItsAccessibleNameAndDescription_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("accessibleName");
        QTest::addColumn<QString>("description");
        for (int i = 0; i < 6; ++i)
            QTest::addRow("Option1(%d)", i)
                << QStringLiteral("Option1(%1)").arg(i)
                << QString::fromStdU16String(std::u16string(tamrelo::WordBank::baseWords[i]))
                << QStringLiteral("Основна дума: избраният синоним се свързва с нея");
        QTest::addRow("word list")
            << "List1(0)"
            << "Синоними"
            << "Синонимите, които още не са свързани: изберете един, после основната му дума";
        QTest::addRow("message box") << "Text1(0)"
                                     << "Съобщения"
                                     << "Заданието, направените релации и грешките при проверка";
        QTest::addRow("Провери") << "Command1(1)"
                                 << "Провери"
                                 << "Показва грешно въведените релации";
        QTest::addRow("Чисти") << "Command1(0)"
                               << "Чисти"
                               << "Връща всички синоними в списъка и започва упражнението отначало";
        QTest::addRow("Label1") << "Label1"
                                << "Тамрело"
                                << "Заглавие на упражнението";
    }

    void everyControlHasItsAccessibleNameAndDescription()
    {
        QFETCH(QString, name);
        QFETCH(QString, accessibleName);
        QFETCH(QString, description);
        WindowFixture fixture;
        QWidget *control = fixture.control<QWidget>(name);
        QCOMPARE(control->accessibleName(), accessibleName);
        QCOMPARE(control->accessibleDescription(), description);
        // No new visible text: no tooltip, no mnemonic.
        QVERIFY(control->toolTip().isEmpty());
    }

    // A screen reader tells the controls apart by name and description: no two
    // share a name, and only the six base words, which do the same, share a
    // description.
    void accessibleNamesAndDescriptionsTellTheControlsApart()
    {
        WindowFixture fixture;
        QHash<QString, QString> byName;
        QHash<QString, QStringList> byDescription;
        for (const QString &control : allControls()) {
            const QWidget *widget = fixture.control<QWidget>(control);
            // Checked before the insert, which would replace the earlier control and lose the name
            // needed for the failure message.
            QVERIFY2(!byName.contains(widget->accessibleName()),
                     qPrintable(control + QStringLiteral(" and ") +
                                byName.value(widget->accessibleName())));
            byName.insert(widget->accessibleName(), control);
            byDescription[widget->accessibleDescription()].append(control);
        }
        for (auto it = byDescription.cbegin(); it != byDescription.cend(); ++it) {
            QStringList sharing = it.value();
            // The names were collected in focus order, where Option1(5) comes before Option1(4),
            // so they are sorted to match the expected list.
            sharing.sort();
            if (sharing.size() > 1)
                QCOMPARE(sharing, QStringList({"Option1(0)", "Option1(1)", "Option1(2)",
                                               "Option1(3)", "Option1(4)", "Option1(5)"}));
            // Only letters are tested, so spaces, commas and colons in a description pass.
            for (const QChar c : it.key())
                QVERIFY2(!c.isLetter() || c.script() == QChar::Script_Cyrillic,
                         qPrintable(it.key()));
        }
        // Eleven controls give six descriptions: one shared by the six options, and one each for
        // the word list, the message box, the two buttons and the label.
        QCOMPARE(byDescription.size(), 6);
    }

    // With the focus and no current word, the list frames its first word, the one
    // the first Down selects; without the focus, nothing is framed. An empty list
    // (every synonym related) frames nothing.
    void focusedListWithNoCurrentWordFramesTheFirstWord_data()
    {
        QTest::addColumn<int>("related");
        QTest::addRow("fifty words") << 0;
        QTest::addRow("every word related: an empty list") << 50;
    }
    void focusedListWithNoCurrentWordFramesTheFirstWord()
    {
        QFETCH(int, related);
        WindowFixture fixture;
        QVERIFY(fixture.open());
        QListWidget *list = fixture.list();
        // A related word leaves the list, so item 0 is a new word on each pass. All go to
        // Option1(0), whether or not they belong there, since only the emptying matters. The count
        // below confirms that each click took effect.
        for (int i = 0; i < related; ++i) {
            fixture.clickWord(list->item(0)->text());
            fixture.clickOption(0);
        }
        QCOMPARE(list->count(), 50 - related);
        // The clicks may have moved the focus, so it is put on the message box before the picture
        // without focus is taken.
        fixture.messageBox()->setFocus();
        // The list's viewport in window coordinates. Every picture is a grab of this same area, so
        // pixels can be compared one to one, and a pixel's position is also its position in the
        // viewport, as visualItemRect() gives it.
        const QRect viewport(list->viewport()->mapTo(&fixture.window(), QPoint(0, 0)),
                             list->viewport()->size());
        const QImage unfocused = fixture.window().grab(viewport).toImage();
        // Reached with Tab: the style draws focus frames once the keyboard moved the focus.
        QTest::keyClick(fixture.messageBox(), Qt::Key_Tab);
        // The second Tab goes to whichever widget the first one reached. Arriving at the list this
        // way must not make a row current.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(list->currentRow(), -1);
        QVERIFY(list->hasFocus());
        const QImage focused = fixture.window().grab(viewport).toImage();

        // For an empty list this is a null rectangle, which contains no point, so any changed
        // pixel counts as elsewhere and fails the test.
        const QRect first = list->count() > 0 ? list->visualItemRect(list->item(0)) : QRect();
        int changedInFirst = 0;
        int changedElsewhere = 0;
        for (int y = 0; y < focused.height(); ++y)
            for (int x = 0; x < focused.width(); ++x)
                if (focused.pixel(x, y) != unfocused.pixel(x, y))
                    ++(first.contains(x, y) ? changedInFirst : changedElsewhere);
        QCOMPARE(changedElsewhere, 0);
        if (list->count() == 0)
            return;
        // A line one pixel thick across the row changes at most as many pixels as the row is wide,
        // so a frame has to change more than that.
        QVERIFY2(changedInFirst > first.width(), qPrintable(QString::number(changedInFirst)));

        // Once a word is current, the style shows it and the extra frame goes.
        QTest::keyClick(list, Qt::Key_Down);
        // The first Down makes row 0 current, the second row 1. Only then is the first word
        // neither current nor selected, and its pixels must equal those of the picture without
        // focus.
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentRow(), 1);
        const QImage moved = fixture.window().grab(viewport).toImage();
        QCOMPARE(moved.copy(first), unfocused.copy(first));
    }

    // A command button with the keyboard focus shows a dotted frame in its caption's
    // colour inside its edge; without the focus, none. The frame's sides stand
    // left and right of the caption, so the columns near the edges tell.
    void commandButtonShowsAFocusFrameOnlyWithTheFocus_data()
    {
        QTest::addColumn<int>("index");
        QTest::addRow("Провери") << 1;
        QTest::addRow("Чисти") << 0;
    }

    // Counts caption-coloured pixels beside the caption before, during and after focus. The
    // buttons are 25 high, so at least 12 such pixels must appear with the focus.
    void commandButtonShowsAFocusFrameOnlyWithTheFocus()
    {
        QFETCH(int, index);
        WindowFixture fixture;
        QVERIFY(fixture.open());
        QPushButton *button = fixture.command(index);
        const QColor ink = button->palette().color(QPalette::ButtonText);
        // Takes a new picture on each call, so it reports the button's present state.
        const auto framePixels = [&] {
            const QImage shot = fixture.window().grab(button->geometry()).toImage();
            // The caption is centred, so half of the spare width lies on each side. On a button
            // 121 wide, a caption 61 wide would start at 30, and the columns below 28 and from 93
            // on would be counted. The two spare columns keep out glyph edges that reach past the
            // caption's measured width.
            const int captionLeft =
                (shot.width() - button->fontMetrics().horizontalAdvance(button->text())) / 2;
            int count = 0;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    if ((x < captionLeft - 2 || x >= shot.width() - captionLeft + 2) &&
                        shot.pixelColor(x, y) == ink)
                        ++count;
            return count;
        };
        QVERIFY(!button->hasFocus());
        // A count of zero here shows that neither the caption nor the button's edge adds pixels of
        // this colour, so later ones come from the frame.
        QCOMPARE(framePixels(), 0);
        // The reason given is Tab because a style may draw focus frames only when the keyboard
        // moved the focus.
        button->setFocus(Qt::TabFocusReason);
        QVERIFY(button->hasFocus());
        // Dotted: about every other pixel of both sides and of the ends of the top
        // and bottom lines.
        QVERIFY2(framePixels() >= button->height() / 2, qPrintable(QString::number(framePixels())));
        // Tab is the reason here too, so the frame goes because the focus left, not because
        // keyboard navigation ended.
        fixture.messageBox()->setFocus(Qt::TabFocusReason);
        QCOMPARE(framePixels(), 0);
    }
};

// Supplies main() with a QApplication, which widgets need. The moc file is included below because
// the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
