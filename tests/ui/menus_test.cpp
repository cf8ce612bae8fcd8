// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Everything the window can show besides its controls: the context menus that Qt
// gives the message box and the scroll bars, opened with a right click as the
// pupil opens them, and the fatal-error box. Every item is Bulgarian and drawn in
// the window's own face.

#include "application.h"
#include "fatal_report.h"
#include "main_window.h"
#include "window_fixture.h"

#include <QFontInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

using tamrelo::test::WindowFixture;

namespace {

// The faces that "Times New Roman" may resolve to with the packages that
// scripts/install-deps installs: the face itself, or its metric twin.
const QStringList serifFaces{QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")};

// A text the pupil sees: its letters are Cyrillic. After a tab stands the
// shortcut, in the key names the keyboard carries ("Ctrl+C").
QString nonCyrillic(const QString &text)
{
    const QString shown = text.section(u'\t', 0, 0);
    QString foreign;
    for (const QChar c : shown)
        if (c.isLetter() && c.script() != QChar::Script_Cyrillic)
            foreign += c;
    return foreign;
}

struct MenuItem
{
    QString text; // empty: a separator
    QString face; // the family actually drawn, from QFontInfo
    int pointSize;
};

// Right-clicks `target` at `point` through its window, as the mouse does, and
// reads the context menu that opens, then closes it. Qt opens some menus with
// exec(), which returns only when the menu closes, so the menu is read from
// inside its own event loop.
QList<MenuItem> openContextMenu(QWidget *target, QPoint point)
{
    QList<MenuItem> items;
    bool seen = false;
    const auto read = [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (menu == nullptr || seen)
            return;
        seen = true;
        for (const QAction *action : menu->actions()) {
            const QFont font = action->font().resolve(menu->font());
            items.append({action->isSeparator() ? QString() : action->text(),
                          QFontInfo(font).family(), QFontInfo(font).pointSize()});
        }
        menu->close();
    };
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, read);
    poll.start(10);
    QWindow *window = target->window()->windowHandle();
    const QPoint at = target->mapTo(target->window(), point);
    QTest::mouseClick(window, Qt::RightButton, {}, at);
    for (int i = 0; i < 100 && !seen; ++i)
        QTest::qWait(10);
    return items;
}

} // namespace

class MenusTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { tamrelo::ui::setUpApplication(); }

    void everyContextMenuIsBulgarianInTheWindowFont_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("texts");
        const QStringList scrollBar{"Превъртане дотук", "", "Отгоре",
                                    "Отдолу",           "", "Страница нагоре",
                                    "Страница надолу",  "", "Превъртане нагоре",
                                    "Превъртане надолу"};
        QTest::addRow("message box")
            << "box" << QStringList{"&Копиране\tCtrl+C", "", "Избиране на всичко\tCtrl+A"};
        QTest::addRow("message box's scroll bar") << "box scroll bar" << scrollBar;
        QTest::addRow("word list's scroll bar") << "list scroll bar" << scrollBar;
    }

    void everyContextMenuIsBulgarianInTheWindowFont()
    {
        QFETCH(QString, target);
        QFETCH(QStringList, texts);
        WindowFixture fixture;
        QVERIFY(fixture.open());
        QWidget *widget = nullptr;
        if (target == u"box")
            widget = fixture.messageBox()->viewport();
        else if (target == u"box scroll bar")
            widget = fixture.messageBox()->verticalScrollBar();
        else
            widget = fixture.list()->verticalScrollBar();
        QVERIFY(widget->isVisible());
        const qsizetype operations = fixture.log().entries.size();

        const QList<MenuItem> items = openContextMenu(widget, widget->rect().center());
        QStringList seen;
        for (const MenuItem &item : items) {
            seen.append(item.text);
            QVERIFY2(nonCyrillic(item.text).isEmpty(), qPrintable(item.text));
            QCOMPARE(item.face, QFontInfo(fixture.messageBox()->font()).family());
            QVERIFY2(serifFaces.contains(item.face), qPrintable(item.face));
            QCOMPARE(item.pointSize, 12);
        }
        QCOMPARE(seen, texts);
        // Looking at a menu runs no handler.
        QCOMPARE(fixture.log().entries.size(), operations);
    }

    void fatalErrorBoxIsBulgarianInTheWindowFont()
    {
        const QString text = QStringLiteral("Тамрело спря поради фатална грешка при изпълнение:\n"
                                            "List1(1).List: <отказ>");
        const std::unique_ptr<QMessageBox> box = tamrelo::ui::fatalReportBox(text);
        QCOMPARE(box->windowTitle(), QStringLiteral("Тамрело: фатална грешка"));
        QCOMPARE(box->text(), text);
        QCOMPARE(box->textFormat(), Qt::PlainText);
        QCOMPARE(box->icon(), QMessageBox::Critical);
        QCOMPARE(box->informativeText(), QString());
        QCOMPARE(box->detailedText(), QString());
        QCOMPARE(box->toolTip(), QString());

        const QList<QAbstractButton *> buttons = box->buttons();
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(buttons.front()->text(), QStringLiteral("Добре"));

        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QList<QWidget *> shown = box->findChildren<QWidget *>();
        shown.prepend(box.get());
        for (QWidget *widget : std::as_const(shown)) {
            if (!widget->isVisible())
                continue;
            const QFontInfo face(widget->font());
            QVERIFY2(serifFaces.contains(face.family()),
                     qPrintable(QString::fromLatin1(widget->metaObject()->className()) +
                                QStringLiteral(": ") + face.family()));
            QCOMPARE(face.pointSize(), 12);
            QVERIFY(widget->toolTip().isEmpty());
        }
        // Return closes it through its one button.
        QTest::keyClick(box.get(), Qt::Key_Return);
        QVERIFY(!box->isVisible());
        QCOMPARE(box->clickedButton(), buttons.front());
    }
};

QTEST_MAIN(MenusTest)
#include "menus_test.moc"
