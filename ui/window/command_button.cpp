// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "command_button.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace tamrelo::ui {

CommandButton::CommandButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent)
{
    setFlat(true);
    // Outside a dialog only an auto-default button answers Enter and Return.
    setAutoDefault(true);
}

void CommandButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    if (!hasFocus())
        return;
    // A dotted frame in the caption's colour stands out on red and on green alike.
    QStyleOptionButton button;
    initStyleOption(&button);
    const QRect frame = style()
                            ->subElementRect(QStyle::SE_PushButtonFocusRect, &button, this)
                            .adjusted(1, 1, -2, -2);
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
    painter.drawRect(frame);
}

} // namespace tamrelo::ui
