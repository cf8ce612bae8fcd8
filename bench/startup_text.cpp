// The bare window with one line of text in the window's font, where the
// program's title stands: what showing any text at all adds to the bare window
// (the font database, the font, shaping and glyphs), whatever else a window does.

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
    QLabel title(QStringLiteral("Тамрело"), &window);
    title.setGeometry(64, 0, 329, 25);
    window.show();
    return app.exec();
}
