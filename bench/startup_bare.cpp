// The reference for the start-up figures: the barest window Qt Widgets can show,
// of the program's size and with its font, ending at its first frame.

#include <QApplication>
#include <QFont>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QFont font(QStringLiteral("Times New Roman"), 12);
    font.setStyleHint(QFont::Serif);
    QWidget window;
    window.setFont(font);
    window.setFixedSize(461, 345);
    window.show();
    return app.exec();
}
