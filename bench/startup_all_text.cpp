// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A measure, not a reference the table holds the program to: the bare window
// with the program's text drawn by plain labels alone, each where its control
// stands and in the window's font (the captions, the base words, the synonyms
// the list shows, the message box's start text wrapped at its width). What
// drawing that much text costs by itself, without any widget's own work; ends at
// its first frame like the other start-up programs.

#include "control_table.h"
#include "text_convert.h"
#include "window_font.h"
#include "word_bank.h"

#include <QApplication>
#include <QLabel>
#include <QStringList>
#include <QWidget>

#include <cstddef>

int main(int argc, char *argv[])
{
    using namespace tamrelo::ui;
    QApplication app(argc, argv);
    QApplication::setFont(windowFont());
    QWidget window;
    window.setFixedSize(twipsToPixels(windowSpec.clientWidth),
                        twipsToPixels(windowSpec.clientHeight));
    for (const ControlSpec &control : controlTable) {
        QString text = toQString(control.caption);
        if (control.kind == ControlKind::Option)
            text =
                toQString(tamrelo::WordBank::baseWords.at(static_cast<std::size_t>(control.index)));
        if (control.kind == ControlKind::List) {
            QStringList words;
            for (const tamrelo::WordBankEntry &entry : tamrelo::WordBank::synonyms)
                words << toQString(entry.synonym);
            text = words.join(u'\n');
        }
        auto *label = new QLabel(text, &window);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(control.kind == ControlKind::Text);
        label->setGeometry(twipsToPixels(control.place.left), twipsToPixels(control.place.top),
                           twipsToPixels(control.place.width), twipsToPixels(control.place.height));
    }
    window.show();
    return app.exec();
}
