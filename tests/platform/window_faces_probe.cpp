// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws everything the program can show, with or without the start-up's
// restriction of fontconfig to the window's faces, for window_faces_test to
// compare pixel by pixel:
//
//   ui_window_faces_probe restricted|unrestricted OUT_DIR
//
// Saves OUT_DIR/window.png (the loaded window), menu-box.png, menu-box-scroll.png,
// menu-list-scroll.png (the context menus, opened with a right click as the pupil
// opens them) and fatal.png (the fatal-error box), and prints "outcome: ..."
// (restricted, unrestricted, failed, not asked), "face: FAMILY", the face drawn
// for the window's font, and a line "listed: FILE<tab>INDEX<tab>FAMILY..." for
// each face that fontconfig lists to Qt, with all its family names.

#include "application.h"
#include "fatal_report.h"
#include "main_window.h"
#include "window_accessibility.h"
#include "window_faces.h"
#include "window_font.h"

#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstring>

namespace {

bool save(QWidget &widget, const QString &path)
{
    if (widget.grab().save(path, "png"))
        return true;
    std::fprintf(stderr, "probe: cannot write %s\n", qPrintable(path));
    return false;
}

// Right-clicks `target` in its middle through its window and saves the context
// menu that opens, from inside the menu's own event loop.
bool saveContextMenu(QWidget *target, const QString &path)
{
    bool seen = false;
    bool saved = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (menu == nullptr || seen)
            return;
        seen = true;
        saved = save(*menu, path);
        menu->close();
    });
    poll.start(10);
    QWindow *window = target->window()->windowHandle();
    QTest::mouseClick(window, Qt::RightButton, {},
                      target->mapTo(target->window(), target->rect().center()));
    for (int i = 0; i < 200 && !seen; ++i)
        QTest::qWait(10);
    if (!seen)
        std::fprintf(stderr, "probe: no context menu for %s\n", qPrintable(path));
    return saved;
}

// The faces of the configuration that Qt reads, the restricted one where the
// restriction was made.
void printListedFaces()
{
    const FcFontSet *faces = FcConfigGetFonts(nullptr, FcSetSystem);
    for (int i = 0; faces != nullptr && i < faces->nfont; ++i) {
        FcChar8 *file = nullptr;
        int index = 0;
        if (FcPatternGetString(faces->fonts[i], FC_FILE, 0, &file) != FcResultMatch ||
            FcPatternGetInteger(faces->fonts[i], FC_INDEX, 0, &index) != FcResultMatch)
            continue;
        std::printf("listed: %s\t%d", reinterpret_cast<const char *>(file), index);
        FcChar8 *family = nullptr;
        for (int f = 0; FcPatternGetString(faces->fonts[i], FC_FAMILY, f, &family) == FcResultMatch;
             ++f)
            std::printf("\t%s", reinterpret_cast<const char *>(family));
        std::printf("\n");
    }
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3 ||
        (std::strcmp(argv[1], "restricted") != 0 && std::strcmp(argv[1], "unrestricted") != 0)) {
        std::fprintf(stderr, "usage: ui_window_faces_probe restricted|unrestricted OUT_DIR\n");
        return 2;
    }
    const char *outcome = "not asked";
    if (std::strcmp(argv[1], "restricted") == 0) {
        switch (tamrelo::ui::restrictFontsToWindowFaces(tamrelo::ui::windowFontFamily())) {
        case tamrelo::ui::WindowFaces::Restricted:
            outcome = "restricted";
            break;
        case tamrelo::ui::WindowFaces::Unrestricted:
            outcome = "unrestricted";
            break;
        case tamrelo::ui::WindowFaces::Failed:
            outcome = "failed";
            break;
        }
    }
    QApplication app(argc, argv);
    // No blinking text cursor: both runs draw the same instant.
    QApplication::setCursorFlashTime(0);
    tamrelo::ui::setUpApplication();
    const QDir out(QString::fromLocal8Bit(argv[2]));

    tamrelo::ui::MainWindow window;
    tamrelo::ui::attachAccessibility(window);
    window.load();
    window.show();
    if (!QTest::qWaitForWindowExposed(&window) || !QTest::qWaitForWindowActive(&window)) {
        std::fprintf(stderr, "probe: the window is not shown\n");
        return 1;
    }
    std::printf("outcome: %s\nface: %s\n", outcome, qPrintable(QFontInfo(window.font()).family()));
    printListedFaces();
    auto *box = window.findChild<QPlainTextEdit *>(QStringLiteral("Text1(0)"));
    auto *list = window.findChild<QListWidget *>(QStringLiteral("List1(0)"));
    if (box == nullptr || list == nullptr)
        return 1;
    bool saved = save(window, out.filePath(QStringLiteral("window.png")));
    saved = saveContextMenu(box->viewport(), out.filePath(QStringLiteral("menu-box.png"))) && saved;
    saved = saveContextMenu(box->verticalScrollBar(),
                            out.filePath(QStringLiteral("menu-box-scroll.png"))) &&
            saved;
    saved = saveContextMenu(list->verticalScrollBar(),
                            out.filePath(QStringLiteral("menu-list-scroll.png"))) &&
            saved;

    // A report with every kind of character a report holds: Cyrillic, Latin,
    // digits and the ellipsis of a range.
    const std::unique_ptr<QMessageBox> fatal = tamrelo::ui::fatalReportBox(
        QStringLiteral("Тамрело спря поради фатална грешка при изпълнение:\n"
                       "Option1(7).Value: групата няма контрола с този индекс (има 0…5)"));
    fatal->show();
    if (!QTest::qWaitForWindowExposed(fatal.get()))
        return 1;
    saved = save(*fatal, out.filePath(QStringLiteral("fatal.png"))) && saved;
    return saved ? 0 : 1;
}
