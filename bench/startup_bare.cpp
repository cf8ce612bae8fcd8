// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The references for the start-up figures, ending at their first frame:
// - tamrelo_startup_bare, the barest window Qt Widgets can show, of the
//   program's size and with its font;
// - tamrelo_startup_text (built with TAMRELO_BARE_WITH_TEXT), the same window
//   with one line of text where the program's title stands: what showing any text
//   at all adds (the font database, the font, shaping and glyphs), whatever else
//   a window does.

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QFont font(QStringLiteral("Times New Roman"), 12);
    font.setStyleHint(QFont::Serif);
    QWidget window;
    window.setFont(font);
    window.setFixedSize(461, 345);
#ifdef TAMRELO_BARE_WITH_TEXT
    QLabel title(QStringLiteral("Тамрело"), &window);
    title.setGeometry(64, 0, 329, 25);
#endif
    window.show();
    return app.exec();
}
